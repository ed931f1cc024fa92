/*
 * Tests the raw bytes first, because asking for the DOM is what starts XML parsing.
 */
#include "xmlaccept_p.h"

#include <Orvane/jsonfeed/parser.h>

namespace Orvane {

QDomDocument domForXmlAccept(const DocumentSource &source)
{
    if (JSONFeed::Parser::looksLikeJsonObject(source.asByteArray()))
        return QDomDocument();
    return source.asDomDocument();
}

} // namespace Orvane
