// Strings into the date, person and text tools: none may crash, hang or read out of bounds.
#include <Orvane/datetools.h>
#include <Orvane/person.h>
#include <Orvane/texttools.h>

#include <QDateTime>

#include <climits>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));

    volatile unsigned int sink = Orvane::parseDate(text, Orvane::ISODate);
    sink = sink + Orvane::parseDate(text, Orvane::RFCDate);
    // An instant is in UTC within years 1 to 9999, and the count agrees with it where it can.
    for (const Orvane::DateFormat hint : {Orvane::ISODate, Orvane::RFCDate}) {
        const QDateTime instant = Orvane::parseDateTime(text, hint);
        const qint64 seconds = instant.isValid() ? instant.toSecsSinceEpoch() : 0;
        const unsigned int count = seconds > 0 && seconds <= qint64(UINT_MAX) ? unsigned(seconds) : 0u;
        if (Orvane::parseDate(text, hint) != count
            || (instant.isValid() && (instant.timeSpec() != Qt::UTC || instant.date().year() < 1 || instant.date().year() > 9999)))
            __builtin_trap();
    }
    sink = sink + Orvane::dateTimeToString(sink).size();

    const Orvane::PersonPtr person = Orvane::personFromString(text);
    sink = sink + person->name().size() + person->email().size() + person->uri().size();

    sink = sink + Orvane::htmlToPlainText(text).size();
    sink = sink + Orvane::normalize(text).size();
    sink = sink + Orvane::normalize(text, true, false).size();
    sink = sink + Orvane::resolveEntities(text).size();
    sink = sink + Orvane::plainTextToHtml(text).size() + Orvane::escapeSpecialCharacters(text).size();
    (void)sink;
    return 0;
}
