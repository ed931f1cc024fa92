/*
 * Reads the image element of an RSS 2 channel. Unlike a cloud or an enclosure it keeps its data in
 * child elements, which are looked up in no namespace on each call.
 */
#include <Orvane/rss2/image.h>

#include "../core/modelhelpers_p.h"
#include "../text/texttools_p.h"

namespace Orvane {
namespace RSS2 {

Image::Image() = default;

Image::Image(const QDomElement &element)
    : ElementWrapper(element)
{
}

QString Image::url() const
{
    return extractElementTextNS(QString(), QStringLiteral("url"));
}

QString Image::title() const
{
    return extractElementTextNS(QString(), QStringLiteral("title"));
}

QString Image::link() const
{
    return extractElementTextNS(QString(), QStringLiteral("link"));
}

unsigned int Image::width() const
{
    // Without a readable width the format's default of 88 is returned, so a caller can't tell it
    // from a written 88.
    return decimalNumber<unsigned int>(extractElementTextNS(QString(), QStringLiteral("width"))).value_or(88);
}

unsigned int Image::height() const
{
    // The default height is 31, applied on its own: an image that gives only a width of 120 reads
    // as 120 by 31.
    return decimalNumber<unsigned int>(extractElementTextNS(QString(), QStringLiteral("height"))).value_or(31);
}

QString Image::description() const
{
    return extractElementTextNS(QString(), QStringLiteral("description"));
}

QString Image::debugInfo() const
{
    QString dump = QStringLiteral("### Image: ###################\n");
    appendDumpLine(dump, "title: #", title());
    appendDumpLine(dump, "link: #", link());
    appendDumpLine(dump, "description: #", description());
    appendDumpLine(dump, "url: #", url());
    // Printed in any case, defaults included.
    appendDumpLine(dump, "width: #", QString::number(width()));
    appendDumpLine(dump, "height: #", QString::number(height()));
    dump += QLatin1String("### Image end ################\n");
    return dump;
}

} // namespace RSS2
} // namespace Orvane
