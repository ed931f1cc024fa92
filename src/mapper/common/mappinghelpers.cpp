#include "mappinghelpers_p.h"

#include "../../text/texttools_p.h"

#include <Orvane/enclosure.h>

#include <QStringList>

namespace Orvane {

QString contentHashId(const Item &item, const std::function<QString()> &itemMarkup)
{
    const QString texts = item.title() + item.description() + item.link() + item.content();
    if (!texts.isEmpty())
        return QStringLiteral("hash:%1").arg(md5HexDigest(texts));
    // Labelled, so that these digests can never be those of an item with text.
    QStringList urls;
    const QList<EnclosurePtr> enclosures = item.enclosures();
    for (const EnclosurePtr &enclosure : enclosures)
        urls.append(enclosure->url());
    const QString joined = urls.join(QLatin1Char('\n'));
    const QString basis = joined.isEmpty() ? QStringLiteral("markup:") + itemMarkup()
                                           : QStringLiteral("enclosures:") + joined;
    return QStringLiteral("hash:%1").arg(md5HexDigest(basis));
}

int commentsCountFromText(const QString &text)
{
    return decimalNumber<int>(text).value_or(-1);
}

} // namespace Orvane
