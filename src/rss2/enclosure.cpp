/*
 * Reads the attributes of an RSS 2 enclosure element on demand, keeping no state besides the
 * wrapped element.
 */
#include <Orvane/rss2/enclosure.h>

#include "../core/modelhelpers_p.h"
#include "../text/texttools_p.h"

namespace Orvane {
namespace RSS2 {

Enclosure::Enclosure() = default;

Enclosure::Enclosure(const QDomElement &element)
    : ElementWrapper(element)
{
}

QString Enclosure::url() const
{
    return attribute(QStringLiteral("url"));
}

// Yields 0 when the attribute is missing or is no number. The 64-bit type leaves room for media
// files beyond 2147483647 bytes, the limit of a 32-bit int.
qint64 Enclosure::length() const
{
    return decimalNumber<qint64>(attribute(QStringLiteral("length"))).value_or(0);
}

QString Enclosure::type() const
{
    return attribute(QStringLiteral("type"));
}

QString Enclosure::debugInfo() const
{
    QString dump = QStringLiteral("### Enclosure: ###################\n");
    appendDumpLine(dump, "url: #", url());
    appendDumpLine(dump, "type: #", type());
    // A missing length reads as 0, so only a length written as -1 drops the line.
    const qint64 bytes = length();
    if (bytes != -1)
        appendDumpLine(dump, "length: #", QString::number(bytes));
    dump += QLatin1String("### Enclosure end ################\n");
    return dump;
}

} // namespace RSS2
} // namespace Orvane
