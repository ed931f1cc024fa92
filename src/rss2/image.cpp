#include <Orvane/rss2/image.h>

#include "../core/modelhelpers_p.h"

namespace Orvane {
namespace RSS2 {

namespace {

unsigned int unsignedOr(const QString &text, unsigned int fallback)
{
    bool ok = false;
    const unsigned int value = text.toUInt(&ok, 10);
    return ok ? value : fallback;
}

} // namespace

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
    return unsignedOr(extractElementTextNS(QString(), QStringLiteral("width")), 88);
}

unsigned int Image::height() const
{
    return unsignedOr(extractElementTextNS(QString(), QStringLiteral("height")), 31);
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
    appendDumpLine(dump, "width: #", QString::number(width()));
    appendDumpLine(dump, "height: #", QString::number(height()));
    dump += QLatin1String("### Image end ################\n");
    return dump;
}

} // namespace RSS2
} // namespace Orvane
