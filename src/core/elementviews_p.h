#ifndef ORVANE_ELEMENTVIEWS_P_H
#define ORVANE_ELEMENTVIEWS_P_H

#include <Orvane/elementwrapper.h>

#include <QList>
#include <QString>

namespace Orvane {

/// One View per direct child element of parent with that namespace and local name, in
/// document order. A null namespace URI means "no namespace".
template <class View>
QList<View> childElementViews(const ElementWrapper &parent, const QString &namespaceURI, const QString &localName)
{
    QList<View> views;
    const QList<QDomElement> elements = parent.elementsByTagNameNS(namespaceURI, localName);
    views.reserve(elements.size());
    for (const QDomElement &element : elements)
        views.append(View(element));
    return views;
}

} // namespace Orvane

#endif
