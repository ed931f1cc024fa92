// The slash module (http://purl.org/rss/1.0/modules/slash/).
#include "extensionreaders_p.h"

#include <Orvane/constants.h>
#include "../text/texttools_p.h"

namespace Orvane {
namespace Extensions {

int slashCommentsCount(const QDomElement &element)
{
    return commentsCountFromText(childText(element, slashNamespace(), QStringLiteral("comments")));
}

int commentsCountFromText(const QString &text)
{
    return Orvane::decimalNumber<int>(text).value_or(-1);
}

} // namespace Extensions
} // namespace Orvane
