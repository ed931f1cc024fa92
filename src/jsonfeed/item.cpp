/*
 * Wraps the JSON object of one feed item and reads it on demand: construction only stores the
 * object, and the getters look their members up in it at each call. The conversions are left to
 * the shared readers of jsonvalues, so the rules for missing or mistyped members are the same as
 * elsewhere in the format. One list of handled keys divides the object's members into those with a
 * getter and those that are merely reported, which debugInfo() uses to dump both kinds.
 */
#include <Orvane/jsonfeed/item.h>

#include "jsonvalues_p.h"
#include "../dates/datetools_p.h"
#include "../core/modelhelpers_p.h"
#include <Orvane/datetools.h>
#include <Orvane/specificitemvisitor.h>

namespace Orvane {
namespace JSONFeed {

class ItemPrivate
{
public:
    QJsonObject object;
    bool isNull = true;
};

namespace {
// The keys that the getters below read, "author" among them because authorsOf() falls back to it.
// A key that gains a getter must be added here too, or unhandledKeys() and debugInfo() go on
// reporting it as unhandled.
const std::initializer_list<const char *> handledKeys = {
    "id", "url", "external_url", "title", "content_html", "content_text", "summary", "image", "banner_image",
    "date_published", "date_modified", "authors", "author", "tags", "language", "attachments"};
}

Item::Item()
    : d(new ItemPrivate)
{
}

Item::Item(const QJsonObject &object)
    : d(new ItemPrivate)
{
    d->object = object;
    // Set even for an empty object, so an item without members still differs from a
    // default-constructed one.
    d->isNull = false;
}

Item::Item(const Item &other) = default;
Item &Item::operator=(const Item &other) = default;
Item::~Item() = default;

bool Item::isNull() const
{
    return d->isNull;
}

QString Item::id() const
{
    // Not stringMember(), which would lose an id written as a number: 42 has to come back as "42".
    return valueAsString(d->object.value(QLatin1String("id")));
}

QString Item::url() const
{
    return stringMember(d->object, "url");
}

QString Item::externalUrl() const
{
    return stringMember(d->object, "external_url");
}

QString Item::title() const
{
    return stringMember(d->object, "title");
}

QString Item::contentHtml() const
{
    return stringMember(d->object, "content_html");
}

QString Item::contentText() const
{
    return stringMember(d->object, "content_text");
}

QString Item::summary() const
{
    return stringMember(d->object, "summary");
}

QString Item::image() const
{
    return stringMember(d->object, "image");
}

QString Item::bannerImage() const
{
    return stringMember(d->object, "banner_image");
}

time_t Item::datePublished() const
{
    return dateSeconds(published());
}

time_t Item::dateModified() const
{
    return dateSeconds(modified());
}

QDateTime Item::published() const
{
    return dateMember(d->object, "date_published");
}

QDateTime Item::modified() const
{
    return dateMember(d->object, "date_modified");
}

QList<Author> Item::authors() const
{
    return authorsOf(d->object);
}

QStringList Item::tags() const
{
    QStringList tags;
    const QJsonArray entries = d->object.value(QLatin1String("tags")).toArray();
    for (const QJsonValue &entry : entries) {
        // Entries of other types are skipped one by one, so ["a", 1, "b"] gives "a" and "b". When
        // "tags" is no array, toArray() is empty and so is the result.
        if (entry.isString())
            tags.append(entry.toString());
    }
    return tags;
}

QString Item::language() const
{
    return stringMember(d->object, "language");
}

QList<Attachment> Item::attachments() const
{
    return objectEntries<Attachment>(d->object, "attachments");
}

QStringList Item::extensionKeys() const
{
    // The qualification is needed: inside the class the bare name finds this method, which takes
    // no arguments, and hides the free function.
    return JSONFeed::extensionKeys(d->object);
}

QJsonValue Item::extension(const QString &key) const
{
    return extensionValue(d->object, key);
}

QStringList Item::unhandledKeys() const
{
    return JSONFeed::unhandledKeys(d->object, handledKeys);
}

bool Item::accept(SpecificItemVisitor *visitor)
{
    return visitor->visitJSONFeedItem(this);
}

QString Item::debugInfo() const
{
    QString dump = QStringLiteral("### Item: ###################\n");
    appendDumpLine(dump, "id: #", id());
    appendDumpLine(dump, "url: #", url());
    appendDumpLine(dump, "external_url: #", externalUrl());
    appendDumpLine(dump, "title: #", title());
    appendDumpLine(dump, "content_html: #", contentHtml());
    appendDumpLine(dump, "content_text: #", contentText());
    appendDumpLine(dump, "summary: #", summary());
    appendDumpLine(dump, "image: #", image());
    appendDumpLine(dump, "banner_image: #", bannerImage());
    appendDumpLine(dump, "date_published: #", dateTimeToString(static_cast<unsigned int>(datePublished())));
    appendDumpLine(dump, "date_modified: #", dateTimeToString(static_cast<unsigned int>(dateModified())));
    appendDumpLine(dump, "language: #", language());
    const QStringList tagList = tags();
    for (const QString &tag : tagList)
        appendDumpLine(dump, "tag: #", tag);
    appendDumps(dump, authors());
    appendDumps(dump, attachments());
    appendExtraKeysDump(dump, d->object, handledKeys);
    dump += QLatin1String("### Item end ################\n");
    return dump;
}

} // namespace JSONFeed
} // namespace Orvane
