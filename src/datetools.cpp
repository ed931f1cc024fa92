#include "datetools.h"

#include <QDateTime>
#include <QRegularExpression>

namespace Orvane {

static unsigned int toSeconds(QDateTime dateTime)
{
    if (!dateTime.isValid())
        return 0;
    // A text without a time of day, or with a bare local midnight (no zone named), stands for
    // noon UTC of its day, so that the day survives conversion to any time zone.
    const QTime time = dateTime.time();
    const bool midnightWithoutZone = time == QTime(0, 0) && dateTime.timeSpec() == Qt::LocalTime;
    if (time.isNull() || midnightWithoutZone) {
        dateTime.setTimeSpec(Qt::UTC);
        dateTime.setTime(QTime(12, 0));
    }
    return static_cast<unsigned int>(dateTime.toMSecsSinceEpoch() / 1000);
}

unsigned int parseISODate(const QString &str)
{
    return toSeconds(QDateTime::fromString(str, Qt::ISODate));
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

unsigned int parseRFCDate(const QString &str)
{
    return toSeconds(QDateTime::fromString(withNumericZone(str), Qt::RFC2822Date));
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
