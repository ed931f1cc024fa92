// RSS 1.0 and RSS 0.90 through Orvane::parse onto the feed model, and what stays alive.
#include <Orvane/category.h>
#include <Orvane/datetools.h>
#include <Orvane/documentsource.h>
#include <Orvane/documentvisitor.h>
#include <Orvane/enclosure.h>
#include <Orvane/feed.h>
#include <Orvane/image.h>
#include <Orvane/item.h>
#include <Orvane/parsercollection.h>
#include <Orvane/person.h>
#include <Orvane/rdf/document.h>
#include <Orvane/rdf/dublincore.h>
#include <Orvane/rdf/item.h>
#include <Orvane/specificdocument.h>
#include <Orvane/specificitem.h>
#include <Orvane/specificitemvisitor.h>

#include <QCryptographicHash>
#include <QtTest>

using namespace Orvane;

namespace {

// The rdf:Seq names item 2 before item 1 while the item elements stand the other way round, so the
// order of the parsed list shows which of the two is followed. The contributor sits between
// creators, and one creator is just "()", to exercise the author list. Texts are escaped once for
// XML: the title reaches the parser as "News & Notes", the description as "Daily <b>notes</b>".
const QByteArray rss10Feed =
    "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' xmlns='http://purl.org/rss/1.0/'"
    " xmlns:dc='http://purl.org/dc/elements/1.1/' xmlns:content='http://purl.org/rss/1.0/modules/content/'"
    " xmlns:slash='http://purl.org/rss/1.0/modules/slash/' xmlns:wfw='http://wellformedweb.org/CommentAPI/'>"
    "<channel rdf:about='http://n/'>"
    "<title>News &amp; Notes</title><link>http://n/</link>"
    "<description>Daily &lt;b&gt;notes&lt;/b&gt;</description>"
    "<dc:creator>Ann Author &lt;ann@n.example&gt;</dc:creator><dc:creator>()</dc:creator>"
    "<dc:contributor>bob@n.example (Bob)</dc:contributor><dc:creator>Cy</dc:creator>"
    "<dc:language>en</dc:language><dc:rights>CC BY</dc:rights>"
    "<image rdf:resource='http://n/logo.png'/>"
    "<items><rdf:Seq><rdf:li rdf:resource='http://n/2'/><rdf:li rdf:resource='http://n/1'/></rdf:Seq></items>"
    "</channel>"
    "<image rdf:about='http://n/logo.png'><title>Logo</title><link>http://n/</link><url>http://n/logo.png</url></image>"
    "<item rdf:about='http://n/1'><title>First</title><link>http://n/1</link>"
    "<description>One &amp; only</description><dc:date>2026-03-14T08:30:00Z</dc:date>"
    "<dc:language>de</dc:language></item>"
    "<item rdf:about='http://n/2'><title>Second</title><link>http://n/2</link>"
    "<content:encoded>&lt;p&gt;Body&lt;/p&gt;</content:encoded><dc:creator>Dee</dc:creator>"
    "<slash:comments>12</slash:comments><wfw:commentRss>http://n/2/comments.rss</wfw:commentRss>"
    "<wfw:comment>http://n/2/post</wfw:comment></item>"
    "</rdf:RDF>";

// No element carries rdf:about here, so the items have no URI of their own and their ids must be
// computed. The first and third items are identical on purpose: the id tests need a pair that must
// match and one, "Repair", that must differ.
const QByteArray rss090Feed =
    "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'"
    " xmlns='http://my.netscape.com/rdf/simple/0.9/'>"
    "<channel><title>Classic</title><link>http://c/</link><description>Old style</description></channel>"
    "<image><title>Badge</title><url>http://c/b.gif</url><link>http://c/</link></image>"
    "<item><title>Ride</title><link>http://c/ride</link></item>"
    "<item><title>Repair</title><link>http://c/repair</link></item>"
    "<item><title>Ride</title><link>http://c/ride</link></item>"
    "</rdf:RDF>";

// The fixed document URL matters to fixtures with relative links, since it is the base they are
// resolved against: a link "L" comes out on host n with the path /L. Changing it changes the ids
// expected for such items too.
FeedPtr parseFeed(const QByteArray &xml)
{
    return Orvane::parse(DocumentSource(xml, QStringLiteral("http://n/feed.rdf")));
}

// Rebuilds the id expected for an item without a URI: the MD5 of the UTF-8 text as 32 lowercase
// hex digits after "hash:". The caller joins the item's texts itself, with no separator, in the
// order title, description, link, content; a text the item lacks adds nothing.
QString hashId(const QString &texts)
{
    return QStringLiteral("hash:")
        + QString::fromLatin1(QCryptographicHash::hash(texts.toUtf8(), QCryptographicHash::Md5).toHex());
}

// The properties are pasted in as raw XML, so they must be well-formed and use just the rdf and
// slash prefixes declared here. The channel has neither an item list nor an image, which makes
// this the fixture for a feed without an image as well.
QByteArray itemFeed(const QByteArray &properties)
{
    return "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' xmlns='http://purl.org/rss/1.0/'"
           " xmlns:slash='http://purl.org/rss/1.0/modules/slash/'>"
           "<channel rdf:about='urn:c'/><item rdf:about='urn:i'>"
        + properties + "</item></rdf:RDF>";
}

// Overrides the RDF hook alone, so a recorded pointer shows that the visit was dispatched by the
// document's real type.
class RecordingDocumentVisitor : public DocumentVisitor
{
public:
    bool visitRDFDocument(RDF::Document *document) override
    {
        visited = document;
        return true;
    }
    // Not owned: it stays usable just as long as somebody else, in visitors() the feed, holds the
    // document. Null means that the hook was not called.
    RDF::Document *visited = nullptr;
};

// Copies the title out instead of keeping the item pointer, so the result can be read whatever
// happens to the visited item afterwards.
class RecordingItemVisitor : public SpecificItemVisitor
{
public:
    bool visitRDFItem(RDF::Item *item) override
    {
        title = item->originalTitle();
        return true;
    }
    QString title;
};

} // namespace

// Qt Test calls each private slot as a test of its own, so a slot must not rely on another having
// run. They share nothing but the constant fixtures above.
class tst_RdfMapping : public QObject
{
    Q_OBJECT

private slots:
    void rss10Dump();
    void rss090Dump();
    void rss090Ids();
    void rss090TextlessIds();
    void itemsWithoutAboutGetHashIds();
    // A slot whose name ends in _data is not a test: Qt Test runs it first to fill the table, then
    // runs the slot of the same name once per row.
    void commentsCount_data();
    void commentsCount();
    void alwaysEmpty();
    void formatHint();
    void visitors();
    void objectsOutliveTheFeed();
    void exampleFeeds_data();
    void exampleFeeds();
    void oneItemAloneKeepsTheGraph();
};

// Compares the whole dump, so an extra line, a lost one or a changed order fails just as a wrong
// value does.
void tst_RdfMapping::rss10Dump()
{
    const FeedPtr feed = parseFeed(rss10Feed);
    QVERIFY(feed);
    // The expected date text comes from the library's own parsing and formatting, so the dump is
    // checked for carrying the right moment, not for a particular way of writing it.
    const QString date = dateTimeToString(parseDate(QStringLiteral("2026-03-14T08:30:00Z"), ISODate));
    QVERIFY(!date.isEmpty());

    // Item 2 comes first, as in the rdf:Seq. Creators precede contributors, so Cy stands before
    // Bob although the XML has them the other way round, and "()" yields no person. The plain "&"
    // of the title is shown as "&amp;", while the description's markup is left as it is.
    // Properties that are absent get no line: item 2 has no dates, and its missing language is not
    // filled in from the channel's "en".
    const QString expected = QStringLiteral(
        "# Feed begin ######################\n"
        "title: #News &amp; Notes#\n"
        "link: #http://n/#\n"
        "description: #Daily <b>notes</b>#\n"
        "copyright: #CC BY#\n"
        "language: #en#\n"
        "# Person begin ####################\n"
        "name: #Ann Author#\n"
        "email: #ann@n.example#\n"
        "# Person end ######################\n"
        "# Person begin ####################\n"
        "name: #Cy#\n"
        "# Person end ######################\n"
        "# Person begin ####################\n"
        "name: #Bob#\n"
        "email: #bob@n.example#\n"
        "# Person end ######################\n"
        "# Image begin #####################\n"
        "url: #http://n/logo.png#\n"
        "title: #Logo#\n"
        "link: #http://n/#\n"
        "# Image end #######################\n"
        "# Item begin ######################\n"
        "id: #http://n/2#\n"
        "title: #Second#\n"
        "link: #http://n/2#\n"
        "content: #<p>Body</p>#\n"
        "# Person begin ####################\n"
        "name: #Dee#\n"
        "# Person end ######################\n"
        "commentsCount: #12#\n"
        "commentsFeed: #http://n/2/comments.rss#\n"
        "commentPostUri: #http://n/2/post#\n"
        "# Item end ########################\n"
        "# Item begin ######################\n"
        "id: #http://n/1#\n"
        "title: #First#\n"
        "link: #http://n/1#\n"
        "description: #One &amp; only#\n"
        "datePublished: #%1#\n"
        "dateUpdated: #%1#\n"
        "language: #de#\n"
        "# Item end ########################\n"
        "# Feed end ########################\n").arg(date);
    QCOMPARE(feed->debugInfo(), expected);

    // "()" is text but names nobody, so it is personFromString() that drops it.
    const RDF::DocumentPtr document = feed->specificDocument().staticCast<RDF::Document>();
    // Ann Author, "()" and Cy make three; Bob is a contributor and does not count. The cast above
    // is unchecked and holds because an RDF feed's specific document is an RDF::Document.
    QCOMPARE(document->dc().creators().count(), 3);
}

void tst_RdfMapping::rss090Dump()
{
    const FeedPtr feed = parseFeed(rss090Feed);
    QVERIFY(feed);
    // Items follow document order here, and the repeated "Ride" item is kept rather than merged.
    // Its id %1 therefore appears twice, and one argument fills both places. With no description
    // or content, the digest covers title and link alone: "Ride" followed directly by its link.
    // The channel's description appears, but there is no image block although the XML has an image
    // element.
    const QString expected = QStringLiteral(
        "# Feed begin ######################\n"
        "title: #Classic#\n"
        "link: #http://c/#\n"
        "description: #Old style#\n"
        "# Item begin ######################\n"
        "id: #%1#\n"
        "title: #Ride#\n"
        "link: #http://c/ride#\n"
        "# Item end ########################\n"
        "# Item begin ######################\n"
        "id: #%2#\n"
        "title: #Repair#\n"
        "link: #http://c/repair#\n"
        "# Item end ########################\n"
        "# Item begin ######################\n"
        "id: #%1#\n"
        "title: #Ride#\n"
        "link: #http://c/ride#\n"
        "# Item end ########################\n"
        "# Feed end ########################\n")
        .arg(hashId(QStringLiteral("Ridehttp://c/ride")), hashId(QStringLiteral("Repairhttp://c/repair")));
    QCOMPARE(feed->debugInfo(), expected);

    // The image and the text input are not linked from a 0.90 channel.
    QVERIFY(feed->image()->isNull());
}

void tst_RdfMapping::rss090Ids()
{
    // The temporary feed is released at the end of this statement; the items in the list stay
    // usable without it.
    const QList<ItemPtr> items = parseFeed(rss090Feed)->items();
    QCOMPARE(items.count(), 3);
    QCOMPARE(items.at(0)->id(), items.at(2)->id());
    QVERIFY(items.at(0)->id() != items.at(1)->id());
    // Checks the form of the id on its own: the prefix, then exactly 32 lowercase hex digits, with
    // nothing before or after.
    QVERIFY(QRegularExpression(QStringLiteral("^hash:[0-9a-f]{32}$")).match(items.at(1)->id()).hasMatch());
}

void tst_RdfMapping::rss090TextlessIds()
{
    // Items with no text are digested from their statements; the index the parser records for
    // each 0.90 item is left out, so equal items share an id wherever they stand.
    const FeedPtr feed = parseFeed(
        "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'"
        " xmlns='http://my.netscape.com/rdf/simple/0.9/' xmlns:dc='http://purl.org/dc/elements/1.1/'>"
        "<channel><title>Classic</title><link>http://c/</link></channel>"
        "<item><dc:subject>bikes</dc:subject></item><item><dc:subject>boats</dc:subject></item>"
        "<item><dc:subject>bikes</dc:subject></item></rdf:RDF>");
    // The three items carry a subject but no title, link, description or content, so there is no
    // text to digest.
    const QList<ItemPtr> items = feed->items();
    // Two of the items say the same thing, yet all three must be there: sharing an id does not
    // merge items.
    QCOMPARE(items.count(), 3);
    QCOMPARE(items.at(0)->id(), items.at(2)->id());
    QVERIFY(items.at(0)->id() != items.at(1)->id());
}

void tst_RdfMapping::itemsWithoutAboutGetHashIds()
{
    // An RSS 1.0 item without rdf:about is anonymous too; its id follows its texts.
    const FeedPtr feed = parseFeed(
        "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' xmlns='http://purl.org/rss/1.0/'"
        " xmlns:content='http://purl.org/rss/1.0/modules/content/'>"
        "<channel rdf:about='urn:c'/><item><title>T</title><description>D</description><link>L</link>"
        "<content:encoded>C</content:encoded></item></rdf:RDF>");
    // The channel has no item list at all, and the item must be found nevertheless.
    const QList<ItemPtr> items = feed->items();
    QCOMPARE(items.count(), 1);
    // The link takes part as the model hands it out, resolved against the document's URL.
    QCOMPARE(items.first()->link(), QStringLiteral("http://n/L"));
    // The digested text is "T", "D", the resolved link and "C" run together. Hashing the bare "L"
    // would give another id, so the same item fetched from a different base gets a different one.
    QCOMPARE(items.first()->id(), hashId(QStringLiteral("TDhttp://n/LC")));
}

void tst_RdfMapping::commentsCount_data()
{
    QTest::addColumn<QByteArray>("properties");
    QTest::addColumn<int>("count");

    // -1 stands for "no count known", which keeps it apart from a real count of 0 in the "zero"
    // row.
    QTest::newRow("absent") << QByteArray() << -1;
    QTest::newRow("not a number") << QByteArray("<slash:comments>many</slash:comments>") << -1;
    QTest::newRow("twelve") << QByteArray("<slash:comments>12</slash:comments>") << 12;
    QTest::newRow("zero") << QByteArray("<slash:comments>0</slash:comments>") << 0;
    // Here the property points to a resource instead of holding text, so there is no number to
    // read and the result is the same as for an absent one.
    QTest::newRow("given as a resource") << QByteArray("<slash:comments rdf:resource='urn:n'/>") << -1;
}

void tst_RdfMapping::commentsCount()
{
    QFETCH(QByteArray, properties);
    QFETCH(int, count);
    const QList<ItemPtr> items = parseFeed(itemFeed(properties))->items();
    QCOMPARE(items.count(), 1);
    QCOMPARE(items.first()->commentsCount(), count);
}

// Pins the properties that stay empty for this fixture, and how emptiness is handed out: empty
// lists, null strings, zero sizes, and objects that report isNull().
void tst_RdfMapping::alwaysEmpty()
{
    const FeedPtr feed = parseFeed(rss10Feed);
    QVERIFY(feed->categories().isEmpty());
    QVERIFY(feed->additionalElements().isEmpty());
    // The pointer itself must be set even though the icon is null, so callers may call its methods
    // without testing the pointer first.
    QVERIFY(feed->icon());
    QVERIFY(feed->icon()->isNull());
    const ImagePtr image = feed->image();
    QCOMPARE(image->width(), 0u);
    QCOMPARE(image->height(), 0u);
    QVERIFY(image->description().isNull());
    const QList<ItemPtr> items = feed->items();
    // Without this check an empty list would skip the loop and the test would pass without having
    // looked at an item.
    QVERIFY(!items.isEmpty());
    for (const ItemPtr &item : items) {
        QVERIFY(item->categories().isEmpty());
        QVERIFY(item->enclosures().isEmpty());
        QVERIFY(item->additionalElements().isEmpty());
        QVERIFY(item->commentsLink().isNull());
        // Holds for both items: item 1 shows its one dc:date as both dates, and item 2, which has
        // no date, must still give two equal values.
        QCOMPARE(item->dateUpdated(), item->datePublished());
    }

    // This channel names no image. As with the icon, the result must be a valid pointer to a null
    // image, not a null pointer.
    const FeedPtr withoutImage = parseFeed(itemFeed(QByteArray()));
    QVERIFY(withoutImage->image());
    QVERIFY(withoutImage->image()->isNull());
}

// Passes the format name as the second argument together with an empty document URL; the absolute
// links in the fixture need no base.
void tst_RdfMapping::formatHint()
{
    QVERIFY(Orvane::parse(DocumentSource(rss10Feed, QString()), QStringLiteral("rdf")));
    // The error is read from the shared parser collection, so it has to be checked before another
    // parse takes place.
    QCOMPARE(parserCollection()->lastError(), NoError);
}

void tst_RdfMapping::visitors()
{
    // The feed must stay in scope for the whole test, because the document visitor keeps a bare
    // pointer into it.
    const FeedPtr feed = parseFeed(rss10Feed);
    RecordingDocumentVisitor documentVisitor;
    QVERIFY(documentVisitor.visit(feed->specificDocument().data()));
    QVERIFY(documentVisitor.visited);
    QCOMPARE(documentVisitor.visited->link(), QStringLiteral("http://n/"));

    RecordingItemVisitor itemVisitor;
    // Held in a named pointer so that the item lives through the visit, which is given just the
    // raw pointer.
    const SpecificItemPtr specific = feed->items().first()->specificItem();
    QVERIFY(itemVisitor.visit(specific.data()));
    // The first item of the model is the first of the rdf:Seq, hence "Second".
    QCOMPARE(itemVisitor.title, QStringLiteral("Second"));
}

// Collects one object of each kind from a feed, lets the feed go, and then reads through what is
// left. Anything that merely pointed back into the feed would be dangling by then.
void tst_RdfMapping::objectsOutliveTheFeed()
{
    QList<ItemPtr> items;
    ImagePtr image;
    QList<PersonPtr> authors;
    SpecificItemPtr specificItem;
    SpecificDocumentPtr document;
    QString feedDump;
    {
        // The block ends the life of this pointer; what is assigned to the outer variables is all
        // that remains of the feed.
        const FeedPtr feed = parseFeed(rss10Feed);
        feedDump = feed->debugInfo();
        items = feed->items();
        image = feed->image();
        authors = feed->authors();
        specificItem = items.last()->specificItem();
        document = feed->specificDocument();
    }

    QCOMPARE(items.count(), 2);
    QCOMPARE(items.first()->title(), QStringLiteral("Second"));
    QCOMPARE(items.last()->description(), QStringLiteral("One &amp; only"));
    QCOMPARE(items.first()->authors().count(), 1);
    QCOMPARE(items.first()->commentsFeed(), QStringLiteral("http://n/2/comments.rss"));
    QCOMPARE(image->url(), QStringLiteral("http://n/logo.png"));
    QCOMPARE(authors.count(), 3);
    QCOMPARE(authors.first()->name(), QStringLiteral("Ann Author"));
    // The document has to reach its items too, so their titles must still appear in its dump.
    QVERIFY(document->debugInfo().contains(QLatin1String("title: #First#")));
    RecordingItemVisitor visitor;
    // This came from the last item, which is "First" in rdf:Seq order.
    QVERIFY(visitor.visit(specificItem.data()));
    QCOMPARE(visitor.title, QStringLiteral("First"));
    // The item is dumped now and compared with the feed's dump taken earlier, so losing any
    // property along with the feed would show up as differing text.
    QVERIFY(feedDump.contains(items.first()->debugInfo()));
}

// Stricter than objectsOutliveTheFeed(), where the items, the document and other objects are held
// together and could keep the data alive for one another. Here one item and the image are left,
// and in the end the item alone.
void tst_RdfMapping::oneItemAloneKeepsTheGraph()
{
    ItemPtr item;
    ImagePtr image;
    {
        const FeedPtr feed = parseFeed(rss10Feed);
        item = feed->items().last();
        image = feed->image();
    }
    QCOMPARE(item->id(), QStringLiteral("http://n/1"));
    QCOMPARE(item->title(), QStringLiteral("First"));
    QCOMPARE(item->language(), QStringLiteral("de"));
    QVERIFY(item->datePublished() != 0);
    QCOMPARE(image->title(), QStringLiteral("Logo"));
    // Drops the last other holder, so the link read next can come from nothing but what the item
    // itself keeps alive.
    image.reset();
    QCOMPARE(item->link(), QStringLiteral("http://n/1"));
}

void tst_RdfMapping::exampleFeeds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("titles");

    // Titles are listed in the order in which the feed must deliver them.
    QTest::newRow("RSS 1.0") << QStringLiteral("news-rss10.xml")
                             << QStringList{"Spring timetable for the island ferry", "Lighthouse reopens to visitors",
                                            "Fish market moves indoors for the winter"};
    QTest::newRow("RSS 0.90") << QStringLiteral("classic-rss090.xml")
                              << QStringList{"Sunday ride to the reservoir", "Workshop night: truing wheels",
                                             "Annual general meeting moved to March"};
}

void tst_RdfMapping::exampleFeeds()
{
    QFETCH(QString, file);
    QFETCH(QStringList, titles);

    // QFINDTESTDATA looks the path up relative to this source file among other places, so the test
    // does not depend on the working directory. It gives an empty name for a missing file, and
    // open() then fails.
    QFile input(QFINDTESTDATA(QStringLiteral("../../examples/") + file));
    QVERIFY(input.open(QIODevice::ReadOnly));
    const FeedPtr feed = Orvane::parse(DocumentSource(input.readAll(), file));
    QVERIFY(feed);
    QStringList got;
    const QList<ItemPtr> items = feed->items();
    for (const ItemPtr &item : items)
        got.append(item->title());
    // Comparing whole lists checks number, order and text of the titles at once.
    QCOMPARE(got, titles);
}

// Supplies a main() with a QCoreApplication and no GUI. The moc file is included after it because
// a Q_OBJECT class defined in a .cpp file needs its generated code in the same file.
QTEST_GUILESS_MAIN(tst_RdfMapping)
#include "tst_rdfmapping.moc"
