#include "writerhelpers_p.h"

#include <Orvane/mutableitem.h>

#include <Orvane/rss2/document.h>
#include <Orvane/texttools.h>

#include <QLocale>
#include <QUrl>
#include <QXmlStreamWriter>

namespace Orvane {
namespace Writing {

namespace {

bool isXmlCharacter(uint c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

bool isRss2(const FeedPtr &feed)
{
    return feed->specificDocument().dynamicCast<RSS2::Document>() != nullptr;
}

bool inRange(const QDateTime &date)
{
    return date.isValid() && date.date().year() >= 1 && date.date().year() <= 9999;
}

} // namespace

QString carriable(const QString &text)
{
    // Nearly all text is carriable as it is: hand it back shared, without a copy.
    bool clean = true;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if ((u < 0x20 && u != 0x9 && u != 0xA && u != 0xD) || u >= 0xD800) {
            clean = false;
            break;
        }
    }
    if (clean)
        return text;
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(c);
            out.append(text.at(++i));
        } else if (!c.isSurrogate() && isXmlCharacter(c.unicode())) {
            out.append(c);
        }
    }
    return out;
}

namespace {

// The characters a URL may hold as written, encoded already (RFC 3986: unreserved, reserved and
// "%"); such a URL needs no parsing to be written.
bool isEncodedUrl(const QString &url)
{
    static const QByteArray allowed = QByteArrayLiteral("-._~:/?#[]@!$&'()*+,;=%");
    for (const QChar c : url) {
        const ushort u = c.unicode();
        const bool alphanumeric = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
        if (!alphanumeric && (u >= 0x80 || !allowed.contains(char(u))))
            return false;
    }
    return true;
}

} // namespace

QString writableUrl(const QString &url)
{
    const QString trimmed = carriable(url).trimmed();
    if (trimmed.isEmpty())
        return QString();
    if (isEncodedUrl(trimmed) && trimmed.contains(QLatin1Char(':')))
        return trimmed;
    const QUrl parsed(trimmed, QUrl::TolerantMode);
    return parsed.isValid() ? QString::fromUtf8(parsed.toEncoded()) : QString();
}

QString feedTitleText(const FeedPtr &feed)
{
    const QString title = isRss2(feed) ? feed->title() : htmlToPlainText(feed->title());
    return title.trimmed().isEmpty() ? QStringLiteral("Untitled feed") : title.trimmed();
}

QString feedTitleHtml(const FeedPtr &feed)
{
    if (feed->title().trimmed().isEmpty())
        return QStringLiteral("Untitled feed");
    return isRss2(feed) ? escapeSpecialCharacters(feed->title()) : feed->title();
}

QString itemTitleHtml(const ItemPtr &item)
{
    if (!item->title().trimmed().isEmpty())
        return item->title();
    if (!item->link().trimmed().isEmpty())
        return escapeSpecialCharacters(item->link());
    return QStringLiteral("Untitled item");
}

QDateTime newestDate(const FeedPtr &feed)
{
    QDateTime newest;
    for (const ItemPtr &item : feed->items()) {
        const QDateTime updated = item->updated();
        const QDateTime date = inRange(updated) ? updated : item->published();
        if (inRange(date) && (!newest.isValid() || date > newest))
            newest = date;
    }
    return newest;
}

SourceFeed sourceOf(const ItemPtr &item)
{
    const auto built = item.dynamicCast<MutableItem>();
    if (!built)
        return SourceFeed();
    return SourceFeed{carriable(built->sourceTitle()).trimmed(), writableUrl(built->sourceUrl())};
}

QString rfc822(const QDateTime &date)
{
    if (!inRange(date))
        return QString();
    return QLocale::c().toString(date.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")) + QStringLiteral(" +0000");
}

QString rfc3339(const QDateTime &date)
{
    if (!inRange(date))
        return QString();
    // Fractions of a second only where the date has them.
    const QDateTime utc = date.toUTC();
    return utc.toString(utc.time().msec() ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ") : QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

void writeTextElement(QXmlStreamWriter &writer, const QString &name, const QString &text)
{
    const QString safe = carriable(text);
    if (!safe.isEmpty())
        writer.writeTextElement(name, safe);
}

} // namespace Writing
} // namespace Orvane
