#ifndef ORVANE_WRITERHELPERS_P_H
#define ORVANE_WRITERHELPERS_P_H

#include <Orvane/feed.h>
#include <Orvane/item.h>

#include <QDateTime>
#include <QString>

class QXmlStreamWriter;

// What the three writers share: the URLs a format can carry, the values a format requires and
// how they are derived when the model lacks them, and the dates they are written in.
namespace Orvane {
namespace Writing {

/// A URL as it may be written: percent-encoded where it needs to be (spaces and the like);
/// null when it does not parse.
QString writableUrl(const QString &url);

/// The feed's title as plain text and as HTML (the RSS 0.9x/2.0 title is text, every other
/// family's HTML); "Untitled feed" when it has none.
QString feedTitleText(const FeedPtr &feed);
QString feedTitleHtml(const FeedPtr &feed);
/// An item's title as HTML; when it has none, its link, else "Untitled item".
QString itemTitleHtml(const ItemPtr &item);

/// The newest date of any item (updated, else published); null when no item has one.
QDateTime newestDate(const FeedPtr &feed);

/// The feed an item was gathered from (a MutableItem's source); an empty URL for none.
struct SourceFeed
{
    QString title;
    QString url;
};
SourceFeed sourceOf(const ItemPtr &item);

/// RFC 822 (RSS) and RFC 3339 (Atom, JSON Feed), in UTC; null for a date outside 1 to 9999.
QString rfc822(const QDateTime &date);
QString rfc3339(const QDateTime &date);

/// Writes a text element when the text is not empty, with the characters XML cannot carry
/// left out.
void writeTextElement(QXmlStreamWriter &writer, const QString &name, const QString &text);

} // namespace Writing
} // namespace Orvane

#endif
