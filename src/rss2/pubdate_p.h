#ifndef ORVANE_RSS2_PUBDATE_P_H
#define ORVANE_RSS2_PUBDATE_P_H

#include <Orvane/constants.h>
#include <Orvane/datetools.h>
#include <Orvane/elementwrapper.h>

#include <QString>

#include <ctime>

namespace Orvane {
namespace RSS2 {

/// pubDate as RFC 822; only without any pubDate element, dc:date as ISO 8601. The channel and
/// its items read their dates alike.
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
