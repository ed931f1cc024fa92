#include <Orvane/datetools.h>

#include "datetools_p.h"
#include "zonetable_p.h"

#include <QDate>
#include <QRegularExpression>

#include <atomic>
#include <limits>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace Orvane {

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

// The instant in UTC, or null: outside years 1 to 9999 a date is none. A text without a time
// of day, or with a bare local midnight (no zone named), stands for noon UTC of its day, so
// that the day survives conversion to any time zone.
QDateTime inUtc(QDateTime dateTime)
{
    if (!dateTime.isValid())
        return QDateTime();
    const QTime time = dateTime.time();
    const bool midnightWithoutZone = time == QTime(0, 0) && dateTime.timeSpec() == Qt::LocalTime;
    if (time.isNull() || midnightWithoutZone) {
        dateTime.setTimeSpec(Qt::UTC);
        dateTime.setTime(QTime(12, 0));
    }
    const QDateTime utc = dateTime.toUTC();
    const int year = utc.date().year();
    return utc.isValid() && year >= 1 && year <= 9999 ? utc : QDateTime();
}

// ISO 8601's basic format ("20020907T100001Z"), which Qt does not read, in the extended one it
// does; the text itself otherwise.
QString inExtendedIsoFormat(const QString &str)
{
    static const QRegularExpression basic(QStringLiteral(
        "^(\\d{4})(\\d\\d)(\\d\\d)(?:[Tt](\\d\\d)(\\d\\d)(?:(\\d\\d)([.,]\\d+)?)?)?([Zz]|[+-]\\d\\d(?::?\\d\\d)?)?$"));
    const QRegularExpressionMatch match = basic.match(str);
    if (!match.hasMatch())
        return str;
    QString extended = match.captured(1) + QLatin1Char('-') + match.captured(2) + QLatin1Char('-') + match.captured(3);
    if (match.capturedLength(4)) {
        extended += QLatin1Char('T') + match.captured(4) + QLatin1Char(':') + match.captured(5);
        if (match.capturedLength(6))
            extended += QLatin1Char(':') + match.captured(6)
                + match.captured(7).replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return extended + match.captured(8);
}

// Folds a name for comparison: lower case, accents dropped ("Févr." and "fevr." alike), a
// trailing dot dropped.
QString foldedName(QStringView name)
{
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    QString folded;
    folded.reserve(name.size());
    const QString decomposed = name.toString().toLower().normalized(QString::NormalizationForm_D);
    for (QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c;
    }
    return folded;
}

// Month names and their common abbreviations in English, German, French, Spanish, Italian,
// Dutch and Portuguese, folded; 1 to 12, or 0 for a word that names no month.
int monthOfName(QStringView word)
{
    static const char *const names[12] = {
        " jan january januar jaenner janner janv janvier ene enero gen gennaio januari janeiro ",
        " feb febr february februar fev fevr fevrier febrero febbraio februari fevereiro ",
        " mar march marz maerz mrz mars marzo maart mrt marco ",
        " apr april avr avril abr abril aprile ",
        " may mai mayo mag maggio mei maio ",
        " jun june juni juin junio giu giugno junho ",
        " jul july juli juil juillet julio lug luglio julho ",
        " aug august aou aout ago agosto augustus ",
        " sep sept september septembre septiembre set sett settembre setembro ",
        " oct october okt oktober octobre octubre ott ottobre out outubro ",
        " nov november novembre noviembre novembro ",
        " dec december dez dezember decembre dic diciembre dicembre dezembro ",
    };
    const QString folded = QLatin1Char(' ') + foldedName(word) + QLatin1Char(' ');
    if (folded.size() < 4)
        return 0;
    for (int month = 0; month < 12; ++month) {
        if (QLatin1String(names[month]).contains(folded))
            return month + 1;
    }
    return 0;
}

// Day names in the same languages, folded: a date may open with one and no comma after it.
bool isDayName(QStringView word)
{
    static const QLatin1String names(
        " mon monday tue tues tuesday wed wednesday thu thur thurs thursday fri friday sat saturday sun sunday"
        " mo montag di dienstag mi mittwoch do donnerstag fr freitag sa samstag sonnabend so sonntag"
        " lun lundi mar mardi mer mercredi jeu jeudi ven vendredi sam samedi dim dimanche"
        " lunes martes mie miercoles jue jueves vie viernes sab sabado dom domingo"
        " lunedi martedi mercoledi gio giovedi venerdi sabato domenica"
        " ma maandag dinsdag wo woensdag donderdag vr vrijdag za zaterdag zo zondag"
        " seg segunda segunda-feira ter terca terca-feira qua quarta quarta-feira qui quinta quinta-feira"
        " sex sexta sexta-feira ");
    const QString folded = QLatin1Char(' ') + foldedName(word) + QLatin1Char(' ');
    return folded.size() > 3 && names.contains(folded);
}

// A reader of one RFC 822 date over its simplified text.
class RfcReader
{
public:
    explicit RfcReader(const QString &text)
        : m_text(text)
    {
    }

    QDateTime read()
    {
        skipSpaces();
        const QString first = word();
        if (first.isEmpty())
            return readRfc822();
        skipSpaces();
        const int afterFirst = m_at;
        // The day name before a comma is not checked: feeds get it wrong.
        if (!accept(QLatin1Char(','))) {
            // A month first is the asctime form; some day names ("mar") are months too.
            if (const int month = monthOfName(first)) {
                const QDateTime asctime = readAsctime(month);
                if (asctime.isValid() || !isDayName(first))
                    return asctime;
                m_at = afterFirst;
            } else if (!isDayName(first)) {
                return QDateTime();
            }
        }
        skipSpaces();
        const int afterDayName = m_at;
        if (const int month = monthOfName(word()))
            return readAsctime(month);
        m_at = afterDayName;
        return readRfc822();
    }

private:
    // D[D][.] Mmm YYYY HH:MM[:SS] [zone], fields apart by blanks or dashes.
    QDateTime readRfc822()
    {
        skipSpaces();
        const int day = number(1, 2);
        accept(QLatin1Char('.'));
        skipSeparators();
        const int month = monthOfName(word());
        skipSeparators();
        const int yearStart = m_at;
        int year = number(2, 4);
        if (day < 0 || month == 0 || year < 0)
            return QDateTime();
        // RFC 2822's obsolete years: 00-49 are 20xx, 50-99 and three digits 19xx.
        const int yearDigits = m_at - yearStart;
        if (yearDigits == 2)
            year += year < 50 ? 2000 : 1900;
        else if (yearDigits == 3)
            year += 1900;
        skipSpaces();
        const QTime time = timeOfDay();
        return withZone(QDate(year, month, day), time);
    }

    // The asctime form of RFC 850 readers: Www Mmm D[D] HH:MM:SS YYYY [zone], the month read.
    QDateTime readAsctime(int month)
    {
        skipSpaces();
        const int day = number(1, 2);
        skipSpaces();
        const QTime time = timeOfDay();
        skipSpaces();
        const int year = number(4, 4);
        if (day < 0 || year < 0)
            return QDateTime();
        return withZone(QDate(year, month, day), time);
    }

    QDateTime withZone(const QDate &date, const QTime &time)
    {
        if (!date.isValid() || !time.isValid())
            return QDateTime();
        skipSpaces();
        const std::optional<int> offset = zoneOffset();
        if (!offset)
            return QDateTime();
        QDateTime dateTime(date, time, Qt::UTC);
        dateTime.setOffsetFromUtc(*offset * 60);
        return dateTime;
    }

    // H[H]:MM[:S[S]], seconds with an ignored fraction; an invalid time without one.
    QTime timeOfDay()
    {
        const int hour = number(1, 2);
        if (hour < 0 || !accept(QLatin1Char(':')))
            return QTime();
        const int minute = number(2, 2);
        int second = 0;
        if (accept(QLatin1Char(':'))) {
            second = number(1, 2);
            if (accept(QLatin1Char('.')) || accept(QLatin1Char(','))) {
                while (m_at < m_text.size() && isAsciiDigit(m_text.at(m_at)))
                    ++m_at;
            }
        }
        if (minute < 0 || second < 0)
            return QTime();
        return QTime(hour, minute, second);
    }

    // The zone's offset in minutes: a numeric offset, a name of the zone table, GMT or UTC
    // followed by an offset; 0 for no zone or a name outside the table (RFC 2822's -0000).
    // None for an offset out of range: reading it would give a plausible wrong instant.
    std::optional<int> zoneOffset()
    {
        int offset = 0;
        const QString name = word();
        if (name.isEmpty() || isUniversal(name))
            return numericOffset(&offset) == Offset::Invalid ? std::nullopt : std::optional<int>(offset);
        return zoneOffsetMinutes(name).value_or(0);
    }

    static bool isUniversal(const QString &name)
    {
        return name.compare(QLatin1String("GMT"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("UTC"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("UT"), Qt::CaseInsensitive) == 0;
    }

    enum class Offset { None, Valid, Invalid };

    // ±hhmm, ±hh:mm or ±h[h] at the reading position, in minutes east of UTC, up to 14 hours.
    Offset numericOffset(int *minutesEast)
    {
        if (m_at + 1 >= m_text.size())
            return Offset::None;
        const QChar sign = m_text.at(m_at);
        if ((sign != QLatin1Char('+') && sign != QLatin1Char('-')) || !isAsciiDigit(m_text.at(m_at + 1)))
            return Offset::None;
        ++m_at;
        const int start = m_at;
        int hours = number(1, 4);
        int minutes = 0;
        const int length = m_at - start;
        if (hours < 0 || length == 3)
            return Offset::Invalid;
        if (length == 4) {
            minutes = hours % 100;
            hours /= 100;
        } else if (accept(QLatin1Char(':'))) {
            minutes = number(2, 2);
        }
        if (hours > 14 || minutes < 0 || minutes > 59)
            return Offset::Invalid;
        *minutesEast = (hours * 60 + minutes) * (sign == QLatin1Char('-') ? -1 : 1);
        return Offset::Valid;
    }

    // A run of letters (any script), with dashes inside and a dot after; empty if none.
    QString word()
    {
        const int start = m_at;
        while (m_at < m_text.size()
               && (m_text.at(m_at).isLetter() || m_text.at(m_at).category() == QChar::Mark_NonSpacing
                   || (m_at > start && m_text.at(m_at) == QLatin1Char('-') && m_at + 1 < m_text.size()
                       && m_text.at(m_at + 1).isLetter())))
            ++m_at;
        if (m_at > start && m_at < m_text.size() && m_text.at(m_at) == QLatin1Char('.'))
            ++m_at;
        return m_text.mid(start, m_at - start);
    }

    // min to max ASCII digits, not followed by another digit; -1 otherwise.
    int number(int min, int max)
    {
        int value = 0;
        int count = 0;
        while (m_at < m_text.size() && isAsciiDigit(m_text.at(m_at)) && count < max) {
            value = value * 10 + (m_text.at(m_at).unicode() - '0');
            ++m_at;
            ++count;
        }
        if (count < min || (m_at < m_text.size() && isAsciiDigit(m_text.at(m_at))))
            return -1;
        return value;
    }

    bool accept(QChar c)
    {
        if (m_at < m_text.size() && m_text.at(m_at) == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    void skipSpaces()
    {
        while (accept(QLatin1Char(' ')))
            ;
    }

    void skipSeparators()
    {
        while (accept(QLatin1Char(' ')) || accept(QLatin1Char('-')) || accept(QLatin1Char('/')))
            ;
    }

    const QString m_text;
    int m_at = 0;
};

// RFC 2822 lets comments stand wherever blanks may: "Thu (day), 09 Feb(ruary) 2006". Each
// becomes a blank; nested ones and escaped parentheses count. A comment left open runs to the
// end, which the reading ignores anyway.
QString withoutComments(const QString &str)
{
    if (!str.contains(QLatin1Char('(')))
        return str;
    QString text;
    text.reserve(str.size());
    int depth = 0;
    for (int i = 0; i < str.size(); ++i) {
        const QChar c = str.at(i);
        if (depth > 0 && c == QLatin1Char('\\')) {
            ++i;
        } else if (c == QLatin1Char('(')) {
            if (depth++ == 0)
                text += QLatin1Char(' ');
        } else if (c == QLatin1Char(')') && depth > 0) {
            --depth;
        } else if (depth == 0) {
            text += c;
        }
    }
    return text;
}

QDateTime readRfcDate(const QString &str)
{
    qint64 seconds = 0;
    if (parseCommonRFCDate(str, &seconds))
        return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    return RfcReader(withoutComments(str).simplified()).read();
}

// The date forms an application added, shared by every thread that parses.
struct AddedParsers
{
    std::shared_mutex lock;
    std::vector<DateParser> parsers;
    std::atomic<bool> any{false};
};

AddedParsers &addedParsers()
{
    static AddedParsers added;
    return added;
}

QDateTime withAddedForms(const QDateTime &builtIn, const QString &str)
{
    if (builtIn.isValid() || str.isEmpty())
        return builtIn;
    AddedParsers &added = addedParsers();
    if (!added.any.load(std::memory_order_acquire))
        return QDateTime();
    const std::shared_lock<std::shared_mutex> locker(added.lock);
    for (const DateParser &parser : added.parsers) {
        const QDateTime read = inUtc(parser(str));
        if (read.isValid())
            return read;
    }
    return QDateTime();
}

QDateTime builtInIso(const QString &str)
{
    return inUtc(QDateTime::fromString(inExtendedIsoFormat(str), Qt::ISODate));
}

QDateTime builtInRfc(const QString &str)
{
    return inUtc(readRfcDate(str));
}

} // namespace

unsigned int dateCount(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return 0;
    const qint64 seconds = dateTime.toSecsSinceEpoch();
    if (seconds < 0 || seconds > qint64(std::numeric_limits<unsigned int>::max()))
        return 0;
    return static_cast<unsigned int>(seconds);
}

QDateTime parseISODateTime(const QString &str)
{
    return withAddedForms(builtInIso(str), str);
}

QDateTime parseRFCDateTime(const QString &str)
{
    return withAddedForms(builtInRfc(str), str);
}

QDateTime parseDateTime(const QString &str, DateFormat hint)
{
    if (str.isEmpty())
        return QDateTime();
    QDateTime read = hint == RFCDate ? builtInRfc(str) : builtInIso(str);
    if (!read.isValid())
        read = hint == RFCDate ? builtInIso(str) : builtInRfc(str);
    return withAddedForms(read, str);
}

unsigned int parseISODate(const QString &str)
{
    return dateCount(parseISODateTime(str));
}

unsigned int parseRFCDate(const QString &str)
{
    return dateCount(parseRFCDateTime(str));
}

unsigned int parseDate(const QString &str, DateFormat hint)
{
    return dateCount(parseDateTime(str, hint));
}

void addDateParser(const DateParser &parser)
{
    if (!parser)
        return;
    AddedParsers &added = addedParsers();
    const std::lock_guard<std::shared_mutex> locker(added.lock);
    added.parsers.push_back(parser);
    added.any.store(true, std::memory_order_release);
}

QString dateTimeToString(unsigned int date)
{
    if (date == 0)
        return QString();
    const QDateTime dateTime = QDateTime::fromMSecsSinceEpoch(qint64(date) * 1000, Qt::UTC);
    return dateTime.toString(QStringLiteral("ddd MMM d HH:mm:ss yyyy"));
}

} // namespace Orvane
