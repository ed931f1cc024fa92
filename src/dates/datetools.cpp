#include <Orvane/datetools.h>

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <limits>
#include <optional>

namespace Orvane {

namespace {

// The count of a date: the seconds since the epoch that an unsigned int can hold. Anything
// before 1970 or after 2106-02-07T06:28:15Z would wrap to a plausible wrong instant (year 1 as
// 2042, 1969 as 2105) and sort among real dates, so it reads as no date, like text that is none.
unsigned int dateCount(std::optional<qint64> seconds)
{
    if (!seconds || *seconds < 0 || *seconds > qint64(std::numeric_limits<unsigned int>::max()))
        return 0;
    return static_cast<unsigned int>(*seconds);
}

std::optional<qint64> secondsOf(QDateTime dateTime)
{
    if (!dateTime.isValid())
        return std::nullopt;
    // A text without a time of day, or with a bare local midnight (no zone named), stands for
    // noon UTC of its day, so that the day survives conversion to any time zone.
    const QTime time = dateTime.time();
    const bool midnightWithoutZone = time == QTime(0, 0) && dateTime.timeSpec() == Qt::LocalTime;
    if (time.isNull() || midnightWithoutZone) {
        dateTime.setTimeSpec(Qt::UTC);
        dateTime.setTime(QTime(12, 0));
    }
    return dateTime.toMSecsSinceEpoch() / 1000;
}

} // namespace

unsigned int parseISODate(const QString &str)
{
    return dateCount(secondsOf(QDateTime::fromString(str, Qt::ISODate)));
}

// Qt reads every zone name as UTC, but RFC 822 gives the North American ones fixed offsets, and
// feeds use them (PST, EDT, ...): written as offsets, they are read at the right instant.
static QString withNumericZone(const QString &str)
{
    static const QRegularExpression zoneName(QStringLiteral("\\s([A-Za-z]{3})\\s*$"));
    const QRegularExpressionMatch match = zoneName.match(str);
    if (!match.hasMatch())
        return str;
    static const struct
    {
        const char *name;
        const char *offset;
    } zones[] = {{"EST", "-0500"}, {"EDT", "-0400"}, {"CST", "-0600"}, {"CDT", "-0500"},
                 {"MST", "-0700"}, {"MDT", "-0600"}, {"PST", "-0800"}, {"PDT", "-0700"}};
    const QString name = match.captured(1).toUpper();
    for (const auto &zone : zones) {
        if (name == QLatin1String(zone.name))
            return str.left(match.capturedStart(1)) + QLatin1String(zone.offset);
    }
    return str;
}

namespace {

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// The value of count ASCII digits at from, or -1.
int digits(const QString &str, int from, int count)
{
    if (from + count > str.size())
        return -1;
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        if (!isAsciiDigit(str.at(i)))
            return -1;
        value = value * 10 + (str.at(i).unicode() - '0');
    }
    return value;
}

bool isUpper(QChar c)
{
    return c.unicode() >= 'A' && c.unicode() <= 'Z';
}

bool isLower(QChar c)
{
    return c.unicode() >= 'a' && c.unicode() <= 'z';
}

// 1 to 12 for "Jan" to "Dec" as written (case counts), -1 otherwise.
int monthFromShortName(QStringView name)
{
    static const char months[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i) {
        if (name == QLatin1String(months[i], 3))
            return i + 1;
    }
    return -1;
}

// The full reading below runs two regular expressions. This reads the one form that nearly
// every feed writes, "[Www, ]D[D] Mmm YYYY HH:MM:SS[ zone]", with a zone of GMT, UT, UTC, Z or
// a numeric offset, and gives what the full reading gives for it. Anything else, and any field
// out of range, is left to the full reading: returns false.
bool parseCommonRFCDate(const QString &str, qint64 *seconds)
{
    const int size = str.size();
    int at = 0;
    if (size >= 5 && isUpper(str.at(0)) && isLower(str.at(1)) && isLower(str.at(2))) {
        if (str.at(3) != QLatin1Char(',') || str.at(4) != QLatin1Char(' '))
            return false;
        at = 5;
    }
    int dayDigits = 0;
    while (at + dayDigits < size && isAsciiDigit(str.at(at + dayDigits)))
        ++dayDigits;
    if (dayDigits < 1 || dayDigits > 2)
        return false;
    const int day = digits(str, at, dayDigits);
    at += dayDigits;
    // " Mmm YYYY HH:MM:SS" takes 18 units.
    if (at + 18 > size || str.at(at) != QLatin1Char(' ') || str.at(at + 4) != QLatin1Char(' ')
        || str.at(at + 9) != QLatin1Char(' ') || str.at(at + 12) != QLatin1Char(':')
        || str.at(at + 15) != QLatin1Char(':'))
        return false;
    const int month = monthFromShortName(QStringView(str).mid(at + 1, 3));
    const int year = digits(str, at + 5, 4);
    const int hour = digits(str, at + 10, 2);
    const int minute = digits(str, at + 13, 2);
    const int second = digits(str, at + 16, 2);
    at += 18;
    if (month < 1 || year < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59
        || !QDate::isValid(year, month, day))
        return false;

    int offset = 0;
    const QStringView zone = QStringView(str).mid(at);
    if (zone.isEmpty() || zone == QLatin1String(" GMT") || zone == QLatin1String(" UT")
        || zone == QLatin1String(" UTC") || zone == QLatin1String(" Z")) {
        offset = 0;
    } else if (zone.size() == 6 && zone.at(0) == QLatin1Char(' ')
               && (zone.at(1) == QLatin1Char('+') || zone.at(1) == QLatin1Char('-'))) {
        const int offsetHours = digits(str, at + 2, 2);
        const int offsetMinutes = digits(str, at + 4, 2);
        if (offsetHours < 0 || offsetHours > 14 || offsetMinutes < 0 || offsetMinutes > 59)
            return false;
        offset = (offsetHours * 60 + offsetMinutes) * 60;
        if (zone.at(1) == QLatin1Char('-'))
            offset = -offset;
    } else {
        return false;
    }

    const qint64 days = QDate(year, month, day).toJulianDay() - QDate(1970, 1, 1).toJulianDay();
    *seconds = days * 86400 + hour * 3600 + minute * 60 + second - offset;
    return true;
}

// The offset written as sign, hours and minutes in three captures from first; 0 without one.
int offsetSeconds(const QRegularExpressionMatch &match, int first)
{
    const int minutes = match.captured(first + 1).toInt() * 60 + match.captured(first + 2).toInt();
    return minutes * (match.captured(first) == QLatin1String("+") ? 60 : -60);
}

QDateTime rfcDateTime(const QDate &date, const QTime &time, int offset)
{
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    QDateTime dateTime(date, time, Qt::UTC);
    dateTime.setOffsetFromUtc(offset);
    return dateTime;
}

// QDateTime::fromString(…, Qt::RFC2822Date) as Qt 5 reads: a prefix in the RFC 822/2822 form
// "[Www,] D[D] Mmm YYYY HH:MM[:SS] [±hhmm]" or the RFC 850 form "Www Mmm DD HH:MM:SS YYYY
// [±hhmm]", whatever follows it (a zone name reads as UTC), the day name unchecked. Qt 6 reads
// only whole texts, rejects zone names and mismatched day names; feeds are read as Qt 5 reads
// them whatever Qt is used.
QDateTime readRFCDateAsQt5(const QString &str)
{
    static const QRegularExpression rfc822(QStringLiteral(
        "^[ \\t]*(?:[A-Z][a-z]+,)?[ \\t]*(\\d{1,2})[ \\t]+([A-Z][a-z]+)[ \\t]+(\\d\\d\\d\\d)"
        "(?:[ \\t]+(\\d\\d):(\\d\\d)(?::(\\d\\d))?)?[ \\t]*(?:([+-])(\\d\\d)(\\d\\d))?"));
    static const QRegularExpression rfc850(QStringLiteral(
        "^[ \\t]*[A-Z][a-z]+[ \\t]+([A-Z][a-z]+)[ \\t]+(\\d\\d)(?:[ \\t]+(\\d\\d):(\\d\\d):(\\d\\d))?"
        "[ \\t]+(\\d\\d\\d\\d)[ \\t]*(?:([+-])(\\d\\d)(\\d\\d))?"));
    QRegularExpressionMatch match = rfc822.match(str);
    if (match.hasMatch()) {
        const QDate date(match.captured(3).toInt(), monthFromShortName(match.capturedView(2)),
                         match.captured(1).toInt());
        const QTime time = match.captured(4).isEmpty()
            ? QTime()
            : QTime(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
        return rfcDateTime(date, time, offsetSeconds(match, 7));
    }
    match = rfc850.match(str);
    if (match.hasMatch()) {
        const QDate date(match.captured(6).toInt(), monthFromShortName(match.capturedView(1)),
                         match.captured(2).toInt());
        const QTime time = match.captured(3).isEmpty()
            ? QTime()
            : QTime(match.captured(3).toInt(), match.captured(4).toInt(), match.captured(5).toInt());
        return rfcDateTime(date, time, offsetSeconds(match, 7));
    }
    return QDateTime();
}

std::optional<qint64> rfcSeconds(const QString &str)
{
    qint64 seconds = 0;
    if (parseCommonRFCDate(str, &seconds))
        return seconds;
    return secondsOf(readRFCDateAsQt5(withNumericZone(str)));
}

QString capitalised(const QString &name)
{
    return name.left(1).toUpper() + name.mid(1).toLower();
}

// RSS took its dates from RFC 822, which allows what Qt 5's RFC 2822 reading refuses: two-digit
// years, day and month names in any case, and a date folded over lines. This writes such a date
// in the form Qt reads, with the year as RFC 2822's obsolete syntax reads it (00-49 as 20xx,
// 50-99 and three digits as 19xx); a null string when the text has no such form.
QString withCurrentRFCSyntax(const QString &str)
{
    static const QRegularExpression form(
        QStringLiteral("^(?:([A-Za-z]+), ?)?(\\d{1,2}) ([A-Za-z]{3}) (\\d{2,4})((?: .*)?)$"));
    const QRegularExpressionMatch match = form.match(str.simplified());
    if (!match.hasMatch())
        return QString();
    const QString dayName = match.captured(1);
    const QString yearText = match.captured(4);
    int year = yearText.toInt();
    if (yearText.size() == 2)
        year += year < 50 ? 2000 : 1900;
    else if (yearText.size() == 3)
        year += 1900;
    return (dayName.isEmpty() ? QString() : capitalised(dayName) + QLatin1String(", ")) + match.captured(2)
        + QLatin1Char(' ') + capitalised(match.captured(3)) + QLatin1Char(' ') + QString::number(year)
        + match.captured(5);
}

} // namespace

unsigned int parseRFCDate(const QString &str)
{
    std::optional<qint64> seconds = rfcSeconds(str);
    // Only what Qt 5 refuses is rewritten, so that whatever it reads keeps its reading.
    if (!seconds) {
        const QString current = withCurrentRFCSyntax(str);
        if (!current.isNull() && current != str)
            seconds = rfcSeconds(current);
    }
    return dateCount(seconds);
}

unsigned int parseDate(const QString &str, DateFormat hint)
{
    if (str.isEmpty())
        return 0;
    if (hint == RFCDate) {
        const unsigned int date = parseRFCDate(str);
        return date ? date : parseISODate(str);
    }
    const unsigned int date = parseISODate(str);
    return date ? date : parseRFCDate(str);
}

QString dateTimeToString(unsigned int date)
{
    if (date == 0)
        return QString();
    const QDateTime dateTime = QDateTime::fromMSecsSinceEpoch(qint64(date) * 1000, Qt::UTC);
    return dateTime.toString(QStringLiteral("ddd MMM d HH:mm:ss yyyy"));
}

} // namespace Orvane
