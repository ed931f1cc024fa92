/*
 * Turns a feed into an indented JSON Feed 1.1 document. writeJsonFeed fills the top-level object
 * and calls itemObject for each item, and both build their author lists through authorsOf. Text
 * and URLs are filtered on the way, so optional keys with nothing usable are left out instead of
 * written empty, while title, id and mime_type have fallbacks. QJsonObject keeps its keys sorted,
 * so the order of the inserts does not shape the output.
 */
#include "feedwriters_p.h"
#include "writerhelpers_p.h"

#include "../text/texttools_p.h"

#include <Orvane/category.h>
#include <Orvane/enclosure.h>
#include <Orvane/image.h>
#include <Orvane/threading.h>
#include <Orvane/person.h>
#include <Orvane/texttools.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Orvane {
namespace Writing {

namespace {

// Blankness is judged on the trimmed text, but the value goes in untrimmed.
void insertText(QJsonObject &object, const QString &key, const QString &text)
{
    const QString safe = xmlCarriable(text);
    if (!safe.trimmed().isEmpty())
        object.insert(key, safe);
}

void insertUrl(QJsonObject &object, const QString &key, const QString &url)
{
    const QString safe = writableUrl(url);
    if (!safe.isEmpty())
        object.insert(key, safe);
}

// A person with an address x but no name or page gets the name x and the url mailto:x.
QJsonArray authorsOf(const QList<PersonPtr> &persons)
{
    QJsonArray authors;
    for (const PersonPtr &person : persons) {
        QJsonObject author;
        insertText(author, QStringLiteral("name"), person->name().trimmed().isEmpty() ? person->email() : person->name());
        // JSON Feed has no e-mail key; an address without a page becomes a mailto: URL.
        if (!writableUrl(person->uri()).isEmpty())
            insertUrl(author, QStringLiteral("url"), person->uri());
        else if (!person->email().trimmed().isEmpty())
            insertUrl(author, QStringLiteral("url"), QStringLiteral("mailto:") + person->email().trimmed());
        // A person with no name, page or address leaves the object empty and is skipped, so the
        // array may come out shorter than the list.
        if (!author.isEmpty())
            authors.append(author);
    }
    return authors;
}

QJsonObject itemObject(const ItemPtr &item)
{
    QJsonObject object;
    const QString id = xmlCarriable(item->id()).trimmed();
    const QString link = writableUrl(item->link());
    // id is required: the item's, else its link, else its title.
    object.insert(QStringLiteral("id"), !id.isEmpty() ? id : (!link.isEmpty() ? link : xmlCarriable(htmlToPlainText(itemTitleHtml(item)))));
    if (!link.isEmpty())
        object.insert(QStringLiteral("url"), link);
    insertText(object, QStringLiteral("title"), htmlToPlainText(item->title()));
    // Content wins over the description; with both empty, content_html is still written, as an
    // empty string.
    const QString content = xmlCarriable(item->content());
    const QString description = xmlCarriable(item->description());
    // One of content_html and content_text is required.
    object.insert(QStringLiteral("content_html"), content.isEmpty() ? description : content);
    // An item with only a description carries it twice: as HTML in content_html and as plain text
    // here.
    insertText(object, QStringLiteral("summary"), htmlToPlainText(description));
    // rfc3339 returns an empty string for an invalid date or a year outside 1 to 9999, and
    // insertText then drops the key.
    insertText(object, QStringLiteral("date_published"), rfc3339(item->published()));
    insertText(object, QStringLiteral("date_modified"), rfc3339(item->updated()));
    const QJsonArray authors = authorsOf(item->authors());
    if (!authors.isEmpty())
        object.insert(QStringLiteral("authors"), authors);
    insertText(object, QStringLiteral("language"), item->language());
    // The image is dereferenced unchecked, so an item without one must still return an image
    // object, with an empty url.
    insertUrl(object, QStringLiteral("image"), item->image()->url());
    QJsonArray tags;
    for (const CategoryPtr &category : item->categories()) {
        const QString term = xmlCarriable(category->term()).trimmed();
        if (!term.isEmpty())
            tags.append(term);
    }
    if (!tags.isEmpty())
        object.insert(QStringLiteral("tags"), tags);
    QJsonArray attachments;
    for (const EnclosurePtr &enclosure : item->enclosures()) {
        QJsonObject attachment;
        // insertUrl adds nothing for an unusable URL, so an object still empty after it marks an
        // enclosure to skip. This key therefore has to be inserted first.
        insertUrl(attachment, QStringLiteral("url"), enclosure->url());
        if (attachment.isEmpty())
            continue;
        const QString type = xmlCarriable(enclosure->type()).trimmed();
        attachment.insert(QStringLiteral("mime_type"), type.isEmpty() ? QStringLiteral("application/octet-stream") : type);
        insertText(attachment, QStringLiteral("title"), enclosure->title());
        // Zero or less counts as unknown and leaves the key out.
        if (enclosure->length() > 0)
            attachment.insert(QStringLiteral("size_in_bytes"), static_cast<qint64>(enclosure->length()));
        if (enclosure->duration() > 0)
            attachment.insert(QStringLiteral("duration_in_seconds"), static_cast<qint64>(enclosure->duration()));
        attachments.append(attachment);
    }
    if (!attachments.isEmpty())
        object.insert(QStringLiteral("attachments"), attachments);
    // JSON Feed has no source; an extension key carries it.
    const SourceFeed source = sourceOf(item);
    // A source with a title but no usable URL is dropped whole.
    if (!source.url.isEmpty()) {
        QJsonObject from{{QStringLiteral("url"), source.url}};
        if (!source.title.isEmpty())
            from.insert(QStringLiteral("title"), source.title);
        object.insert(QStringLiteral("_source"), from);
    }
    return object;
}

} // namespace

// The feed must not be null; writeFeed checks that.
QByteArray writeJsonFeed(const FeedPtr &feed)
{
    QJsonObject object;
    object.insert(QStringLiteral("version"), QStringLiteral("https://jsonfeed.org/version/1.1"));
    object.insert(QStringLiteral("title"), xmlCarriable(feedTitleText(feed)));
    insertUrl(object, QStringLiteral("home_page_url"), feed->link());
    insertUrl(object, QStringLiteral("feed_url"), feed->selfUrl());
    insertText(object, QStringLiteral("description"), htmlToPlainText(feed->description()));
    insertUrl(object, QStringLiteral("icon"), feed->image()->url());
    insertUrl(object, QStringLiteral("favicon"), feed->icon()->url());
    insertText(object, QStringLiteral("language"), feed->language());
    const QJsonArray authors = authorsOf(feed->authors());
    if (!authors.isEmpty())
        object.insert(QStringLiteral("authors"), authors);
    QJsonArray hubs;
    for (const QString &hub : feed->hubs()) {
        if (!writableUrl(hub).isEmpty())
            hubs.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("WebSub")}, {QStringLiteral("url"), writableUrl(hub)}});
    }
    if (!hubs.isEmpty())
        object.insert(QStringLiteral("hubs"), hubs);
    QJsonArray items;
    for (const ItemPtr &item : feed->items())
        items.append(itemObject(item));
    // Inserted even when the array is empty, since JSON Feed requires the key.
    object.insert(QStringLiteral("items"), items);
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

} // namespace Writing
} // namespace Orvane
