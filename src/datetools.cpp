#include "datetools.h"

#include <QDateTime>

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

unsigned int parseRFCDate(const QString &str)
{
    return toSeconds(QDateTime::fromString(str, Qt::RFC2822Date));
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
