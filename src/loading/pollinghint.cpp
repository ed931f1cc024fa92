#include <Orvane/pollinghint.h>

#include <Orvane/atom/feeddocument.h>
#include <Orvane/constants.h>
#include <Orvane/datetools.h>
#include <Orvane/documentvisitor.h>
#include <Orvane/rdf/document.h>
#include <Orvane/rdf/syndicationinfo.h>
#include <Orvane/rdf/syndicationvocab.h>
#include <Orvane/rss2/document.h>
#include <Orvane/specificdocument.h>

#include <QSet>

namespace Orvane {

PollingHint::PollingHint() = default;

PollingHint::PollingHint(const QDateTime &notBefore, Reason reason)
    : m_notBefore(notBefore.toUTC()), m_reason(reason)
{
}

bool PollingHint::isNull() const
{
    return !m_notBefore.isValid();
}

QDateTime PollingHint::notBefore() const
{
    return m_notBefore;
}

PollingHint::Reason PollingHint::reason() const
{
    return m_reason;
}

QString PollingHint::reasonName() const
{
    switch (m_reason) {
    case Fallback:
        return QStringLiteral("fallback");
    case RetryAfter:
        return QStringLiteral("retry-after");
    case MaxAge:
        return QStringLiteral("max-age");
    case Expires:
        return QStringLiteral("expires");
    case TimeToLive:
        return QStringLiteral("ttl");
    case UpdateSchedule:
        return QStringLiteral("update-schedule");
    case SkipHours:
        return QStringLiteral("skip-hours");
    case SkipDays:
        return QStringLiteral("skip-days");
    case Minimum:
        return QStringLiteral("minimum");
    case Maximum:
        return QStringLiteral("maximum");
    }
    return QString();
}

bool PollingHint::operator==(const PollingHint &other) const
{
    return m_notBefore == other.m_notBefore && m_reason == other.m_reason;
}

namespace {

constexpr qint64 Hour = 60 * 60;
constexpr qint64 Day = 24 * Hour;

// What a feed says about its own schedule, whatever its format.
struct FeedSchedule
{
    int ttlMinutes = 0;
    QSet<int> skipHours;  // 0-23, in UTC
    QSet<int> skipDays;   // 1 (Monday) to 7, as QDate numbers them, in UTC
    qint64 periodSeconds = 0; // sy:updatePeriod / sy:updateFrequency; 0 without a schedule
    qint64 baseSeconds = 0;   // sy:updateBase, 0 without one
};

qint64 periodSeconds(RDF::SyndicationInfo::Period period)
{
    switch (period) {
    case RDF::SyndicationInfo::Hourly:
        return Hour;
    case RDF::SyndicationInfo::Daily:
        return Day;
    case RDF::SyndicationInfo::Weekly:
        return 7 * Day;
    case RDF::SyndicationInfo::Monthly:
        return 30 * Day;
    case RDF::SyndicationInfo::Yearly:
        return 365 * Day;
    }
    return Day;
}

// The schedule of the syndication module: updated frequency times per period.
void setUpdateSchedule(FeedSchedule *schedule, RDF::SyndicationInfo::Period period, int frequency, qint64 base)
{
    schedule->periodSeconds = qMax<qint64>(1, periodSeconds(period) / qMax(1, frequency));
    schedule->baseSeconds = base;
}

// sy: elements read straight from an XML channel or feed element, where RSS 2 and Atom documents
// carry them; an element absent or empty leaves the module's default.
void readSyElements(const ElementWrapper &element, FeedSchedule *schedule)
{
    const QString ns = syndicationNamespace();
    const QString period = element.extractElementTextNS(ns, QStringLiteral("updatePeriod"));
    const QString frequency = element.extractElementTextNS(ns, QStringLiteral("updateFrequency"));
    const QString base = element.extractElementTextNS(ns, QStringLiteral("updateBase"));
    if (period.isEmpty() && frequency.isEmpty())
        return;
    bool ok = false;
    const int times = frequency.toInt(&ok);
    setUpdateSchedule(schedule,
                      period.isEmpty() ? RDF::SyndicationInfo::Daily : RDF::SyndicationInfo::stringToPeriod(period),
                      ok ? times : 1, parseDate(base, ISODate));
}

class ScheduleReader : public DocumentVisitor
{
public:
    FeedSchedule schedule;

    bool visitRSS2Document(RSS2::Document *document) override
    {
        schedule.ttlMinutes = qMax(0, document->ttl());
        for (const int hour : document->skipHours()) {
            // RSS 2.0 counts 0-23; some feeds write 24 for midnight.
            if (hour >= 0 && hour <= 24)
                schedule.skipHours.insert(hour % 24);
        }
        for (const RSS2::Document::Weekday day : document->skipDays())
            schedule.skipDays.insert(int(day) + 1);
        readSyElements(*document, &schedule);
        return true;
    }

    bool visitAtomFeedDocument(Atom::FeedDocument *document) override
    {
        readSyElements(*document, &schedule);
        return true;
    }

    bool visitRDFDocument(RDF::Document *document) override
    {
        const RDF::SyndicationInfo syn = document->syn();
        const RDF::SyndicationVocab *vocab = RDF::SyndicationVocab::self();
        if (syn.resource()->hasProperty(vocab->updatePeriod()) || syn.resource()->hasProperty(vocab->updateFrequency()))
            setUpdateSchedule(&schedule, syn.updatePeriod(), syn.updateFrequency(), qint64(syn.updateBase()));
        return true;
    }
};

FeedSchedule scheduleOf(const FeedPtr &feed)
{
    ScheduleReader reader;
    if (feed && feed->specificDocument())
        feed->specificDocument()->accept(&reader);
    return reader.schedule;
}

QByteArray header(const HttpHeaders &headers, const char *name)
{
    QByteArray value;
    for (const auto &field : headers) {
        if (field.first.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!value.isEmpty())
            value += ", ";
        value += field.second.trimmed();
    }
    return value;
}

// A whole number of seconds as HTTP writes them: digits only.
bool deltaSeconds(const QByteArray &text, qint64 *seconds)
{
    const QByteArray digits = text.trimmed();
    if (digits.isEmpty() || digits.size() > 12)
        return false;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return false;
    }
    *seconds = digits.toLongLong();
    return true;
}

// An HTTP date; invalid when it is none.
QDateTime httpDate(const QByteArray &text)
{
    const unsigned int seconds = parseRFCDate(QString::fromLatin1(text.trimmed()));
    return seconds == 0 ? QDateTime() : QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC);
}

// Retry-After in either form: a number of seconds or a date.
QDateTime retryAfter(const HttpHeaders &headers, const QDateTime &now)
{
    const QByteArray value = header(headers, "Retry-After");
    qint64 seconds = 0;
    if (deltaSeconds(value, &seconds))
        return now.addSecs(seconds);
    return httpDate(value);
}

// The max-age directive of Cache-Control; false when there is none.
bool maxAge(const QByteArray &cacheControl, qint64 *seconds)
{
    for (const QByteArray &directive : cacheControl.split(',')) {
        const int equals = directive.indexOf('=');
        if (equals < 0 || directive.left(equals).trimmed().toLower() != "max-age")
            continue;
        QByteArray value = directive.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return deltaSeconds(value, seconds);
    }
    return false;
}

struct Candidate
{
    QDateTime time;
    PollingHint::Reason reason = PollingHint::Fallback;
};

// How long the response stays fresh, as RFC 9111 counts it: max-age less the Age, else Expires
// less the server's Date, so that a server clock that is off shifts nothing.
bool freshness(const HttpHeaders &headers, const QDateTime &now, Candidate *candidate)
{
    qint64 age = 0;
    deltaSeconds(header(headers, "Age"), &age);
    qint64 lifetime = 0;
    if (maxAge(header(headers, "Cache-Control"), &lifetime)) {
        *candidate = {now.addSecs(qMax<qint64>(0, lifetime - age)), PollingHint::MaxAge};
        return true;
    }
    const QByteArray expiresText = header(headers, "Expires");
    if (expiresText.isEmpty())
        return false;
    // An Expires that is no date, such as "0", means already expired.
    const QDateTime expires = httpDate(expiresText);
    const QDateTime date = httpDate(header(headers, "Date"));
    const qint64 left = expires.isValid() ? (date.isValid() ? date : now).secsTo(expires) - age : 0;
    *candidate = {now.addSecs(qMax<qint64>(0, left)), PollingHint::Expires};
    return true;
}

// The first slot of the schedule after now: slots fall every period from the base.
QDateTime nextSlot(const FeedSchedule &schedule, const QDateTime &now)
{
    const qint64 nowSeconds = now.toSecsSinceEpoch();
    if (schedule.baseSeconds <= 0)
        return now.addSecs(schedule.periodSeconds);
    if (schedule.baseSeconds > nowSeconds)
        return QDateTime::fromSecsSinceEpoch(schedule.baseSeconds, Qt::UTC);
    const qint64 passed = (nowSeconds - schedule.baseSeconds) / schedule.periodSeconds + 1;
    return QDateTime::fromSecsSinceEpoch(schedule.baseSeconds + passed * schedule.periodSeconds, Qt::UTC);
}

// Moves the time out of skipped hours and days, to the start of the first hour that is free.
// A feed that skips every hour or every day is taken to skip none.
void leaveSkippedTimes(const FeedSchedule &schedule, Candidate *candidate)
{
    const bool hours = !schedule.skipHours.isEmpty() && schedule.skipHours.size() < 24;
    const bool days = !schedule.skipDays.isEmpty() && schedule.skipDays.size() < 7;
    for (int step = 0; step < 8 * 24 && (hours || days); ++step) {
        const QDateTime time = candidate->time;
        if (days && schedule.skipDays.contains(time.date().dayOfWeek())) {
            candidate->time = QDateTime(time.date().addDays(1), QTime(0, 0), Qt::UTC);
            candidate->reason = PollingHint::SkipDays;
        } else if (hours && schedule.skipHours.contains(time.time().hour())) {
            candidate->time = QDateTime(time.date(), QTime(time.time().hour(), 0), Qt::UTC).addSecs(Hour);
            candidate->reason = PollingHint::SkipHours;
        } else {
            return;
        }
    }
}

} // namespace

PollingHint pollingHint(const FeedPtr &feed, int httpStatus, const HttpHeaders &headers, const QDateTime &now,
                        const PollingLimits &limits)
{
    const QDateTime start = now.toUTC();
    Candidate chosen{start.addSecs(limits.fallbackSeconds), PollingHint::Fallback};
    if (httpStatus == 429 || httpStatus == 503) {
        // Overloaded or rate-limited: only the server's word counts, and there is no feed.
        const QDateTime retry = retryAfter(headers, start);
        if (retry.isValid())
            chosen = {retry, PollingHint::RetryAfter};
    } else {
        // Each rule names a time before which a fetch is wasted; the latest of them holds.
        const FeedSchedule schedule = scheduleOf(feed);
        QList<Candidate> candidates;
        Candidate fresh;
        if (freshness(headers, start, &fresh))
            candidates << fresh;
        if (schedule.ttlMinutes > 0)
            candidates << Candidate{start.addSecs(qint64(schedule.ttlMinutes) * 60), PollingHint::TimeToLive};
        if (schedule.periodSeconds > 0)
            candidates << Candidate{nextSlot(schedule, start), PollingHint::UpdateSchedule};
        for (int i = 0; i < candidates.size(); ++i) {
            if (i == 0 || candidates.at(i).time > chosen.time)
                chosen = candidates.at(i);
        }
        leaveSkippedTimes(schedule, &chosen);
    }
    const QDateTime earliest = start.addSecs(qMax<qint64>(0, limits.minimumSeconds));
    const QDateTime latest = start.addSecs(qMax(limits.minimumSeconds, limits.maximumSeconds));
    if (chosen.time < earliest)
        chosen = {earliest, PollingHint::Minimum};
    else if (chosen.time > latest)
        chosen = {latest, PollingHint::Maximum};
    return PollingHint(chosen.time, chosen.reason);
}

} // namespace Orvane
