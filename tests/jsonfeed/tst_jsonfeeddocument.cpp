/*
 * Checks the JSON Feed classes against fixture files and against JSON written in place. Most tests
 * are tables: a _data slot adds rows, and QtTest runs the slot of the matching name once for each.
 * In the accessor tables a row names an accessor as text; a map turns that name into a call and
 * its result into a string, so one column can hold flags, dates, lists and null values alike. The
 * remaining tests build documents, items, authors or attachments directly, and cover repeated
 * keys, null objects, visitors and the debug dump.
 */
#include "jsonfeedtestutil.h"
#include "jsonfeed/duplicatekeys_p.h"

#include <Orvane/datetools.h>
#include <Orvane/documentvisitor.h>
#include <Orvane/jsonfeed/attachment.h>
#include <Orvane/jsonfeed/author.h>
#include <Orvane/jsonfeed/document.h>
#include <Orvane/jsonfeed/item.h>
#include <Orvane/specificitemvisitor.h>

#include <QJsonDocument>
#include <QtTest>

#include <functional>

using namespace Orvane;
using JsonFeedTest::joined;
using JsonFeedTest::show;

namespace {


// The source URL follows from the file name: one containing "1.0" gets SiteUrl, any other gets
// MirrorUrl, and that includes wrong-types.json. A missing fixture ends the whole run through
// qFatal() rather than failing one row.
JSONFeed::Document load(const QString &file)
{
    return JSONFeed::Document::fromJson(JsonFeedTest::fixture(file), JsonFeedTest::sourceUrlOf(file));
}

// QJsonDocument takes an object or an array at the top, so the value is wrapped in an array and
// the brackets are cut off again: 42 becomes [42], four bytes, and mid(1, 2) gives back 42.
QString compact(const QJsonValue &value)
{
    // JSON has no notation for undefined. A marker of its own keeps a missing key apart from one
    // that holds null.
    if (value.isUndefined())
        return QStringLiteral("<undefined>");
    const QByteArray json = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// Gives name,url,avatar for an author and puts "|" between authors. An empty list gives an empty
// string, while one author without usable fields gives <null>,<null>,<null>, so the tables can
// tell the two apart.
QString authorsText(const QList<JSONFeed::Author> &authors)
{
    QStringList parts;
    for (const JSONFeed::Author &author : authors)
        parts << show(author.name()) + QLatin1Char(',') + show(author.url()) + QLatin1Char(',') + show(author.avatar());
    return joined(parts);
}

// Size and duration are plain numbers, so an absent one shows as 0, not as <null>.
// QString::number() keeps six significant digits of a fractional value by default, which limits
// how precise a duration a row can check.
QString attachmentsText(const QList<JSONFeed::Attachment> &attachments)
{
    QStringList parts;
    for (const JSONFeed::Attachment &a : attachments)
        parts << QStringList{show(a.url()), show(a.mimeType()), show(a.title()), QString::number(a.sizeInBytes()),
                             QString::number(a.durationInSeconds())}.join(QLatin1Char(','));
    return joined(parts);
}

using DocumentReader = std::function<QString(const JSONFeed::Document &)>;
using ItemReader = std::function<QString(const JSONFeed::Item &)>;

// Every accessor of the document, by the name of its JSON key.
const QHash<QString, DocumentReader> &documentReaders()
{
    using D = JSONFeed::Document;
    // Built on the first call and shared by later rows. The keys must match the accessor column of
    // the tables; a few, such as sourceUrl, baseUrl and isValid, name a method result and not a
    // JSON key.
    static const QHash<QString, DocumentReader> readers = {
        {QStringLiteral("version"), [](const D &d) { return show(d.version()); }},
        {QStringLiteral("title"), [](const D &d) { return show(d.title()); }},
        {QStringLiteral("home_page_url"), [](const D &d) { return show(d.homePageUrl()); }},
        {QStringLiteral("feed_url"), [](const D &d) { return show(d.feedUrl()); }},
        {QStringLiteral("description"), [](const D &d) { return show(d.description()); }},
        {QStringLiteral("user_comment"), [](const D &d) { return show(d.userComment()); }},
        {QStringLiteral("next_url"), [](const D &d) { return show(d.nextUrl()); }},
        {QStringLiteral("icon"), [](const D &d) { return show(d.icon()); }},
        {QStringLiteral("favicon"), [](const D &d) { return show(d.favicon()); }},
        {QStringLiteral("authors"), [](const D &d) { return authorsText(d.authors()); }},
        {QStringLiteral("language"), [](const D &d) { return show(d.language()); }},
        {QStringLiteral("expired"), [](const D &d) { return d.expired() ? QStringLiteral("true") : QStringLiteral("false"); }},
        {QStringLiteral("hubs"), [](const D &d) {
             // A hub reads as its type, a space and its URL, so a row checks that the pairs stay
             // together as well as their order.
             QStringList parts;
             for (const D::Hub &hub : d.hubs())
                 parts << show(hub.type) + QLatin1Char(' ') + show(hub.url);
             return joined(parts);
         }},
        {QStringLiteral("items"), [](const D &d) {
             // Items are represented by their ids, which is enough to check number and order. An
             // item without an id still takes a place, as <null>.
             QStringList ids;
             for (const JSONFeed::Item &item : d.items())
                 ids << show(item.id());
             return joined(ids);
         }},
        {QStringLiteral("sourceUrl"), [](const D &d) { return show(d.sourceUrl()); }},
        {QStringLiteral("baseUrl"), [](const D &d) { return d.baseUrl().toString(); }},
        {QStringLiteral("extensionKeys"), [](const D &d) { return joined(d.extensionKeys()); }},
        {QStringLiteral("_tides"), [](const D &d) { return compact(d.extension(QStringLiteral("_tides"))); }},
        {QStringLiteral("unhandledKeys"), [](const D &d) { return joined(d.unhandledKeys()); }},
        {QStringLiteral("isValid"), [](const D &d) { return d.isValid() ? QStringLiteral("true") : QStringLiteral("false"); }},
    };
    return readers;
}

// Every accessor of an item, by the name of its JSON key.
const QHash<QString, ItemReader> &itemReaders()
{
    using I = JSONFeed::Item;
    // Dates are shown as decimal seconds since 1970, with 0 for none. Tags and key lists are
    // joined without show(), so an empty list and a list holding one empty string look the same
    // here.
    static const QHash<QString, ItemReader> readers = {
        {QStringLiteral("id"), [](const I &i) { return show(i.id()); }},
        {QStringLiteral("url"), [](const I &i) { return show(i.url()); }},
        {QStringLiteral("external_url"), [](const I &i) { return show(i.externalUrl()); }},
        {QStringLiteral("title"), [](const I &i) { return show(i.title()); }},
        {QStringLiteral("content_html"), [](const I &i) { return show(i.contentHtml()); }},
        {QStringLiteral("content_text"), [](const I &i) { return show(i.contentText()); }},
        {QStringLiteral("summary"), [](const I &i) { return show(i.summary()); }},
        {QStringLiteral("image"), [](const I &i) { return show(i.image()); }},
        {QStringLiteral("banner_image"), [](const I &i) { return show(i.bannerImage()); }},
        {QStringLiteral("date_published"), [](const I &i) { return QString::number(i.datePublished()); }},
        {QStringLiteral("date_modified"), [](const I &i) { return QString::number(i.dateModified()); }},
        {QStringLiteral("authors"), [](const I &i) { return authorsText(i.authors()); }},
        {QStringLiteral("tags"), [](const I &i) { return joined(i.tags()); }},
        {QStringLiteral("language"), [](const I &i) { return show(i.language()); }},
        {QStringLiteral("attachments"), [](const I &i) { return attachmentsText(i.attachments()); }},
        {QStringLiteral("extensionKeys"), [](const I &i) { return joined(i.extensionKeys()); }},
        {QStringLiteral("_tides"), [](const I &i) { return compact(i.extension(QStringLiteral("_tides"))); }},
        {QStringLiteral("unhandledKeys"), [](const I &i) { return joined(i.unhandledKeys()); }},
    };
    return readers;
}

// Both bases have a function called visit, and a call through this struct would be ambiguous
// without the two using declarations, because C++ does not overload across base classes.
struct Visits : DocumentVisitor, SpecificItemVisitor
{
    // Neither pointer is owned. They point at the object last visited, so they are good for as
    // long as the caller keeps that object.
    JSONFeed::Document *document = nullptr;
    JSONFeed::Item *item = nullptr;
    using DocumentVisitor::visit;
    using SpecificItemVisitor::visit;
    // The true returned here is what visitors() expects to get back from visit().
    bool visitJSONFeedDocument(JSONFeed::Document *d) override { document = d; return true; }
    bool visitJSONFeedItem(JSONFeed::Item *i) override { item = i; return true; }
};

} // namespace

// Slots ending in _data are not tests themselves: QtTest pairs them with tests by name, so
// renaming one of a pair without the other leaves QFETCH with no data.
class tst_JsonFeedDocument : public QObject
{
    Q_OBJECT

private slots:
    void documentAccessors_data();
    void documentAccessors();
    void itemAccessors_data();
    void itemAccessors();
    void authorsAndAttachments();
    void itemIds_data();
    void itemIds();
    void dates_data();
    void dates();
    void baseUrl_data();
    void baseUrl();
    void duplicateKeys_data();
    void duplicateKeys();
    void nullObjects();
    void visitors();
    void dumps();
};

// Row names are built from file and accessor, so a pair should appear once if a failure is to
// point at a single row.
void tst_JsonFeedDocument::documentAccessors_data()
{
    JsonFeedTest::addAccessorColumns();
    const auto row = JsonFeedTest::accessorRow;

    const char *v11 = "feed-1.1-every-field.json";
    row(v11, "version", "https://jsonfeed.org/version/1.1");
    row(v11, "title", "Tide Tables & Other Notes");
    row(v11, "home_page_url", "https://tides.example.org/");
    row(v11, "feed_url", "https://tides.example.org/feeds/main.json");
    row(v11, "description", "Notes on tides,\nharbours and boats.");
    row(v11, "user_comment", "This feed lets you read the site in a feed reader.");
    row(v11, "next_url", "https://tides.example.org/feeds/main.json?page=2");
    // URLs are returned as written. This one stays relative, and resolving it is left to the
    // caller, who has baseUrl() for that.
    row(v11, "icon", "/images/icon-512.png");
    row(v11, "favicon", "https://tides.example.org/favicon-64.png");
    // The second author has no avatar, which must read as null and not as an empty string.
    row(v11, "authors", "Ines Varga,https://tides.example.org/about/ines,/images/ines.jpg|"
                        "Tom Reyes,mailto:tom@tides.example.org,<null>");
    row(v11, "language", "en-GB");
    row(v11, "expired", "true");
    row(v11, "hubs", "WebSub https://hub.example.net/|rssCloud https://cloud.example.net/notify");
    row(v11, "items", "https://tides.example.org/2026/12/spring-tides|note-2");
    row(v11, "sourceUrl", JsonFeedTest::MirrorUrl);
    // The fixture's absolute feed_url is the base here, although the document was loaded with the
    // mirror's address.
    row(v11, "baseUrl", "https://tides.example.org/feeds/main.json");
    row(v11, "extensionKeys", "_tides");
    // The value goes through compact(), so it is compared without white space and with its keys in
    // Qt's sorted order.
    row(v11, "_tides", R"({"about":"https://tides.example.org/ext","station":42})");
    // A key that is neither known nor starts with an underscore is still reported, but apart from
    // the extensions.
    row(v11, "unhandledKeys", "a_later_key");
    row(v11, "isValid", "true");

    const char *v10 = "feed-1.0-every-field.json";
    row(v10, "version", "https://jsonfeed.org/version/1");
    row(v10, "title", "Workshop Log");
    row(v10, "home_page_url", "https://workshop.example.com/");
    row(v10, "feed_url", "<null>");
    row(v10, "description", "What happened at the bench.");
    row(v10, "user_comment", "Subscribe in your reader.");
    row(v10, "next_url", "log.json?before=100");
    row(v10, "icon", "https://workshop.example.com/icon.png");
    row(v10, "favicon", "/favicon.ico");
    row(v10, "authors", "Mara Holm,https://workshop.example.com/mara,https://workshop.example.com/mara.png");
    row(v10, "language", "<null>");
    row(v10, "expired", "false");
    row(v10, "hubs", "WebSub https://hub.example.net/");
    row(v10, "items", "101|102.5");
    // Without a feed_url, as the null in the row above shows, the source URL passed to load()
    // becomes the base.
    row(v10, "baseUrl", JsonFeedTest::SiteUrl);
    row(v10, "extensionKeys", "");
    // This marker comes from compact(): asking for an extension that is not there gives undefined,
    // not null.
    row(v10, "_tides", "<undefined>");
    row(v10, "unhandledKeys", "");
    row(v10, "isValid", "true");

    // A value of the wrong type reads as absent; entries of the wrong type are skipped.
    const char *wrong = "wrong-types.json";
    for (const char *accessor : {"title", "home_page_url", "feed_url", "description", "user_comment", "next_url",
                                 "icon", "favicon", "language"})
        row(wrong, accessor, "<null>");
    // An empty string means an empty list. Had a bad entry been kept as an author without fields,
    // this would read <null>,<null>,<null>.
    row(wrong, "authors", "");
    row(wrong, "expired", "false");
    row(wrong, "hubs", "");
    // Three items survive, whatever their ids hold: a boolean is spelled out, an array becomes
    // compact JSON, and the middle one has no id to show.
    row(wrong, "items", "true|<null>|[1,\"two\"]");
    row(wrong, "baseUrl", JsonFeedTest::MirrorUrl);
    // Fields of the wrong type do not make the document invalid.
    row(wrong, "isValid", "true");
}

void tst_JsonFeedDocument::documentAccessors()
{
    QFETCH(QString, file);
    QFETCH(QString, accessor);
    QFETCH(QString, expected);

    // Catches a misspelt accessor in the table. value() would otherwise return an empty
    // std::function, and calling that throws.
    QVERIFY(documentReaders().contains(accessor));
    QCOMPARE(documentReaders().value(accessor)(load(file)), expected);
}

void tst_JsonFeedDocument::itemAccessors_data()
{
    JsonFeedTest::addItemAccessorColumns();
    const auto row = JsonFeedTest::itemAccessorRow;

    const char *v11 = "feed-1.1-every-field.json";
    row(v11, 0, "id", "https://tides.example.org/2026/12/spring-tides");
    row(v11, 0, "url", "../2026/12/spring-tides");
    row(v11, 0, "external_url", "https://harbour.example.com/report");
    row(v11, 0, "title", "Spring tides <and> neap tides");
    row(v11, 0, "content_html", "<p>The moon &amp; the sun line up.</p>");
    row(v11, 0, "content_text", "The moon & the sun line up.");
    row(v11, 0, "summary", "Why the sea\nrises higher twice a month.");
    row(v11, 0, "image", "/images/spring.jpg");
    row(v11, 0, "banner_image", "https://tides.example.org/images/spring-banner.jpg");
    // 1797233400 is 2026-12-14 07:30:00 UTC; the modification date below is 2026-12-15 10:00:00
    // UTC.
    row(v11, 0, "date_published", "1797233400");
    row(v11, 0, "date_modified", "1797328800");
    row(v11, 0, "authors", "Ines Varga,<null>,<null>");
    row(v11, 0, "tags", "moon|sea level");
    row(v11, 0, "language", "en-US");
    // The second attachment shows both defaults at work: its relative URL is left alone, and its
    // duration reads as 0.
    row(v11, 0, "attachments", "https://tides.example.org/audio/spring.mp3,audio/mpeg,Spoken version,8912345,3725|"
                               "audio/spring.ogg,audio/ogg,Spoken version,7200000,0");
    row(v11, 0, "extensionKeys", "_tides");
    row(v11, 0, "_tides", R"({"station":7})");
    row(v11, 0, "unhandledKeys", "an_unknown_item_key");
    // The second item covers absent values: null for strings, an empty list for lists and 0 for a
    // date.
    row(v11, 1, "title", "<null>");
    row(v11, 1, "url", "<null>");
    row(v11, 1, "authors", "");
    row(v11, 1, "attachments", "");
    row(v11, 1, "tags", "");
    row(v11, 1, "date_modified", "0");

    const char *v10 = "feed-1.0-every-field.json";
    row(v10, 0, "id", "101");
    row(v10, 0, "content_text", "Line one\nLine two < three");
    row(v10, 0, "authors", "Sam Ode,<null>,<null>");
    row(v10, 0, "language", "<null>");
    row(v10, 0, "attachments", "/log/101.pdf,application/pdf,Plan,2048,0");
    row(v10, 1, "id", "102.5");
    row(v10, 1, "external_url", "https://elsewhere.example.net/story");
    // White space around the HTML is part of the value and must not be trimmed.
    row(v10, 1, "content_html", "  <p>Linked elsewhere.</p>\n");

    const char *wrong = "wrong-types.json";
    for (const char *accessor : {"url", "external_url", "title", "content_html", "content_text", "summary", "image",
                                 "banner_image", "language"})
        row(wrong, 0, accessor, "<null>");
    row(wrong, 0, "id", "true");
    row(wrong, 0, "date_published", "0");
    row(wrong, 0, "date_modified", "0");
    // Unlike the document's empty author list, this is one author whose fields all read as null.
    row(wrong, 0, "authors", "<null>,<null>,<null>");
    // One usable tag is left, and it is returned without placeholders for skipped entries.
    row(wrong, 0, "tags", "ok");
    // Negative numbers come through as they are, so code using the size or duration has to expect
    // values below zero.
    row(wrong, 0, "attachments", "<null>,<null>,<null>,0,0|https://example.org/a.bin,<null>,<null>,-5,-1");
}

void tst_JsonFeedDocument::itemAccessors()
{
    QFETCH(QString, file);
    QFETCH(int, index);
    QFETCH(QString, accessor);
    QFETCH(QString, expected);

    // The document is a temporary and gone after this statement, yet the items are read below, so
    // an item must not depend on its document staying alive.
    const QList<JSONFeed::Item> items = load(file).items();
    // QList::at() requires an index within the list; a row that asks for too high an item fails
    // here instead.
    QVERIFY(index < items.size());
    QVERIFY(itemReaders().contains(accessor));
    QCOMPARE(itemReaders().value(accessor)(items.at(index)), expected);
}

void tst_JsonFeedDocument::authorsAndAttachments()
{
    // value(0) returns a default-built object when the list is empty, so a broken fixture shows up
    // as a failed comparison, not as an access out of range.
    const JSONFeed::Item item = load(QStringLiteral("feed-1.1-every-field.json")).items().value(0);
    const JSONFeed::Author author = item.authors().value(0);
    QCOMPARE(author.extensionKeys(), QStringList{QStringLiteral("_role")});
    QCOMPARE(author.extension(QStringLiteral("_role")).toString(), QStringLiteral("editor"));
    QVERIFY(author.unhandledKeys().isEmpty());
    const JSONFeed::Attachment attachment = item.attachments().value(0);
    QCOMPARE(attachment.extension(QStringLiteral("_bitrate")).toInt(), 128);
    // Only keys starting with "_" are extensions.
    QVERIFY(attachment.extension(QStringLiteral("url")).isUndefined());

    // "authors" wins over the 1.0 "author" when both are given, as 1.1 publishers write them.
    const JSONFeed::Item both(QJsonDocument::fromJson(
        R"({"authors":[{"name":"New"}],"author":{"name":"Old"}})").object());
    QCOMPARE(authorsText(both.authors()), QStringLiteral("New,<null>,<null>"));
    // An empty "authors" list does not count as given: the reader falls back to "author", and the
    // result is Old.
    const JSONFeed::Item emptyList(QJsonDocument::fromJson(R"({"authors":[],"author":{"name":"Old"}})").object());
    QCOMPARE(authorsText(emptyList.authors()), QStringLiteral("Old,<null>,<null>"));

    // Six thousand million is above the 32-bit limit of 4294967295, so the size must be held in 64
    // bits. The duration keeps its fraction.
    const JSONFeed::Attachment big(QJsonDocument::fromJson(
        R"({"size_in_bytes":6000000000,"duration_in_seconds":90.5})").object());
    QCOMPARE(big.sizeInBytes(), Q_INT64_C(6000000000));
    QCOMPARE(big.durationInSeconds(), 90.5);
    // 1e300 is far beyond the largest 64-bit integer, about 9.2e18. Such a size reads as 0, the
    // same as an absent one.
    const JSONFeed::Attachment huge(QJsonDocument::fromJson(R"({"size_in_bytes":1e300})").object());
    QCOMPARE(huge.sizeInBytes(), Q_INT64_C(0));
}

void tst_JsonFeedDocument::itemIds_data()
{
    // The id is raw JSON text, not a value, so that a row can choose the notation: 3.0 and 1e3
    // would be lost if given as C++ numbers.
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<QString>("expected");

    QTest::newRow("string") << QByteArray(R"("urn:x")") << "urn:x";
    // An empty id stays an empty string; the "null" row below shows the case that reads as a null
    // string.
    QTest::newRow("empty string") << QByteArray(R"("")") << "";
    QTest::newRow("integer") << QByteArray("12") << "12";
    QTest::newRow("negative integer") << QByteArray("-7") << "-7";
    QTest::newRow("integer written with a fraction") << QByteArray("3.0") << "3";
    QTest::newRow("fraction") << QByteArray("1.5") << "1.5";
    QTest::newRow("exponent") << QByteArray("1e3") << "1000";
    // This is 2^53 - 1. Up to here a double holds every integer exactly, so the id can be written
    // out digit by digit.
    QTest::newRow("largest exact integer") << QByteArray("9007199254740991") << "9007199254740991";
    QTest::newRow("beyond exact integers") << QByteArray("1e20") << "1e+20";
    QTest::newRow("true") << QByteArray("true") << "true";
    QTest::newRow("false") << QByteArray("false") << "false";
    QTest::newRow("null") << QByteArray("null") << "<null>";
    QTest::newRow("object") << QByteArray(R"({"a":1})") << R"({"a":1})";
}

void tst_JsonFeedDocument::itemIds()
{
    QFETCH(QByteArray, id);
    QFETCH(QString, expected);

    // The text is pasted in as the member's value: 12 gives {"id":12}, and a string row has to
    // bring its own quotes.
    const QJsonDocument json = QJsonDocument::fromJson("{\"id\":" + id + "}");
    // A row with malformed JSON stops here and is not mistaken for an item without an id.
    QVERIFY(json.isObject());
    QCOMPARE(show(JSONFeed::Item(json.object()).id()), expected);
}

void tst_JsonFeedDocument::dates_data()
{
    QTest::addColumn<QString>("text");
    // The column type has to match the streamed values, hence the u suffix on the numbers.
    QTest::addColumn<uint>("expected");

    // 14:04 at five hours behind UTC is 19:04 UTC, so this row and the "Z" row share 1265569440.
    QTest::newRow("offset") << "2010-02-07T14:04:00-05:00" << 1265569440u;
    QTest::newRow("Z") << "2010-02-07T19:04:00Z" << 1265569440u;
    // The fraction is cut off, not rounded: .999 does not carry over to the next second.
    QTest::newRow("fraction") << "2010-02-07T19:04:00.999Z" << 1265569440u;
    QTest::newRow("lower-case t and z") << "2010-02-07t19:04:00z" << 1265569440u;
    QTest::newRow("space for T") << "2010-02-07 19:04:00Z" << 1265569440u;
    // Noon is 12 * 3600 = 43200 seconds after midnight: 1265500800 + 43200 = 1265544000.
    QTest::newRow("date alone is noon UTC") << "2010-02-07" << 1265544000u;
    QTest::newRow("RFC 822 by mistake") << "Sun, 07 Feb 2010 19:04:00 GMT" << 1265569440u;
    // Text that cannot be read as a date gives 0, just like an absent date, so a caller cannot
    // tell the two apart.
    QTest::newRow("no date") << "soon" << 0u;
    QTest::newRow("empty") << "" << 0u;
}

void tst_JsonFeedDocument::dates()
{
    QFETCH(QString, text);
    QFETCH(uint, expected);

    // Both members get the same text, so publication and modification dates are held to the same
    // parsing rules.
    const JSONFeed::Item item(QJsonObject{{QStringLiteral("date_published"), text}, {QStringLiteral("date_modified"), text}});
    QCOMPARE(item.datePublished(), time_t(expected));
    QCOMPARE(item.dateModified(), time_t(expected));
}

void tst_JsonFeedDocument::baseUrl_data()
{
    QTest::addColumn<QString>("feedUrl");
    QTest::addColumn<QString>("sourceUrl");
    QTest::addColumn<QString>("expected");

    QTest::newRow("feed_url wins") << "https://a.example/feed.json" << "https://b.example/x.json" << "https://a.example/feed.json";
    QTest::newRow("relative feed_url resolves against the source")
        << "/feeds/f.json" << "https://b.example/old/x.json" << "https://b.example/feeds/f.json";
    QTest::newRow("no feed_url") << QString() << "https://b.example/x.json" << "https://b.example/x.json";
    QTest::newRow("neither") << QString() << QString() << "";
}

void tst_JsonFeedDocument::baseUrl()
{
    QFETCH(QString, feedUrl);
    QFETCH(QString, sourceUrl);
    QFETCH(QString, expected);

    QJsonObject object{{QStringLiteral("version"), QStringLiteral("https://jsonfeed.org/version/1.1")}};
    // A null string in the table means that the key is left out. Inserting it anyway would add a
    // feed_url with an empty value, which is another case.
    if (!feedUrl.isNull())
        object.insert(QStringLiteral("feed_url"), feedUrl);
    QCOMPARE(JSONFeed::Document(object, sourceUrl).baseUrl().toString(), expected);
}

void tst_JsonFeedDocument::duplicateKeys_data()
{
    // "json" is the input, "read" is what remains after the cut, and "repeated" lists one key for
    // each member cut out.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QStringList>("repeated");

    // The first of equal keys is read. Cut out before Qt reads the bytes, the later members
    // never reach Qt 5, which would leak an array or object among them (the sanitizer build sees
    // that).
    QTest::newRow("no repeats") << QByteArray(R"({"a":[1],"b":{"c":2}})") << QByteArray(R"({"a":[1],"b":{"c":2}})")
                                << QStringList{};
    QTest::newRow("last member repeats") << QByteArray(R"({"a":[1],"a":2})") << QByteArray(R"({"a":[1]})")
                                         << QStringList{QStringLiteral("a")};
    // White space is absent from the expected text because the test writes the parsed result out
    // again in compact form.
    QTest::newRow("middle member repeats, white space") << QByteArray("{ \"a\" : {\"x\":[1]} ,\n \"a\":3, \"b\":1 }")
                                                        << QByteArray(R"({"a":{"x":[1]},"b":1})")
                                                        << QStringList{QStringLiteral("a")};
    // Two members are cut, so the key is reported twice.
    QTest::newRow("three times") << QByteArray(R"({"a":[1],"a":[2],"a":[3]})") << QByteArray(R"({"a":[1]})")
                                 << QStringList{QStringLiteral("a"), QStringLiteral("a")};
    QTest::newRow("second items array would empty the feed")
        << QByteArray(R"({"items":[{"id":"1"}],"title":"t","items":[]})") << QByteArray(R"({"items":[{"id":"1"}],"title":"t"})")
        << QStringList{QStringLiteral("items")};
    // Keys are compared within one object. The "t" of the second item is the first in its own
    // object and stays.
    QTest::newRow("repeats in nested objects") << QByteArray(R"({"items":[{"t":[1],"t":"x"},{"t":{}}]})")
                                               << QByteArray(R"({"items":[{"t":[1]},{"t":{}}]})")
                                               << QStringList{QStringLiteral("t")};
    QTest::newRow("escaped key") << QByteArray(R"({"a":[1],"\u0061":2})") << QByteArray(R"({"a":[1]})")
                                 << QStringList{QStringLiteral("a")};
    // A string counts as a key by its position, not its text; equal strings in values and arrays
    // are left alone.
    QTest::newRow("key text in a value") << QByteArray(R"({"a":"a","b":["a","a"]})") << QByteArray(R"({"a":"a","b":["a","a"]})")
                                         << QStringList{};
    QTest::newRow("quote escaped in a key") << QByteArray("{\"\\\"\":[1],\"\\\"\":2}") << QByteArray("{\"\\\"\":[1]}")
                                            << QStringList{QStringLiteral("\"")};
    // The input ends before the value of "p". The finished part is still cut, and the unfinished
    // rest is kept unchanged.
    QTest::newRow("broken JSON is cut as far as it goes") << QByteArray(R"({"o":{"a":[1],"a":2},"p":)")
                                                          << QByteArray(R"({"o":{"a":[1]},"p":)")
                                                          << QStringList{QStringLiteral("a")};
}

void tst_JsonFeedDocument::duplicateKeys()
{
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, read);
    QFETCH(QStringList, repeated);

    const JSONFeed::FirstMembers first = JSONFeed::keepingFirstMembers(json);
    const QJsonDocument parsed = QJsonDocument::fromJson(first.bytes);
    // Qt writes keys in order; broken JSON is compared as cut.
    QCOMPARE(parsed.isNull() ? first.bytes : parsed.toJson(QJsonDocument::Compact), read);
    QStringList keys;
    for (const JSONFeed::RepeatedMember &member : first.repeated) {
        keys << member.key;
        // The offset refers to the original input, not the shortened bytes, and marks the opening
        // quote of the repeated key.
        QCOMPARE(json.at(member.offset), '"');
    }
    QCOMPARE(keys, repeated);
    // Without repeats the text must come back unchanged. The comparison above cannot show that for
    // parsable JSON, since it writes the JSON out again and drops white space.
    if (repeated.isEmpty())
        QCOMPARE(first.bytes.constData(), json.constData());
}

// Null means built without any JSON. An object made from an empty QJsonObject has no fields
// either, but is not null.
void tst_JsonFeedDocument::nullObjects()
{
    QVERIFY(JSONFeed::Author().isNull());
    QVERIFY(!JSONFeed::Author(QJsonObject()).isNull());
    QVERIFY(JSONFeed::Attachment().isNull());
    QVERIFY(!JSONFeed::Attachment(QJsonObject()).isNull());
    QVERIFY(JSONFeed::Item().isNull());
    QVERIFY(!JSONFeed::Item(QJsonObject()).isNull());
    QVERIFY(!JSONFeed::Document().isValid());
    // Accessors may be called on a document that is not valid; the list is simply empty.
    QVERIFY(JSONFeed::Document().items().isEmpty());
    // JSON that parses but has an array at the top is no more valid as a feed than the truncated
    // text in the next check.
    QVERIFY(!JSONFeed::Document::fromJson("[1]", QString()).isValid());
    QVERIFY(!JSONFeed::Document::fromJson("{", QString()).isValid());
    // A UTF-8 byte order mark and a space before the opening brace are tolerated.
    QVERIFY(JSONFeed::Document::fromJson("\xEF\xBB\xBF {\"version\":\"https://jsonfeed.org/version/1\"}", QString()).isValid());
}

void tst_JsonFeedDocument::visitors()
{
    JSONFeed::Document document = load(QStringLiteral("feed-1.1-every-field.json"));
    JSONFeed::Item item = document.items().value(0);
    Visits visits;
    // The cast hands over a base-class pointer, so the visit has to find the JSON Feed type by
    // itself.
    QVERIFY(visits.visit(static_cast<SpecificDocument *>(&document)));
    // The visitor receives the very object passed in and not a copy, which is why addresses are
    // compared.
    QCOMPARE(visits.document, &document);
    QVERIFY(visits.visit(static_cast<SpecificItem *>(&item)));
    QCOMPARE(visits.item, &item);

    // A visitor for other formats turns both down.
    DocumentVisitor documentVisitor;
    // Used without overrides, both visitors return false, and that tells a caller that the object
    // was not handled.
    SpecificItemVisitor itemVisitor;
    QVERIFY(!documentVisitor.visit(&document));
    QVERIFY(!itemVisitor.visit(&item));
}

void tst_JsonFeedDocument::dumps()
{
    // The members are deliberately few, because a field that is absent gets no line in the dump:
    // the author below has no url line.
    const JSONFeed::Document document = JSONFeed::Document::fromJson(R"({
        "version": "https://jsonfeed.org/version/1.1", "title": "T", "expired": true, "_x": "y", "later": 1,
        "hubs": [{"type": "WebSub", "url": "https://hub.example/"}],
        "authors": [{"name": "A", "avatar": "a.png"}],
        "items": [{"id": 1, "title": "I", "date_published": "2003-12-13T18:30:02Z", "tags": ["t"],
                   "attachments": [{"url": "e.mp3", "size_in_bytes": 10, "duration_in_seconds": 1.5}]}]
    })", QString());
    // The dump has its own order: "_x" and "later" precede "hubs" in the input but come after the
    // hub here. An extension is written as JSON, so "y" keeps its quotes. The date goes in through
    // dateTimeToString() to keep its format out of the expected text; 1071340202 is
    // 2003-12-13T18:30:02Z.
    QCOMPARE(document.debugInfo(), QStringLiteral(
        "### Document: ###################\n"
        "version: #https://jsonfeed.org/version/1.1#\n"
        "title: #T#\n"
        "expired: #true#\n"
        "hub: #WebSub https://hub.example/#\n"
        "_x: #\"y\"#\n"
        "later: #1#\n"
        "### Author: ###################\n"
        "name: #A#\n"
        "avatar: #a.png#\n"
        "### Author end ################\n"
        "### Item: ###################\n"
        "id: #1#\n"
        "title: #I#\n"
        "date_published: #%1#\n"
        "tag: #t#\n"
        "### Attachment: ###################\n"
        "url: #e.mp3#\n"
        "size_in_bytes: #10#\n"
        "duration_in_seconds: #1.5#\n"
        "### Attachment end ################\n"
        "### Item end ################\n"
        "### Document end ################\n").arg(dateTimeToString(1071340202)));
}

QTEST_GUILESS_MAIN(tst_JsonFeedDocument)
#include "tst_jsonfeeddocument.moc"
