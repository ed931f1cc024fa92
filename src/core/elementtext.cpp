/*
 * Takes a sole text or CDATA child's value directly; nested, mixed, empty or null content goes
 * through QDomElement::text() instead.
 */
#include "elementtext_p.h"

namespace Orvane {

QString elementText(const QDomElement &element)
{
    const QDomNode child = element.firstChild();
    if (!child.isNull() && child.nextSibling().isNull() && (child.isText() || child.isCDATASection())) {
        const QString value = child.nodeValue();
        if (!value.isNull())
            return value;
    }
    return element.text();
}

} // namespace Orvane
