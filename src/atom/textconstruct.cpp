#include "textconstruct_p.h"

#include <Orvane/constants.h>
#include <Orvane/texttools.h>

namespace Orvane {
namespace Atom {

QString textConstructAsHtml(const ElementWrapper &parent, const QString &localName)
{
    const QDomElement element = parent.firstElementByTagNameNS(atom1Namespace(), localName);
    if (element.isNull())
        return QString();

    const bool isCDATA = element.firstChild().isCDATASection();
    const QString type = element.attribute(QStringLiteral("type"), QStringLiteral("text"));

    if (type == QLatin1String("text")) {
        QString text = parent.extractElementTextNS(atom1Namespace(), localName).trimmed();
        // The XML parser leaves references inside CDATA as they were written.
        if (isCDATA)
            text = resolveEntities(text);
        return escapeSpecialCharacters(text);
    }
    if (type == QLatin1String("html"))
        return element.text().trimmed();
    if (type == QLatin1String("xhtml"))
        return ElementWrapper::childNodesAsXML(element).trimmed();
    return QLatin1String("");
}

} // namespace Atom
} // namespace Orvane
