#ifndef ORVANE_POLLINGHINT_H
#define ORVANE_POLLINGHINT_H

#include "dataretriever.h"
#include "feed.h"
#include "orvane_global.h"

#include <QDateTime>
#include <QString>

namespace Orvane {

/**
 * The bounds a polling hint keeps to, in seconds: never sooner than minimumSeconds after the
 * answer, never later than maximumSeconds, and fallbackSeconds when neither the feed nor the
 * response says anything. The defaults are 15 minutes, 24 hours and 1 hour.
 */
struct ORVANE_EXPORT PollingLimits
{
    qint64 minimumSeconds = 15 * 60;
    qint64 maximumSeconds = 24 * 60 * 60;
    qint64 fallbackSeconds = 60 * 60;
};

/**
 * The earliest time to fetch a feed again, and the rule that gave it. A plain value; a null hint
 * (isNull()) stands for "no answer yet".
 *
 * It comes from pollingHint() below, or from Loader::pollingHint() after a load. docs/crawling.md
 * lists the rules and the order in which they apply.
 */
class ORVANE_EXPORT PollingHint
{
public:
    /// Which rule decided notBefore().
    enum Reason {
        /// Neither the feed nor the response said anything: PollingLimits::fallbackSeconds.
        Fallback,
        /// Retry-After of a 429 or 503 answer, in seconds or as a date.
        RetryAfter,
        /// Cache-Control: max-age, less the Age of the answer.
        MaxAge,
        /// Expires, measured against the response's Date.
        Expires,
        /// The RSS ttl, in minutes.
        TimeToLive,
        /// sy:updatePeriod and sy:updateFrequency, on the slots counted from sy:updateBase.
        UpdateSchedule,
        /// Moved out of the hours the RSS skipHours names.
        SkipHours,
        /// Moved out of the days the RSS skipDays names.
        SkipDays,
        /// Raised to PollingLimits::minimumSeconds.
        Minimum,
        /// Lowered to PollingLimits::maximumSeconds.
        Maximum
    };

    /// The null hint.
    PollingHint();
    PollingHint(const QDateTime &notBefore, Reason reason);

    bool isNull() const;
    /// The earliest time to fetch again, in UTC.
    QDateTime notBefore() const;
    Reason reason() const;
    /// The reason as machines read it: "fallback", "retry-after", "max-age", "expires", "ttl",
    /// "update-schedule", "skip-hours", "skip-days", "minimum" or "maximum".
    QString reasonName() const;

    bool operator==(const PollingHint &other) const;
    bool operator!=(const PollingHint &other) const { return !(*this == other); }

private:
    QDateTime m_notBefore;
    Reason m_reason = Fallback;
};

/**
 * When to fetch a feed again, from the feed's own elements and the HTTP answer that brought it,
 * counted from now (the time of the answer). feed may be null, as after a failed retrieval:
 * then only the response counts. httpStatus is 0 for a retrieval without HTTP.
 */
ORVANE_EXPORT PollingHint pollingHint(const FeedPtr &feed, int httpStatus, const HttpHeaders &headers,
                                      const QDateTime &now, const PollingLimits &limits = PollingLimits());

} // namespace Orvane

#endif
