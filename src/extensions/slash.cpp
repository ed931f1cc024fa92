// The slash module (http://purl.org/rss/1.0/modules/slash/).
#include "extensionreaders_p.h"

#include <Orvane/constants.h>

namespace Orvane {
namespace Extensions {

int slashCommentsCount(const QDomElement &element)
{
    return commentsCountFromText(childText(element, slashNamespace(), QStringLiteral("comments")));
}

// Empty or unreadable text gives -1, so that 0 remains a real count. Base 10 is fixed: "010" is 10
// and "0x10" is refused.
int commentsCountFromText(const QString &text)
{
    bool ok = false;
    const int count = text.toInt(&ok, 10);
    return ok ? count : -1;
}

} // namespace Extensions
} // namespace Orvane
