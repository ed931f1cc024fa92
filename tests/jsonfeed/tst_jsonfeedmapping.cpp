/*
 * Parses JSON Feed documents, from fixture files or built inline, and compares what the
 * format-neutral Feed and Item accessors return with expected text. Fixture tests are tables of
 * file, accessor name and expected string: the name picks a lambda from a hash, and the lambda
 * flattens the value to a string, so lists, images and numbers all fit one column. Inline tests
 * cover URL resolution, text escaping, number limits, generated ids and the debug dump. Parsing
 * goes through one helper that ends the process on failure, so the tests use its result without
 * checking it.
 */
#include "jsonfeedtestutil.h"

#include <Orvane/category.h>
#include <Orvane/datetools.h>
#include <Orvane/documentsource.h>
#include <Orvane/enclosure.h>
#include <Orvane/feed.h>
#include <Orvane/image.h>
#include <Orvane/item.h>
#include <Orvane/jsonfeed/document.h>
#include <Orvane/jsonfeed/item.h>
#include <Orvane/parsercollection.h>
#include <Orvane/person.h>
#include <Orvane/specificdocument.h>
#include <Orvane/specificitemvisitor.h>

#include <QtTest>

#include <functional>

using namespace Orvane;
using JsonFeedTest::joined;
using JsonFeedTest::show;

namespace {


// Hands back a feed that is not null: a document that fails to parse ends the whole test run
// through qFatal, with the parser collection's last error code in the message. Callers therefore
// dereference the result directly. The URL travels with the bytes because relative links may be
// resolved against it.
FeedPtr parseBytes(const QByteArray &bytes, const QString &url)
{
    const FeedPtr feed = Orvane::parse(DocumentSource(bytes, url));
    if (!feed)
        qFatal("fixture did not parse: %d", int(parserCollection()->lastError()));
    return feed;
}

// The source URL is derived from the fixture's name, so the same file gets the same base URL in
// each test, and the expected absolute links in the tables depend on it.
FeedPtr load(const QString &file)
{
    return parseBytes(JsonFeedTest::fixture(file), JsonFeedTest::sourceUrlOf(file));
}

// One item of an inline feed: the object's members are written as given.
ItemPtr inlineItem(const QByteArray &itemMembers, const QByteArray &feedMembers = QByteArray(),
                   const QString &url = QStringLiteral("https://example.org/feed.json"))
{
    // The comma after the feed members is added only when there are some, since a stray one would
    // make the JSON invalid. With "id":"1" and no feed members the text ends in
    // 1.1","items":[{"id":"1"}]}. Callers must pass complete members without a leading or trailing
    // comma.
    const QByteArray json = R"({"version":"https://jsonfeed.org/version/1.1",)" + feedMembers
                            + (feedMembers.isEmpty() ? "" : ",") + R"("items":[{)" + itemMembers + "}]}";
    // The temporary feed is gone once this returns, so the item has to live on without the caller
    // holding its feed. For an empty item list value(0) gives a null pointer rather than
    // asserting.
    return parseBytes(json, url)->items().value(0);
}

// One person is "name,uri,email", and several are separated by a bar in list order, so the
// comparison also checks order. A missing part shows as <null>, as in "Ines Varga,<null>,<null>";
// an empty list gives an empty string.
QString personsText(const QList<PersonPtr> &persons)
{
    QStringList parts;
    for (const PersonPtr &p : persons)
        parts << show(p->name()) + QLatin1Char(',') + show(p->uri()) + QLatin1Char(',') + show(p->email());
    return joined(parts);
}

// A missing image is an object whose isNull() is true, not a null pointer, so it is asked before
// its fields are read. It gives the bare word null, distinct from the <null> of a single missing
// string. Otherwise the order is url, title, link, description, width, height, with 0 for a size
// not given.
QString imageText(const ImagePtr &image)
{
    return image->isNull() ? QStringLiteral("null")
                           : QStringList{show(image->url()), show(image->title()), show(image->link()),
                                         show(image->description()), QString::number(image->width()),
                                         QString::number(image->height())}.join(QLatin1Char(','));
}

// Five parts for each enclosure: url, title, type, length in bytes, duration in seconds. The
// numbers are printed as they are, so an unknown length or duration appears as 0 and can't be told
// from a real zero.
QString enclosuresText(const QList<EnclosurePtr> &enclosures)
{
    QStringList parts;
    for (const EnclosurePtr &e : enclosures)
        parts << QStringList{show(e->url()), show(e->title()), show(e->type()), QString::number(e->length()),
                             QString::number(e->duration())}.join(QLatin1Char(','));
    return joined(parts);
}

// Three parts for each category: term, scheme, label. A plain JSON Feed tag fills only the first,
// so the tag moon becomes "moon,<null>,<null>".
QString categoriesText(const QList<CategoryPtr> &categories)
{
    QStringList parts;
    for (const CategoryPtr &c : categories)
        parts << show(c->term()) + QLatin1Char(',') + show(c->scheme()) + QLatin1Char(',') + show(c->label());
    return joined(parts);
}

using FeedReader = std::function<QString(const Feed &)>;
using ItemReader = std::function<QString(const Item &)>;

// Maps the accessor names used in the data tables to functions that turn the result into text.
// Strings pass through show(), which keeps null and empty apart; QCOMPARE alone would not, because
// a null QString equals an empty one. Items and additional elements are reduced to their count.
const QHash<QString, FeedReader> &feedReaders()
{
    // Built on the first call and shared by later ones. The lambdas capture nothing and take the
    // feed as an argument, so the table holds no reference to a feed that has gone.
    static const QHash<QString, FeedReader> readers = {
        {QStringLiteral("title"), [](const Feed &f) { return show(f.title()); }},
        {QStringLiteral("link"), [](const Feed &f) { return show(f.link()); }},
        {QStringLiteral("description"), [](const Feed &f) { return show(f.description()); }},
        {QStringLiteral("language"), [](const Feed &f) { return show(f.language()); }},
        {QStringLiteral("copyright"), [](const Feed &f) { return show(f.copyright()); }},
        {QStringLiteral("image"), [](const Feed &f) { return imageText(f.image()); }},
        {QStringLiteral("icon"), [](const Feed &f) { return imageText(f.icon()); }},
        {QStringLiteral("authors"), [](const Feed &f) { return personsText(f.authors()); }},
        {QStringLiteral("categories"), [](const Feed &f) { return categoriesText(f.categories()); }},
        {QStringLiteral("items"), [](const Feed &f) { return QString::number(f.items().size()); }},
        {QStringLiteral("additionalElements"), [](const Feed &f) { return QString::number(f.additionalElements().size()); }},
    };
    return readers;
}

// The item counterpart of feedReaders(). Dates are printed as plain integers in seconds since the
// Unix epoch, so the expected values don't depend on time zone or locale. A new accessor needs an
// entry here before a data row can name it.
const QHash<QString, ItemReader> &itemReaders()
{
    static const QHash<QString, ItemReader> readers = {
        {QStringLiteral("id"), [](const Item &i) { return show(i.id()); }},
        {QStringLiteral("title"), [](const Item &i) { return show(i.title()); }},
        {QStringLiteral("link"), [](const Item &i) { return show(i.link()); }},
        {QStringLiteral("description"), [](const Item &i) { return show(i.description()); }},
        {QStringLiteral("content"), [](const Item &i) { return show(i.content()); }},
        {QStringLiteral("datePublished"), [](const Item &i) { return QString::number(i.datePublished()); }},
        {QStringLiteral("dateUpdated"), [](const Item &i) { return QString::number(i.dateUpdated()); }},
        {QStringLiteral("authors"), [](const Item &i) { return personsText(i.authors()); }},
        {QStringLiteral("language"), [](const Item &i) { return show(i.language()); }},
        {QStringLiteral("enclosures"), [](const Item &i) { return enclosuresText(i.enclosures()); }},
        {QStringLiteral("categories"), [](const Item &i) { return categoriesText(i.categories()); }},
        {QStringLiteral("commentsCount"), [](const Item &i) { return QString::number(i.commentsCount()); }},
        {QStringLiteral("commentsLink"), [](const Item &i) { return show(i.commentsLink()); }},
        {QStringLiteral("commentsFeed"), [](const Item &i) { return show(i.commentsFeed()); }},
        {QStringLiteral("commentPostUri"), [](const Item &i) { return show(i.commentPostUri()); }},
        {QStringLiteral("additionalElements"), [](const Item &i) { return QString::number(i.additionalElements().size()); }},
    };
    return readers;
}

// Reaches the JSON Feed object behind a generic item by double dispatch, without a cast. The id is
// copied out, so it stays readable after the visited item is gone.
struct ItemOf : SpecificItemVisitor
{
    QString id;
    bool visitJSONFeedItem(JSONFeed::Item *item) override { id = item->id(); return true; }
};

} // namespace

// Qt Test runs the private slots as test functions. A slot with the _data suffix is not a test
// itself: it fills the table for the slot of the same name, which then runs once per row. Rename
// such a pair together, or the test loses its rows.
class tst_JsonFeedMapping : public QObject
{
    Q_OBJECT

private slots:
    void feedAccessors_data();
    void feedAccessors();
    void itemAccessors_data();
    void itemAccessors();
    void relativeUrls_data();
    void relativeUrls();
    void texts_data();
    void texts();
    void enclosureNumbers_data();
    void enclosureNumbers();
    void hashIds();
    void specificObjects();
    void feedDump();
};

void tst_JsonFeedMapping::feedAccessors_data()
{
    // Columns have to exist before the first row is added, and their names must match the QFETCH
    // calls in feedAccessors().
    JsonFeedTest::addAccessorColumns();
    const auto row = JsonFeedTest::accessorRow;

    const char *v11 = "feed-1.1-every-field.json";
    // Plain text leaves the generic accessors as HTML: the ampersand is escaped here, while
    // specificObjects() reads the same title unescaped from the JSON Feed document.
    row(v11, "title", "Tide Tables &amp; Other Notes");
    row(v11, "link", "https://tides.example.org/");
    row(v11, "description", "Notes on tides,<br/>harbours and boats.");
    row(v11, "language", "en-GB");
    row(v11, "copyright", "<null>");
    // The format's large "icon" is expected from image() and its small "favicon" from icon(), so
    // the two names cross over. feedDump() shows the same mapping with i.png.
    row(v11, "image", "https://tides.example.org/images/icon-512.png,<null>,<null>,<null>,0,0");
    row(v11, "icon", "https://tides.example.org/favicon-64.png,<null>,<null>,<null>,0,0");
    row(v11, "authors", "Ines Varga,https://tides.example.org/about/ines,<null>|Tom Reyes,<null>,tom@tides.example.org");
    row(v11, "categories", "");
    row(v11, "items", "2");
    // The "_tides" extension object.
    row(v11, "additionalElements", "1");

    const char *v10 = "feed-1.0-every-field.json";
    row(v10, "title", "Workshop Log");
    row(v10, "link", "https://workshop.example.com/");
    row(v10, "description", "What happened at the bench.");
    row(v10, "language", "<null>");
    row(v10, "image", "https://workshop.example.com/icon.png,<null>,<null>,<null>,0,0");
    row(v10, "icon", "https://workshop.example.com/favicon.ico,<null>,<null>,<null>,0,0");
    // JSON Feed 1.0 defines a single author object where 1.1 has a list; both are read through
    // authors(), here as a list of one.
    row(v10, "authors", "Mara Holm,https://workshop.example.com/mara,<null>");
    row(v10, "items", "2");

    // Values of the wrong type are to read as if absent instead of failing the parse: text becomes
    // null, images become null objects, and the author list is empty. The items are still counted.
    const char *wrong = "wrong-types.json";
    for (const char *accessor : {"title", "link", "description", "language", "copyright"})
        row(wrong, accessor, "<null>");
    row(wrong, "image", "null");
    row(wrong, "icon", "null");
    row(wrong, "authors", "");
    row(wrong, "items", "3");
}

void tst_JsonFeedMapping::feedAccessors()
{
    QFETCH(QString, file);
    QFETCH(QString, accessor);
    QFETCH(QString, expected);

    // A misspelt accessor name fails here with a clear message. Without this check value() would
    // return an empty std::function, and calling that throws std::bad_function_call.
    QVERIFY(feedReaders().contains(accessor));
    QCOMPARE(feedReaders().value(accessor)(*load(file)), expected);
}

void tst_JsonFeedMapping::itemAccessors_data()
{
    // The item table has one column more than the feed table, the item's position in the feed,
    // counted from 0.
    JsonFeedTest::addItemAccessorColumns();
    const auto row = JsonFeedTest::itemAccessorRow;

    const char *v11 = "feed-1.1-every-field.json";
    row(v11, 0, "id", "https://tides.example.org/2026/12/spring-tides");
    row(v11, 0, "title", "Spring tides &lt;and&gt; neap tides");
    // Relative to feed_url, not to the mirror the bytes came from.
    row(v11, 0, "link", "https://tides.example.org/2026/12/spring-tides");
    row(v11, 0, "description", "Why the sea<br/>rises higher twice a month.");
    row(v11, 0, "content", "<p>The moon &amp; the sun line up.</p>");
    // Seconds since the epoch: 1797233400 is 2026-12-14 07:30 UTC.
    row(v11, 0, "datePublished", "1797233400");
    row(v11, 0, "dateUpdated", "1797328800");
    row(v11, 0, "authors", "Ines Varga,<null>,<null>");
    row(v11, 0, "language", "en-US");
    // Enclosures are compared as one string, so their order matters: the two audio files come
    // first and the picture last, with nothing but its URL. The second audio file has no duration
    // and therefore shows 0.
    row(v11, 0, "enclosures", "https://tides.example.org/audio/spring.mp3,Spoken version,audio/mpeg,8912345,3725|"
                              "https://tides.example.org/feeds/audio/spring.ogg,Spoken version,audio/ogg,7200000,0|"
                              "https://tides.example.org/images/spring.jpg,<null>,<null>,0,0");
    row(v11, 0, "categories", "moon,<null>,<null>|sea level,<null>,<null>");
    // Here -1 stands for an unknown number of comments, which keeps it apart from a known count of
    // 0.
    row(v11, 0, "commentsCount", "-1");
    for (const char *accessor : {"commentsLink", "commentsFeed", "commentPostUri"})
        row(v11, 0, accessor, "<null>");
    row(v11, 0, "additionalElements", "1");
    row(v11, 1, "id", "note-2");
    row(v11, 1, "title", "<null>");
    row(v11, 1, "link", "<null>");
    row(v11, 1, "description", "<null>");
    row(v11, 1, "content", "A short note: no title, no link.");
    row(v11, 1, "datePublished", "1797422400");
    // Both dates are equal because an item with only a publication date reports it as the update
    // date too; feedDump() shows this with an item that gives date_published alone.
    row(v11, 1, "dateUpdated", "1797422400");
    // An item without authors or language has the feed's.
    row(v11, 1, "authors", "Ines Varga,https://tides.example.org/about/ines,<null>|Tom Reyes,<null>,tom@tides.example.org");
    row(v11, 1, "language", "en-GB");
    row(v11, 1, "enclosures", "");
    row(v11, 1, "categories", "");

    const char *v10 = "feed-1.0-every-field.json";
    row(v10, 0, "id", "101");
    row(v10, 0, "title", "Sharpening");
    // Without feed_url, relative to where the bytes came from.
    row(v10, 0, "link", "https://workshop.example.com/log/101");
    row(v10, 0, "description", "Chisels");
    row(v10, 0, "content", "Line one<br/>Line two &lt; three");
    row(v10, 0, "datePublished", "1793610000");
    row(v10, 0, "dateUpdated", "1793696400");
    row(v10, 0, "authors", "Sam Ode,<null>,<null>");
    row(v10, 0, "language", "<null>");
    row(v10, 0, "enclosures", "https://workshop.example.com/log/101.pdf,Plan,application/pdf,2048,0|"
                              "https://workshop.example.com/101.jpg,<null>,<null>,0,0");
    row(v10, 0, "categories", "tools,<null>,<null>");
    row(v10, 1, "id", "102.5");
    row(v10, 1, "link", "https://elsewhere.example.net/story");
    row(v10, 1, "content", "<p>Linked elsewhere.</p>");
    row(v10, 1, "datePublished", "1793786400");
    row(v10, 1, "dateUpdated", "1793786400");
    row(v10, 1, "authors", "Mara Holm,https://workshop.example.com/mara,<null>");

    const char *wrong = "wrong-types.json";
    row(wrong, 0, "id", "true");
    for (const char *accessor : {"title", "link", "description", "content", "language"})
        row(wrong, 0, accessor, "<null>");
    row(wrong, 0, "datePublished", "0");
    row(wrong, 0, "dateUpdated", "0");
    // The one author object names nobody, and the feed has no authors.
    row(wrong, 0, "authors", "");
    row(wrong, 0, "categories", "ok,<null>,<null>");
    // The attachment without a URL is left out; a negative size and duration read as not given.
    row(wrong, 0, "enclosures", "https://example.org/a.bin,<null>,<null>,0,0");
    // The id is expected as compact JSON text, with its brackets and inner quotes, rather than
    // being dropped. The raw string spares escaping those quotes.
    row(wrong, 2, "id", R"([1,"two"])");
}

void tst_JsonFeedMapping::itemAccessors()
{
    QFETCH(QString, file);
    QFETCH(int, index);
    QFETCH(QString, accessor);
    QFETCH(QString, expected);

    // The feed returned by load() is a temporary that ends with this statement; the list's shared
    // pointers keep the items usable below.
    const QList<ItemPtr> items = load(file)->items();
    // Stops a row with a wrong index before items.at(), which must not be called out of range.
    QVERIFY(index < items.size());
    QVERIFY(itemReaders().contains(accessor));
    QCOMPARE(itemReaders().value(accessor)(*items.at(index)), expected);
}

// Each row sets the two things that can supply a base: the feed's own feed_url and the URL the
// bytes came from. The item's link is p/1 throughout, so the expected value reveals which base was
// used.
void tst_JsonFeedMapping::relativeUrls_data()
{
    QTest::addColumn<QByteArray>("feedMembers");
    QTest::addColumn<QString>("sourceUrl");
    QTest::addColumn<QString>("link");

    const QByteArray none;
    QTest::newRow("against the source") << none << "https://example.org/blog/feed.json" << "https://example.org/blog/p/1";
    QTest::newRow("against feed_url") << QByteArray(R"("feed_url":"https://cdn.example.net/x/feed.json")")
                                      << "https://example.org/blog/feed.json" << "https://cdn.example.net/x/p/1";
    QTest::newRow("against a relative feed_url") << QByteArray(R"("feed_url":"/feeds/main.json")")
                                                 << "https://example.org/blog/feed.json" << "https://example.org/feeds/p/1";
    QTest::newRow("no base at all stays as written") << none << QString() << "p/1";
    // A bare file name is itself relative and can't serve as a base, so the result is the same as
    // with no source URL.
    QTest::newRow("a file name as source stays as written") << none << "feed.json" << "p/1";
}

void tst_JsonFeedMapping::relativeUrls()
{
    QFETCH(QByteArray, feedMembers);
    QFETCH(QString, sourceUrl);
    QFETCH(QString, link);

    QCOMPARE(inlineItem(R"("id":"1","url":"p/1")", feedMembers, sourceUrl)->link(), link);
    // Absolute URLs are handed out exactly as written.
    const QString absolute = QStringLiteral("HTTPS://Example.org/a%20b");
    const QByteArray members = R"("id":"1","url":")" + absolute.toUtf8() + '"';
    QCOMPARE(inlineItem(members, feedMembers, sourceUrl)->link(), absolute);
}

void tst_JsonFeedMapping::texts_data()
{
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("content");

    // Covers trimming, escaping and line breaks together. The title loses its outer spaces and has
    // &, the apostrophes and < escaped. Inside the raw string \n is a JSON escape, so the parser
    // sees a real newline, and each one becomes <br/>: two in a row give two.
    QTest::newRow("plain texts escaped") << QByteArray(R"("title":" Tom & 'Jerry' <3 ","summary":"a < b\nc","content_text":"x & y\n\nz")")
                                         << "Tom &amp; &apos;Jerry&apos; &lt;3" << "a &lt; b<br/>c" << "x &amp; y<br/><br/>z";
    // content_html wins over content_text and is not escaped again; otherwise &amp; would turn
    // into &amp;amp;.
    QTest::newRow("HTML content as it is") << QByteArray(R"("content_html":"<b>bold</b> &amp;","content_text":"ignored")")
                                           << "<null>" << "<null>" << "<b>bold</b> &amp;";
    QTest::newRow("empty HTML gives way to text") << QByteArray(R"("content_html":"","content_text":"t")")
                                                  << "<null>" << "<null>" << "t";
    // A title or summary given as "" stays empty and does not become null, whereas content, which
    // is absent here, is null.
    QTest::newRow("empty strings") << QByteArray(R"("title":"","summary":"")") << "" << "" << "<null>";
}

void tst_JsonFeedMapping::texts()
{
    QFETCH(QByteArray, members);
    QFETCH(QString, title);
    QFETCH(QString, description);
    QFETCH(QString, content);

    const ItemPtr item = inlineItem(R"("id":"1",)" + members);
    // show() is needed on the actual side as well, since it writes null as <null>; the rows that
    // tell null from empty rely on it.
    QCOMPARE(show(item->title()), title);
    QCOMPARE(show(item->description()), description);
    QCOMPARE(show(item->content()), content);
}

void tst_JsonFeedMapping::enclosureNumbers_data()
{
    // The types streamed into a row must match its columns exactly, which is why the numbers below
    // are written as qint64(...) and with the u suffix.
    QTest::addColumn<QByteArray>("attachment");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<uint>("duration");

    QTest::newRow("whole numbers") << QByteArray(R"("size_in_bytes":1234,"duration_in_seconds":3725)") << qint64(1234) << 3725u;
    // Fractions are truncated, not rounded: 59.99 gives 59.
    QTest::newRow("fractions cut off") << QByteArray(R"("size_in_bytes":10.9,"duration_in_seconds":59.99)") << qint64(10) << 59u;
    // 3000000000 exceeds the 32-bit signed maximum of 2147483647, so a length passed through an
    // int on its way would fail here. The next row tests that maximum itself.
    QTest::newRow("larger than an int") << QByteArray(R"("size_in_bytes":3000000000)") << qint64(3000000000) << 0u;
    QTest::newRow("largest int") << QByteArray(R"("size_in_bytes":2147483647)") << qint64(2147483647) << 0u;
    // Values that don't fit are treated as not given, neither clamped nor wrapped: 1e20 is above
    // the qint64 maximum of about 9.22e18, and 1e12 in the next row is above the 32-bit unsigned
    // maximum of 4294967295. Both give 0.
    QTest::newRow("beyond 64 bits") << QByteArray(R"("size_in_bytes":1e20)") << qint64(0) << 0u;
    QTest::newRow("longer than an unsigned int") << QByteArray(R"("duration_in_seconds":1e12)") << qint64(0) << 0u;
    QTest::newRow("negative") << QByteArray(R"("size_in_bytes":-1,"duration_in_seconds":-60)") << qint64(0) << 0u;
    // Numbers in quotes are not converted, even when the text is a valid number.
    QTest::newRow("strings") << QByteArray(R"("size_in_bytes":"1234","duration_in_seconds":"60")") << qint64(0) << 0u;
}

void tst_JsonFeedMapping::enclosureNumbers()
{
    QFETCH(QByteArray, attachment);
    QFETCH(qint64, length);
    QFETCH(uint, duration);

    const ItemPtr item = inlineItem(R"("id":"1","attachments":[{"url":"a.mp3","mime_type":"audio/mpeg",)" + attachment + "}]");
    const EnclosurePtr enclosure = item->enclosures().value(0);
    // value(0) gives a null pointer if the attachment was dropped, so the pointer is checked
    // before isNull() is called through it.
    QVERIFY(enclosure);
    QVERIFY(!enclosure->isNull());
    QCOMPARE(enclosure->length(), length);
    QCOMPARE(enclosure->duration(), duration);
}

void tst_JsonFeedMapping::hashIds()
{
    // Without an id the item gets one from what it shows, like the other families' items.
    const ItemPtr a = inlineItem(R"("title":"Same","content_text":"body")");
    const ItemPtr b = inlineItem(R"("title":"Same","content_text":"body")");
    const ItemPtr c = inlineItem(R"("title":"Other","content_text":"body")");
    QVERIFY(a->id().startsWith(QLatin1String("hash:")));
    // The prefix hash: takes 5 characters and the digest text 32, so 37 in all.
    QCOMPARE(a->id().size(), 5 + 32);
    // The items come from separately parsed feeds, so equal ids show that the id depends on
    // content and not on object identity or parse order. A reader can thus recognise the same item
    // after fetching the feed again.
    QCOMPARE(a->id(), b->id());
    QVERIFY(a->id() != c->id());
    // An empty id counts as missing and is replaced by a generated one too.
    QVERIFY(inlineItem(R"("id":"")")->id().startsWith(QLatin1String("hash:")));

    // Items with no text at all are told apart by their attachments, else by all they hold.
    const QString audioA = inlineItem(R"("attachments":[{"url":"a.mp3"}])")->id();
    QCOMPARE(inlineItem(R"("attachments":[{"url":"a.mp3"}])")->id(), audioA);
    QVERIFY(inlineItem(R"("attachments":[{"url":"b.mp3"}])")->id() != audioA);
    // An item holding only an extension member still gets an id, and changing that member's value
    // from 1 to 2 changes the id.
    const QString bare = inlineItem(R"("_n":1)")->id();
    QVERIFY(bare.startsWith(QLatin1String("hash:")));
    QCOMPARE(inlineItem(R"("_n":1)")->id(), bare);
    QVERIFY(inlineItem(R"("_n":2)")->id() != bare);
}

void tst_JsonFeedMapping::specificObjects()
{
    FeedPtr feed = load(QStringLiteral("feed-1.1-every-field.json"));
    // dynamicCast gives a null pointer if the document belongs to another format, so the check
    // that follows also confirms which parser handled the bytes.
    const QSharedPointer<JSONFeed::Document> document = feed->specificDocument().dynamicCast<JSONFeed::Document>();
    QVERIFY(document);
    QCOMPARE(document->title(), QStringLiteral("Tide Tables & Other Notes"));

    const QList<ItemPtr> items = feed->items();
    // Drops the test's feed pointer before the items are used. The language check at the end is
    // the telling one: en-GB is inherited from the feed, so the item must still reach feed-level
    // data.
    feed.clear();
    // The items keep what they read alive.
    ItemOf visitor;
    QVERIFY(visitor.visit(items.value(1)->specificItem().data()));
    QCOMPARE(visitor.id, QStringLiteral("note-2"));
    QCOMPARE(items.value(1)->language(), QStringLiteral("en-GB"));
}

// Compares the complete dump, so field order and omissions count as well. Fields without a value
// leave no line: the image prints only its URL, with no zero width or height. The title appears
// escaped and the relative icon resolved, as the accessors return them.
void tst_JsonFeedMapping::feedDump()
{
    const FeedPtr feed = parseBytes(R"({"version":"https://jsonfeed.org/version/1","title":"T & U",
        "home_page_url":"https://example.org/","icon":"i.png",
        "items":[{"id":"1","title":"One","date_published":"2003-12-13T18:30:02Z"}]})",
                                    QStringLiteral("https://example.org/feed.json"));
    // A single arg() call replaces both %1 markers, because only date_published is given and the
    // update date repeats it. 1071340202 is 2003-12-13T18:30:02Z in epoch seconds; formatting it
    // with dateTimeToString() keeps the expected text in step with the library's own date format.
    QCOMPARE(feed->debugInfo(), QStringLiteral(
        "# Feed begin ######################\n"
        "title: #T &amp; U#\n"
        "link: #https://example.org/#\n"
        "# Image begin #####################\n"
        "url: #https://example.org/i.png#\n"
        "# Image end #######################\n"
        "# Item begin ######################\n"
        "id: #1#\n"
        "title: #One#\n"
        "datePublished: #%1#\n"
        "dateUpdated: #%1#\n"
        "# Item end ########################\n"
        "# Feed end ########################\n").arg(dateTimeToString(1071340202)));
}

// Runs the tests under QCoreApplication, so no display is needed. The moc output has to be
// included after the class because the Q_OBJECT class is defined in a source file, not in a
// header.
QTEST_GUILESS_MAIN(tst_JsonFeedMapping)
#include "tst_jsonfeedmapping.moc"
