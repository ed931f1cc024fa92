/*
 * Shared ground for the format writers: makes URLs writable, supplies fallback titles, finds an
 * item's source and formats dates. "Nothing to write" is signalled by an empty string or an
 * invalid date, which callers test or pass on to a helper that skips it. The title of a parsed RSS
 * 2.0 feed is treated as plain text, that of another feed as HTML.
 */
#include "writerhelpers_p.h"

#include "../text/texttools_p.h"

#include <Orvane/mutableitem.h>

#include <Orvane/rss2/document.h>
#include <Orvane/texttools.h>

#include <QLocale>
#include <QUrl>
#include <QXmlStreamWriter>

namespace Orvane {
namespace Writing {

namespace {

bool isRss2(const FeedPtr &feed)
{
    return feed->specificDocument().dynamicCast<RSS2::Document>() != nullptr;
}

// Both date formats have four digits for the year, so other years are refused.
bool inRange(const QDateTime &date)
{
    return date.isValid() && date.date().year() >= 1 && date.date().year() <= 9999;
}

} // namespace

namespace {

// The characters a URL may hold as written, encoded already (RFC 3986: unreserved, reserved and
// "%"); such a URL needs no parsing to be written.
bool isEncodedUrl(const QString &url)
{
    static const QByteArray allowed = QByteArrayLiteral("-._~:/?#[]@!$&'()*+,;=%");
    for (const QChar c : url) {
        const ushort u = c.unicode();
        const bool alphanumeric = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
        // The 0x80 test comes before the cast, which would cut a wide character down to one byte:
        // U+012F would become 0x2F, the allowed slash.
        if (!alphanumeric && (u >= 0x80 || !allowed.contains(char(u))))
            return false;
    }
    return true;
}

} // namespace

QString writableUrl(const QString &url)
{
    const QString trimmed = xmlCarriable(url).trimmed();
    if (trimmed.isEmpty())
        return QString();
    // Text without a colon, or with characters still to be encoded, goes through QUrl instead,
    // which turns "a b" into "a%20b".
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

// Counterpart of feedTitleText for places that take HTML; a plain-text title is escaped so that
// its special characters are not read as markup.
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
    // A link is plain text standing in for HTML, hence the escaping.
    if (!item->link().trimmed().isEmpty())
        return escapeSpecialCharacters(item->link());
    return QStringLiteral("Untitled item");
}

QDateTime newestDate(const FeedPtr &feed)
{
    QDateTime newest;
    for (const ItemPtr &item : feed->items()) {
        const QDateTime updated = item->updated();
        // A usable update date outranks the publication date, even when it is the earlier one. If
        // no item has a usable date the result stays invalid, and rfc822 turns that into an empty
        // string.
        const QDateTime date = inRange(updated) ? updated : item->published();
        if (inRange(date) && (!newest.isValid() || date > newest))
            newest = date;
    }
    return newest;
}

SourceFeed sourceOf(const ItemPtr &item)
{
    // Items of other classes fail the cast and give an empty source.
    const auto built = item.dynamicCast<MutableItem>();
    if (!built)
        return SourceFeed();
    return SourceFeed{xmlCarriable(built->sourceTitle()).trimmed(), writableUrl(built->sourceUrl())};
}

QString rfc822(const QDateTime &date)
{
    if (!inRange(date))
        return QString();
    // The C locale keeps day and month names English on any system. The fixed offset is right
    // because of toUTC: 12:00 at +02:00 is written as 10:00:00 +0000.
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

// Skips empty text but, unlike insertText in the JSON writer, writes text made of spaces alone.
void writeTextElement(QXmlStreamWriter &writer, const QString &name, const QString &text)
{
    const QString safe = xmlCarriable(text);
    if (!safe.isEmpty())
        writer.writeTextElement(name, safe);
}

} // namespace Writing
} // namespace Orvane
