#ifndef ORVANE_RSS2_DCFALLBACK_P_H
#define ORVANE_RSS2_DCFALLBACK_P_H

#include <Orvane/constants.h>
#include <Orvane/datetools.h>
#include "../dates/datetools_p.h"
#include <Orvane/elementwrapper.h>

#include <QString>

#include <ctime>

// RSS 2 elements that feeds write as their Dublin Core counterpart instead; the channel and
// its items read them alike.
namespace Orvane {
namespace RSS2 {

/// The text of the child with that local name in no namespace; only without any such child,
/// the text of the Dublin Core element dcLocalName.
inline QString textOrDublinCore(const ElementWrapper &element, const QString &localName, const QString &dcLocalName)
{
    const QString text = element.extractElementTextNS(QString(), localName);
    if (!text.isNull())
        return text;
    return element.extractElementTextNS(dublinCoreNamespace(), dcLocalName);
}

/// pubDate as RFC 822; only without any pubDate element, dc:date as ISO 8601.
inline QDateTime pubDateOrDcDate(const ElementWrapper &element)
{
    const QString text = element.extractElementTextNS(QString(), QStringLiteral("pubDate"));
    if (!text.isNull())
        return parseDateTime(text, RFCDate);
    return parseDateTime(element.extractElementTextNS(dublinCoreNamespace(), QStringLiteral("date")), ISODate);
}

/// The RFC 822 date of the child with that local name in no namespace.
inline QDateTime rfcDateOfChild(const ElementWrapper &element, const QString &localName)
{
    return parseDateTime(element.extractElementTextNS(QString(), localName), RFCDate);
}

} // namespace RSS2
} // namespace Orvane

#endif
