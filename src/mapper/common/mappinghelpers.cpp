#include "mappinghelpers_p.h"

#include "../../text/texttools_p.h"

namespace Orvane {

QString contentHashId(const Item &item)
{
    return QStringLiteral("hash:%1").arg(
        md5HexDigest(item.title() + item.description() + item.link() + item.content()));
}

int commentsCountFromText(const QString &text)
{
    return decimalNumber<int>(text).value_or(-1);
}

} // namespace Orvane
