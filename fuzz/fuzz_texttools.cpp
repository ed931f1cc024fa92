// Strings into the date, person and text tools: none may crash, hang or read out of bounds.
#include <Orvane/datetools.h>
#include <Orvane/person.h>
#include <Orvane/texttools.h>

#include <cstddef>
#include <cstdint>

// Feeds one decoded string to each text tool in turn, without an application object. The return
// values matter only as something to consume; a crash or hang is the finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Malformed UTF-8 becomes replacement characters, so the tools see those instead of the raw
    // bytes.
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));

    volatile unsigned int sink = Orvane::parseDate(text, Orvane::ISODate);
    sink = sink + Orvane::parseDate(text, Orvane::RFCDate);
    // Formats the sum of both dates: results 100 and 50 format 150.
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
