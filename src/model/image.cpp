/*
 * Renders an image's URLs, texts and dimensions as a delimited text block for debugging.
 */
#include <Orvane/image.h>

#include "../core/modelhelpers_p.h"

namespace Orvane {

Image::~Image() = default;

QString Image::debugInfo() const
{
    QString dump = QStringLiteral("# Image begin #####################\n");
    appendDumpLine(dump, "url: #", url());
    appendDumpLine(dump, "title: #", title());
    appendDumpLine(dump, "link: #", link());
    appendDumpLine(dump, "description: #", description());
    // Height and width are tested separately, so an image that knows only one of them still shows
    // that one.
    if (height() != 0)
        appendDumpLine(dump, "height: #", QString::number(height()));
    if (width() != 0)
        appendDumpLine(dump, "width: #", QString::number(width()));
    dump += QLatin1String("# Image end #######################\n");
    return dump;
}

} // namespace Orvane
