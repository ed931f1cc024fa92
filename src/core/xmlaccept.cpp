/*
 * Asks the registered non-XML syntaxes about the source's bytes before requesting its DOM.
 */
#include "xmlaccept_p.h"

#include "nonxmlsyntax_p.h"

namespace Orvane {

QDomDocument domForXmlAccept(const DocumentSource &source)
{
    if (nonXmlSyntaxClaiming(source.asByteArray()))
        return QDomDocument();
    return source.asDomDocument();
}

} // namespace Orvane
