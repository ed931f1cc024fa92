/*
 * Reads an RSS 2 source element in place: the element's own text is the source and its url
 * attribute the address, and debugInfo() builds its dump from those same two accessors.
 */
#include <Orvane/rss2/source.h>

#include "../core/modelhelpers_p.h"

namespace Orvane {
namespace RSS2 {

Source::Source() = default;

Source::Source(const QDomElement &element)
    : ElementWrapper(element)
{
}

QString Source::source() const
{
    return text();
}

QString Source::url() const
{
    return attribute(QStringLiteral("url"));
}

QString Source::debugInfo() const
{
    QString dump = QStringLiteral("### Source: ###################\n");
    appendDumpLine(dump, "source: #", source());
    appendDumpLine(dump, "url: #", url());
    dump += QLatin1String("### Source end ################\n");
    return dump;
}

} // namespace RSS2
} // namespace Orvane
