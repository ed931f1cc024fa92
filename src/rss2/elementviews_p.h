#ifndef ORVANE_RSS2_ELEMENTVIEWS_P_H
#define ORVANE_RSS2_ELEMENTVIEWS_P_H

#include <Orvane/constants.h>
#include <Orvane/datetools.h>
#include <Orvane/elementwrapper.h>

#include <QList>
#include <QString>

#include <ctime>

// Readings that the channel and its items share.
namespace Orvane {
namespace RSS2 {

/// One view per direct child element of that local name in no namespace, in document order.
template <class View>
QList<View> childViews(const ElementWrapper &parent, const QString &localName)
{
    QList<View> views;
    const QList<QDomElement> elements = parent.elementsByTagNameNS(QString(), localName);
    views.reserve(elements.size());
    for (const QDomElement &element : elements)
        views.append(View(element));
    return views;
}

/// pubDate as RFC 822; only without any pubDate element, dc:date as ISO 8601.
inline time_t pubDateOrDcDate(const ElementWrapper &element)
{
    const QString text = element.extractElementTextNS(QString(), QStringLiteral("pubDate"));
    if (!text.isNull())
        return time_t(parseDate(text, RFCDate));
    return time_t(parseDate(element.extractElementTextNS(dublinCoreNamespace(), QStringLiteral("date")), ISODate));
}

} // namespace RSS2
} // namespace Orvane

#endif
