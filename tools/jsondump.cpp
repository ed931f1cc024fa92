/*
 * Turns the result of loading one source into JSON: a feed record, a failure record or a list of
 * feed links. Each begins with the keys of sourceRecord and adds its own; a feed record also takes
 * in its items, the facts read from the feed's document and the extension keys. Small helpers
 * convert the values and write JSON null for what is absent, each with its own test for absence.
 * jsonText comes last: it serialises the finished object or array and escapes the control
 * characters Qt leaves in the bytes.
 */
#include "jsondump.h"

#include "commandline.h"
#include "extensionjson.h"
#include "feedfacts.h"
#include "feedjob.h"

#include <Orvane/category.h>
#include <Orvane/enclosure.h>
#include <Orvane/feed.h>
#include <Orvane/image.h>
#include <Orvane/item.h>
#include <Orvane/person.h>

#include <QDateTime>
#include <QDomNamedNodeMap>
#include <QJsonArray>
#include <QJsonDocument>

using namespace Orvane;

// The value of the "schema" key tells a reader which shape of record follows. sourceRecord writes
// this one, and linksToJson replaces it with the one below.
const char JsonSchemaName[] = "orvane-feed-1";
const char LinksSchemaName[] = "orvane-links-1";

namespace {

// Only a null string becomes JSON null. An empty string that is not null stays "", so a caller
// that wants both treated alike has to test isEmpty() itself.
QJsonValue text(const QString &value)
{
    return value.isNull() ? QJsonValue() : QJsonValue(value);
}

QJsonValue url(const QUrl &value)
{
    return value.isEmpty() ? QJsonValue() : QJsonValue(value.toString());
}

// 0 stands for "not given" in the model's numbers.
QJsonValue number(qint64 value)
{
    return value == 0 ? QJsonValue() : QJsonValue(value);
}

// The instant in UTC and its seconds since the epoch, negative before 1970.
void addDate(QJsonObject &object, const QString &key, const QDateTime &date)
{
    // Both keys are written even without a valid date, so a reader finds them in either case.
    if (!date.isValid()) {
        object.insert(key, QJsonValue());
        object.insert(key + QLatin1String("Unix"), QJsonValue());
        return;
    }
    // Qt::ISODate writes whole seconds, with a Z for UTC. One minute before the epoch gives
    // 1969-12-31T23:59:00Z and -60. The seconds do not go through number(), which would turn the
    // epoch itself, 0, into null.
    object.insert(key, date.toUTC().toString(Qt::ISODate));
    object.insert(key + QLatin1String("Unix"), date.toSecsSinceEpoch());
}

// No persons give an empty array, not null, so a reader can loop over the value without a test.
QJsonArray persons(const QList<PersonPtr> &list)
{
    QJsonArray array;
    for (const PersonPtr &person : list)
        array.append(QJsonObject{{QStringLiteral("name"), text(person->name())},
                                 {QStringLiteral("email"), text(person->email())},
                                 {QStringLiteral("uri"), text(person->uri())}});
    return array;
}

QJsonArray categories(const QList<CategoryPtr> &list)
{
    QJsonArray array;
    for (const CategoryPtr &category : list)
        array.append(QJsonObject{{QStringLiteral("term"), text(category->term())},
                                 {QStringLiteral("scheme"), text(category->scheme())},
                                 {QStringLiteral("label"), text(category->label())}});
    return array;
}

QJsonValue image(const ImagePtr &image)
{
    // A missing image and one that reports itself null both become a single JSON null, instead of
    // an object full of nulls.
    if (!image || image->isNull())
        return QJsonValue();
    return QJsonObject{{QStringLiteral("url"), text(image->url())},
                       {QStringLiteral("title"), text(image->title())},
                       {QStringLiteral("link"), text(image->link())},
                       {QStringLiteral("description"), text(image->description())},
                       {QStringLiteral("width"), number(image->width())},
                       {QStringLiteral("height"), number(image->height())}};
}

// The elements no accessor reads, each with its namespace, local name, attributes and text.
QJsonArray additionalElements(const QMultiMap<QString, QDomElement> &elements)
{
    QJsonArray array;
    // Iterating a QMultiMap yields its values, so elements that share a key are each written. The
    // key itself is not: the namespace and name come from the element.
    for (const QDomElement &element : elements) {
        QJsonObject attributes;
        const QDomNamedNodeMap map = element.attributes();
        for (int i = 0; i < map.count(); ++i) {
            const QDomAttr attribute = map.item(i).toAttr();
            // name() is the qualified name, prefix included, so a prefixed attribute does not
            // replace an unprefixed one with the same local name.
            attributes.insert(attribute.name(), attribute.value());
        }
        // QDom gives no local name to an element that was created without namespace processing;
        // the tag name stands in then.
        const QString name = element.localName().isEmpty() ? element.tagName() : element.localName();
        array.append(QJsonObject{{QStringLiteral("namespace"), text(element.namespaceURI())},
                                 {QStringLiteral("name"), name},
                                 {QStringLiteral("attributes"), attributes},
                                 {QStringLiteral("text"), element.text()}});
    }
    return array;
}

// The item must not be null: it is dereferenced without a test.
QJsonObject item(const ItemPtr &item)
{
    QJsonArray enclosures;
    for (const EnclosurePtr &enclosure : item->enclosures())
        enclosures.append(QJsonObject{{QStringLiteral("url"), text(enclosure->url())},
                                      {QStringLiteral("title"), text(enclosure->title())},
                                      {QStringLiteral("type"), text(enclosure->type())},
                                      {QStringLiteral("length"), number(enclosure->length())},
                                      {QStringLiteral("duration"), number(enclosure->duration())}});
    // A negative commentsCount means unknown and becomes null, while 0 is a real count and is
    // written as 0. That is why this key does not use number().
    QJsonObject object{{QStringLiteral("id"), text(item->id())},
                       {QStringLiteral("title"), text(item->title())},
                       {QStringLiteral("link"), text(item->link())},
                       {QStringLiteral("description"), text(item->description())},
                       {QStringLiteral("content"), text(item->content())},
                       {QStringLiteral("authors"), persons(item->authors())},
                       {QStringLiteral("language"), text(item->language())},
                       {QStringLiteral("enclosures"), enclosures},
                       {QStringLiteral("categories"), categories(item->categories())},
                       {QStringLiteral("commentsCount"),
                        item->commentsCount() < 0 ? QJsonValue() : QJsonValue(item->commentsCount())},
                       {QStringLiteral("commentsLink"), text(item->commentsLink())},
                       {QStringLiteral("commentsFeed"), text(item->commentsFeed())},
                       {QStringLiteral("commentPostUri"), text(item->commentPostUri())},
                       {QStringLiteral("additionalElements"), additionalElements(item->additionalElements())}};
    addDate(object, QStringLiteral("datePublished"), item->published());
    addDate(object, QStringLiteral("dateUpdated"), item->updated());
    // insert() replaces a value already stored under the same key, so an extension key that
    // repeats one from above would win over it.
    const QJsonObject extensions = itemExtensionsJson(*item);
    for (auto it = extensions.begin(); it != extensions.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// The keys every record carries, feed or failure.
QJsonObject sourceRecord(const Result &result)
{
    // Keys that do not apply are null here, such as followedUrl when no link was followed from a
    // page. The schema is that of a feed record unless the caller overwrites it.
    return QJsonObject{{QStringLiteral("schema"), QLatin1String(JsonSchemaName)},
                       {QStringLiteral("source"), result.source.name},
                       {QStringLiteral("sourceUrl"), url(result.source.url)},
                       {QStringLiteral("finalUrl"), url(result.finalUrl)},
                       {QStringLiteral("followedUrl"), url(result.followedUrl)}};
}

// What a poller keeps of a show record, when it applies: when to come back, where the feed is now.
void addCrawlerKeys(QJsonObject &object, const Result &result)
{
    // Unlike the keys of sourceRecord, these two are left out when they do not apply, so a reader
    // has to test for them.
    if (!result.nextPoll.isNull())
        object.insert(QStringLiteral("nextPoll"),
                      QJsonObject{{QStringLiteral("notBefore"), result.nextPoll.notBefore().toString(Qt::ISODate)},
                                  {QStringLiteral("reason"), result.nextPoll.reasonName()}});
    if (!result.movedPermanentlyTo.isEmpty())
        object.insert(QStringLiteral("movedPermanentlyTo"), result.movedPermanentlyTo.toString());
}

QJsonObject feedRecord(const Result &result)
{
    // The feed is dereferenced without a test; resultToJson calls this only when there is one.
    const FeedPtr &feed = result.feed;
    QJsonArray items;
    // The loop variable is not called item, since that name would hide the function called in the
    // loop.
    for (const ItemPtr &entry : feed->items())
        items.append(item(entry));
    const FeedFacts facts = feedFacts(feed);
    // The groups of keys are merged in turn: source, fields, extensions, date, then repairs and
    // polling. QJsonObject sorts its keys, so this order does not show in the output; it only
    // decides which value stays if two groups share a key.
    QJsonObject object = sourceRecord(result);
    const QJsonObject fields{{QStringLiteral("format"), text(facts.format)},
                             {QStringLiteral("id"), text(facts.id)},
                             {QStringLiteral("title"), text(feed->title())},
                             {QStringLiteral("link"), text(feed->link())},
                             {QStringLiteral("description"), text(feed->description())},
                             {QStringLiteral("language"), text(feed->language())},
                             {QStringLiteral("copyright"), text(feed->copyright())},
                             {QStringLiteral("authors"), persons(feed->authors())},
                             {QStringLiteral("categories"), categories(feed->categories())},
                             {QStringLiteral("image"), image(feed->image())},
                             {QStringLiteral("icon"), image(feed->icon())},
                             {QStringLiteral("additionalElements"), additionalElements(feed->additionalElements())},
                             {QStringLiteral("items"), items}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        object.insert(it.key(), it.value());
    const QJsonObject extensions = feedExtensionsJson(*feed);
    for (auto it = extensions.begin(); it != extensions.end(); ++it)
        object.insert(it.key(), it.value());
    addDate(object, QStringLiteral("dateUpdated"), feed->updated());
    // The key is present only when the lenient reader had something to repair.
    if (!result.repairs.isEmpty())
        object.insert(QStringLiteral("repairs"), QJsonArray::fromStringList(result.repairs));
    addCrawlerKeys(object, result);
    return object;
}

QJsonObject failureRecord(const Result &result)
{
    QJsonObject object = sourceRecord(result);
    // Any exit code other than RetrievalFailed is reported as "not-a-feed". discoveredUrl carries
    // the feed link found in a page, for instance when following was switched off, so the reader
    // can load it.
    object.insert(QStringLiteral("error"),
                  QJsonObject{{QStringLiteral("exitCode"), result.exitCode},
                              {QStringLiteral("kind"), result.exitCode == RetrievalFailed
                                                           ? QStringLiteral("retrieval")
                                                           : QStringLiteral("not-a-feed")},
                              {QStringLiteral("message"), result.failure},
                              {QStringLiteral("discoveredUrl"), url(result.discovered)}});
    addCrawlerKeys(object, result);
    return object;
}

QByteArray escapeControls(const QByteArray &json)
{
    // Qt escapes C0 controls but writes DEL and the C1 controls (C2 80 to C2 9F in UTF-8) as they
    // are. Outside strings JSON has neither, so each is inside a string, where a \u escape
    // means the same character.
    QByteArray escaped;
    // Only a starting size: each escape is six bytes long in place of one or two, and the array
    // grows when needed.
    escaped.reserve(json.size());
    for (int i = 0; i < json.size(); ++i) {
        // Plain char may be signed, and a byte such as C2 would then be negative and never equal
        // 0xc2. Hence the casts to uchar.
        const uchar c = uchar(json.at(i));
        // After the last byte next is 0, which lies outside the C1 range, so nothing is read past
        // the end.
        const uchar next = i + 1 < json.size() ? uchar(json.at(i + 1)) : 0;
        if (c == 0xc2 && next >= 0x80 && next <= 0x9f) {
            escaped += "\\u00" + QByteArray::number(next, 16);
            // Skips the second byte of the pair, which the escape already covers; otherwise it
            // would be copied after it as a stray byte.
            ++i;
        } else if (c == 0x7f) {
            escaped += "\\u007f";
        } else {
            escaped += char(c);
        }
    }
    return escaped;
}

} // namespace

// Links are listed only for a page. A source that is itself a feed ends in FeedJob before its
// links are looked for, so it gives isFeed true and an empty array.
QJsonObject linksToJson(const Result &result)
{
    QJsonArray links;
    // An empty type becomes null as well, whereas a title does so only when it is a null string.
    for (const FeedLink &link : result.links)
        links.append(QJsonObject{{QStringLiteral("url"), link.url.toString()},
                                 {QStringLiteral("type"), link.type.isEmpty() ? QJsonValue() : QJsonValue(link.type)},
                                 {QStringLiteral("title"), text(link.title)}});
    QJsonObject object = sourceRecord(result);
    // Has to come after sourceRecord, whose feed schema it replaces.
    object.insert(QStringLiteral("schema"), QLatin1String(LinksSchemaName));
    object.insert(QStringLiteral("isFeed"), !result.feed.isNull());
    object.insert(QStringLiteral("links"), links);
    return object;
}

QJsonObject resultToJson(const Result &result)
{
    // The feed pointer decides, not the exit code, and this test is what keeps feedRecord from
    // dereferencing a null feed.
    return result.feed ? feedRecord(result) : failureRecord(result);
}

QByteArray jsonText(const QJsonObject &object, bool compact)
{
    return escapeControls(QJsonDocument(object).toJson(compact ? QJsonDocument::Compact : QJsonDocument::Indented));
}

// The same for an array, so several records can be written as one JSON document.
QByteArray jsonText(const QJsonArray &array, bool compact)
{
    return escapeControls(QJsonDocument(array).toJson(compact ? QJsonDocument::Compact : QJsonDocument::Indented));
}
