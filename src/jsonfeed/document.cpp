/*
 * Gives typed access to a JSON Feed document held as the JSON object it was read from. fromJson()
 * reads the bytes and documentOf() accepts the result only if it is a whole JSON object; otherwise
 * the caller gets an empty Document. The accessors look their member up on each call, so a missing
 * or odd member shows only when it is asked for, and isValid() is a separate question that the
 * caller has to put.
 */
#include <Orvane/jsonfeed/document.h>

#include "jsonvalues_p.h"
#include "../core/modelhelpers_p.h"
#include "../core/urlresolution_p.h"
#include <Orvane/documentvisitor.h>

#include <QJsonDocument>

namespace Orvane {
namespace JSONFeed {

class DocumentPrivate
{
public:
    QJsonObject object;
    QString sourceUrl;
};

namespace {

// The keys this class accounts for, given to unhandledKeys() and to the dump of extra keys. A new
// accessor needs its key added here too.
const std::initializer_list<const char *> handledKeys = {
    "version", "title", "home_page_url", "feed_url", "description", "user_comment", "next_url", "icon",
    "favicon", "authors", "author", "language", "expired", "hubs", "items"};


// Tolerant mode accepts common slips, such as a space in the text, where strict mode would call
// the URL invalid.
QUrl tolerantUrl(const QString &text)
{
    return QUrl(text, QUrl::TolerantMode);
}

} // namespace

Document::Document()
    : d(new DocumentPrivate)
{
}

Document::Document(const QJsonObject &object, const QString &sourceUrl)
    : d(new DocumentPrivate)
{
    d->object = object;
    d->sourceUrl = sourceUrl;
}

Document::Document(const Document &other) = default;
Document &Document::operator=(const Document &other) = default;
Document::~Document() = default;

Document Document::fromJson(const QByteArray &bytes, const QString &sourceUrl)
{
    // Qt's reader skips a UTF-8 byte order mark and white space itself.
    return documentOf(readJson(bytes, false), sourceUrl);
}

// Refused input, a parse error and a top-level value that is no object, such as an array, all end
// in the same empty Document, which does not keep sourceUrl either.
Document documentOf(const JsonReading &reading, const QString &sourceUrl)
{
    if (!reading.refusal.isNull() || reading.error.error != QJsonParseError::NoError || !reading.json.isObject())
        return Document();
    return Document(reading.json.object(), sourceUrl);
}

bool Document::accept(DocumentVisitor *visitor)
{
    return visitor->visitJSONFeedDocument(this);
}

// Judges the version alone; a missing title or an empty list of items makes no difference.
bool Document::isValid() const
{
    return isPublishedVersion(version());
}

QString Document::version() const
{
    return stringMember(d->object, "version");
}

QString Document::title() const
{
    return stringMember(d->object, "title");
}

QString Document::homePageUrl() const
{
    return stringMember(d->object, "home_page_url");
}

QString Document::feedUrl() const
{
    return stringMember(d->object, "feed_url");
}

QString Document::description() const
{
    return stringMember(d->object, "description");
}

QString Document::userComment() const
{
    return stringMember(d->object, "user_comment");
}

QString Document::nextUrl() const
{
    return stringMember(d->object, "next_url");
}

QString Document::icon() const
{
    return stringMember(d->object, "icon");
}

QString Document::favicon() const
{
    return stringMember(d->object, "favicon");
}

QList<Author> Document::authors() const
{
    return authorsOf(d->object);
}

QString Document::language() const
{
    return stringMember(d->object, "language");
}

bool Document::expired() const
{
    // Only a JSON true counts: a missing member, a number or the string "true" gives false.
    return d->object.value(QLatin1String("expired")).toBool(false);
}

QList<Document::Hub> Document::hubs() const
{
    QList<Hub> hubs;
    // A missing member or one that is no array becomes an empty array, so the result is an empty
    // list.
    const QJsonArray entries = d->object.value(QLatin1String("hubs")).toArray();
    for (const QJsonValue &entry : entries) {
        // Entries that are not objects are skipped, but an object lacking type or url still
        // becomes a hub.
        if (entry.isObject())
            hubs.append(Hub{stringMember(entry.toObject(), "type"), stringMember(entry.toObject(), "url")});
    }
    return hubs;
}

QList<Item> Document::items() const
{
    return objectEntries<Item>(d->object, "items");
}

QString Document::sourceUrl() const
{
    return d->sourceUrl;
}

// The address that the document gives for itself comes first, resolved against the one it was
// fetched under, since feed_url may be relative. The source URL is used if feed_url is empty or
// does not resolve to a valid URL, so the result is itself empty or invalid if the source is.
QUrl Document::baseUrl() const
{
    const QUrl source = tolerantUrl(d->sourceUrl);
    const QString feed = feedUrl();
    if (feed.isEmpty())
        return source;
    const QUrl resolved = resolveLink(feed, source);
    return resolved.isValid() ? resolved : source;
}

QStringList Document::extensionKeys() const
{
    // Qualified because the member function of the same name hides the free one; unqualified, the
    // call would not compile. The same holds for unhandledKeys() below.
    return JSONFeed::extensionKeys(d->object);
}

QJsonValue Document::extension(const QString &key) const
{
    return extensionValue(d->object, key);
}

QStringList Document::unhandledKeys() const
{
    return JSONFeed::unhandledKeys(d->object, handledKeys);
}

// Lists the document's own members first, then extra keys, then the dumps of authors and items,
// between a fixed opening and closing line.
QString Document::debugInfo() const
{
    QString dump = QStringLiteral("### Document: ###################\n");
    appendDumpLine(dump, "version: #", version());
    appendDumpLine(dump, "title: #", title());
    appendDumpLine(dump, "home_page_url: #", homePageUrl());
    appendDumpLine(dump, "feed_url: #", feedUrl());
    appendDumpLine(dump, "description: #", description());
    appendDumpLine(dump, "user_comment: #", userComment());
    appendDumpLine(dump, "next_url: #", nextUrl());
    appendDumpLine(dump, "icon: #", icon());
    appendDumpLine(dump, "favicon: #", favicon());
    appendDumpLine(dump, "language: #", language());
    // Written only when true, so a document that says false and one that says nothing dump alike.
    if (expired())
        appendDumpLine(dump, "expired: #", QStringLiteral("true"));
    const QList<Hub> hubList = hubs();
    for (const Hub &hub : hubList)
        appendDumpLine(dump, "hub: #", hub.type + QLatin1Char(' ') + hub.url);
    appendExtraKeysDump(dump, d->object, handledKeys);
    appendDumps(dump, authors());
    appendDumps(dump, items());
    dump += QLatin1String("### Document end ################\n");
    return dump;
}

} // namespace JSONFeed
} // namespace Orvane
