/*
 * Feeds Atom XML through the library's general parse() call and checks the format-neutral objects
 * that come back: feed, items, persons, enclosures, images and their text dumps. Most tests build
 * a small document with AtomTest::feed(), run it through parseAtom() or firstItem(), and compare
 * getters with expected values. Slots ending in _data() fill a table, and Qt Test runs the slot of
 * the same name once per row. The test class holds no data of its own, so the tests do not depend
 * on each other's order. The last test reads whole example files from disk instead of inline
 * markup.
 */
#include <Orvane/atom/entry.h>
#include <Orvane/atom/feeddocument.h>
#include <Orvane/category.h>
#include <Orvane/datetools.h>
#include <Orvane/documentsource.h>
#include <Orvane/enclosure.h>
#include <Orvane/feed.h>
#include <Orvane/image.h>
#include <Orvane/item.h>
#include <Orvane/parsercollection.h>
#include <Orvane/person.h>
#include <Orvane/specificitemvisitor.h>

#include <QCryptographicHash>
#include <QtTest>

#include "atomtestutil.h"

using namespace Orvane;

namespace {

// Hands the text to the parser as UTF-8 bytes with a fixed source URL. On failure the error is
// logged and the null pointer is returned, so callers have to QVERIFY the result before they
// dereference it.
FeedPtr parseAtom(const QString &xml)
{
    const FeedPtr feed = parse(DocumentSource(xml.toUtf8(), QStringLiteral("http://example.org/feed")));
    if (!feed)
        qWarning() << "not parsed, error" << parserCollection()->lastError();
    return feed;
}

// Puts entryChildren inside one entry that follows feedChildren, so feed-level data such as
// authors can be set up for the entry to inherit. Both a failed parse and a feed without items
// give a null pointer; callers check for that once.
ItemPtr firstItem(const QString &entryChildren, const QString &feedChildren = QString(),
                  const QString &rootAttributes = QString())
{
    // The item keeps its document alive once the feed is gone.
    const FeedPtr feed = parseAtom(AtomTest::feed(feedChildren + QStringLiteral("<entry>%1</entry>").arg(entryChildren), rootAttributes));
    return feed && !feed->items().isEmpty() ? feed->items().first() : ItemPtr();
}

// Reduces persons to their names in list order, so that one QCOMPARE checks the count, the order
// and the names together.
QStringList names(const QList<PersonPtr> &persons)
{
    QStringList list;
    for (const PersonPtr &person : persons)
        list.append(person->name());
    return list;
}

// QFINDTESTDATA returns an empty string when it finds no such file. parseFile() then fails to open
// it and returns null, which the caller's QVERIFY reports.
QString examplePath(const char *name)
{
    return QFINDTESTDATA(QStringLiteral("../../examples/") + QLatin1String(name));
}

// Passes the raw bytes on without decoding them, and gives the file's own URL as the source URL.
// An unreadable file and a failed parse look the same to the caller: both are null.
FeedPtr parseFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FeedPtr();
    return parse(DocumentSource(file.readAll(), QUrl::fromLocalFile(path).toString()));
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in declaration order. A
// slot has to be declared here to run, and a _data slot has to carry the exact name of its test.
class tst_AtomMapping : public QObject
{
    Q_OBJECT

private slots:
    void alternateLink_data();
    void alternateLink();
    void itemDates_data();
    void itemDates();
    void itemId_data();
    void itemId();
    void authors();
    void enclosures();
    void comments_data();
    void comments();
    void imageAndIcon();
    void content_data();
    void content();
    void additionalElements();
    void language();
    void dumps();
    void objectsOutliveFeedAndSource();
    void specificItem();
    void exampleFeeds();
};

// Each row's markup is used at feed level and inside an entry. A null expected link stands for "no
// link at all".
void tst_AtomMapping::alternateLink_data()
{
    QTest::addColumn<QString>("links");
    QTest::addColumn<QString>("link");

    QTest::newRow("self, then no rel") << "<link rel='self' href='feed'/><link href='home'/>" << "http://example.org/home";
    QTest::newRow("explicit alternate") << "<link rel='related' href='x'/><link rel='alternate' href='y'/>" << "http://example.org/y";
    // The rel value is compared with case, so "Alternate" does not match and the result is null.
    QTest::newRow("capitalised rel") << "<link rel='Alternate' href='x'/>" << QString();
    QTest::newRow("none") << QString() << QString();
}

void tst_AtomMapping::alternateLink()
{
    QFETCH(QString, links);
    QFETCH(QString, link);

    const FeedPtr feed = parseAtom(AtomTest::feed(links + QStringLiteral("<entry>%1</entry>").arg(links),
                                                  QStringLiteral("xml:base='http://example.org/'")));
    QVERIFY(feed);
    QCOMPARE(feed->link(), link);
    // QCOMPARE treats a null and an empty QString as equal. This extra line is what tells an
    // absent link from an empty one.
    QCOMPARE(feed->link().isNull(), link.isNull());
    QCOMPARE(feed->items().first()->link(), link);
}

// Expected values are seconds since 1970 in UTC. In the first row the dates are one day apart:
// 1071340202 + 86400 = 1071426602.
void tst_AtomMapping::itemDates_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<qint64>("published");
    QTest::addColumn<qint64>("updated");

    QTest::newRow("both") << "<published>2003-12-13T18:30:02Z</published><updated>2003-12-14T18:30:02Z</updated>"
                          << qint64(1071340202) << qint64(1071426602);
    // When one of the two dates is missing, the other stands in for it, so this row and the next
    // expect the same number twice. With neither present both are 0.
    QTest::newRow("only updated") << "<updated>2003-12-13T18:30:02Z</updated>" << qint64(1071340202) << qint64(1071340202);
    QTest::newRow("only published") << "<published>2003-12-13T18:30:02Z</published>" << qint64(1071340202) << qint64(1071340202);
    QTest::newRow("neither") << QString() << qint64(0) << qint64(0);
}

void tst_AtomMapping::itemDates()
{
    QFETCH(QString, children);
    QFETCH(qint64, published);
    QFETCH(qint64, updated);

    const ItemPtr item = firstItem(children);
    QVERIFY(item);
    // The casts give both sides the same type, which QCOMPARE requires.
    QCOMPARE(qint64(item->datePublished()), published);
    QCOMPARE(qint64(item->dateUpdated()), updated);
}

// An entry with an id keeps it, trimmed. Otherwise the id is "hash:" followed by the hex MD5 of
// title, summary, link and content, joined in that order.
void tst_AtomMapping::itemId_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<QString>("id");

    const QString body = QStringLiteral("<title>T</title><summary>S</summary><link href='http://example.org/a'/><content>C</content>");
    const QString digest = QString::fromLatin1(QCryptographicHash::hash("TShttp://example.org/aC", QCryptographicHash::Md5).toHex());
    QTest::newRow("id") << body + "<id> urn:x </id>" << "urn:x";
    QTest::newRow("no id") << body << "hash:" + digest;
    // An id of spaces is empty after trimming and counts as missing, so it gets the same digest as
    // the row above.
    QTest::newRow("blank id") << body + "<id>  </id>" << "hash:" + digest;
    // Changing just the summary from S to S2 has to change the id, since the summary is part of
    // the hashed text.
    QTest::newRow("other summary")
        << "<title>T</title><summary>S2</summary><link href='http://example.org/a'/><content>C</content>"
        << "hash:" + QString::fromLatin1(QCryptographicHash::hash("TS2http://example.org/aC", QCryptographicHash::Md5).toHex());
}

void tst_AtomMapping::itemId()
{
    QFETCH(QString, children);
    QFETCH(QString, id);
    const ItemPtr item = firstItem(children);
    QVERIFY(item);
    QCOMPARE(item->id(), id);
}

// Checks how authors and contributors are merged into one list, and what an item takes over from
// its feed.
void tst_AtomMapping::authors()
{
    const FeedPtr feed = parseAtom(AtomTest::feed(QStringLiteral(
        "<author><name>A1</name><uri>/a1</uri><email>a1@example.org</email></author>"
        "<contributor><name>C1</name></contributor><author><name>A2</name></author>"
        "<entry><title>inherits</title></entry>"
        "<entry><author><name>Own</name></author><contributor><name>EC</name></contributor></entry>"),
        QStringLiteral("xml:base='http://example.org/'")));
    QVERIFY(feed);
    // The document order is A1, C1, A2, but contributors are placed after all authors.
    QCOMPARE(names(feed->authors()), (QStringList{"A1", "A2", "C1"}));
    const PersonPtr first = feed->authors().first();
    QVERIFY(!first->isNull());
    QCOMPARE(first->uri(), QStringLiteral("http://example.org/a1"));
    QCOMPARE(first->email(), QStringLiteral("a1@example.org"));
    // The last person is C1, which has no uri element. Its uri stays null even though an xml:base
    // is in scope.
    QVERIFY(feed->authors().last()->uri().isNull());

    const QList<ItemPtr> items = feed->items();
    // An entry without authors takes over the feed's authors but not its contributor C1. The
    // second entry has its own author, so nothing is inherited, and its contributor comes after
    // that author.
    QCOMPARE(names(items[0]->authors()), (QStringList{"A1", "A2"}));
    QCOMPARE(names(items[1]->authors()), (QStringList{"Own", "EC"}));
}

// The markup mixes five enclosure links with one alternate link. The alternate one becomes the
// item's link and is not counted as an enclosure.
void tst_AtomMapping::enclosures()
{
    const ItemPtr item = firstItem(QStringLiteral(
        "<link rel='enclosure' href='a.mp3' type='audio/mpeg' length='1000' title='Part A'/>"
        "<link rel='alternate' href='post'/>"
        "<link rel='enclosure' href='b.ogg' type='audio/ogg'/>"
        "<link rel='enclosure' href='c.mkv' length='2147483647'/><link rel='enclosure' href='d.mkv' length='4500000000'/>"
        "<link rel='enclosure' href='e.mkv' length='99999999999999999999'/>"),
        QString(), QStringLiteral("xml:base='http://example.org/'"));
    QVERIFY(item);
    QCOMPARE(item->link(), QStringLiteral("http://example.org/post"));
    const QList<EnclosurePtr> enclosures = item->enclosures();
    QCOMPARE(enclosures.size(), 5);
    QCOMPARE(enclosures[0]->url(), QStringLiteral("http://example.org/a.mp3"));
    QCOMPARE(enclosures[0]->type(), QStringLiteral("audio/mpeg"));
    QCOMPARE(enclosures[0]->length(), qint64(1000));
    QCOMPARE(enclosures[0]->title(), QStringLiteral("Part A"));
    QCOMPARE(enclosures[1]->url(), QStringLiteral("http://example.org/b.ogg"));
    // This link has no length attribute. The result is 0, the same value as for a length that
    // cannot be represented.
    QCOMPARE(enclosures[1]->length(), qint64(0));
    QVERIFY(enclosures[1]->title().isNull());
    // 2147483647 is the largest signed 32-bit value. The next enclosure goes past the unsigned
    // 32-bit range too, so lengths have to be held in 64 bits all the way through.
    QCOMPARE(enclosures[2]->length(), qint64(2147483647));
    QCOMPARE(enclosures[3]->length(), qint64(4500000000)); // a video over 4 GiB
    QCOMPARE(enclosures[4]->length(), qint64(0)); // too large even for 64 bits: absent, not wrapped
    for (const EnclosurePtr &enclosure : enclosures) {
        QVERIFY(!enclosure->isNull());
        // The markup gives no duration for these links, and an unknown duration reads as 0.
        QCOMPARE(enclosure->duration(), 0u);
    }
}

// The count -1 means "not stated" and differs from a stated 0. Text that is not a number is
// treated as not stated, while spaces around a number are accepted.
void tst_AtomMapping::comments_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<int>("count");

    QTest::newRow("number") << "<slash:comments> 12 </slash:comments>" << 12;
    QTest::newRow("zero") << "<slash:comments>0</slash:comments>" << 0;
    QTest::newRow("missing") << QString() << -1;
    QTest::newRow("word") << "<slash:comments>twelve</slash:comments>" << -1;
    // Without the slash prefix the element is in a different namespace, so its 12 is not taken as
    // a comment count.
    QTest::newRow("other namespace") << "<comments>12</comments>" << -1;
}

void tst_AtomMapping::comments()
{
    QFETCH(QString, children);
    QFETCH(int, count);

    // The two wfw elements are added to every row, so the links are checked whether or not a count
    // is present. The first address is relative and the second absolute.
    const ItemPtr item = firstItem(children + QStringLiteral(
        "<wfw:commentRss>comments.atom</wfw:commentRss><wfw:comment>http://example.org/post-comment</wfw:comment>"),
        QString(), QStringLiteral("xmlns:slash='http://purl.org/rss/1.0/modules/slash/' "
                                  "xmlns:wfw='http://wellformedweb.org/CommentAPI/' xml:base='http://example.org/'"));
    QVERIFY(item);
    QCOMPARE(item->commentsCount(), count);
    // Neither wfw element supplies a comments page link, so this getter stays null while the two
    // below are filled.
    QVERIFY(item->commentsLink().isNull());
    QCOMPARE(item->commentsFeed(), QStringLiteral("http://example.org/comments.atom")); // against the document's URL
    QCOMPARE(item->commentPostUri(), QStringLiteral("http://example.org/post-comment"));
}

// First checks a feed without logo and icon, then one with both given as relative addresses.
void tst_AtomMapping::imageAndIcon()
{
    FeedPtr feed = parseAtom(AtomTest::feed(QStringLiteral("<title>t</title>")));
    QVERIFY(feed);
    // An absent image is a valid pointer to an object whose isNull() is true, not a null pointer.
    // Code may therefore call methods on the result without testing the pointer first.
    QVERIFY(feed->image() && feed->image()->isNull());
    QVERIFY(feed->icon() && feed->icon()->isNull());

    feed = parseAtom(AtomTest::feed(QStringLiteral("<logo>logo.png</logo><icon>favicon.ico</icon>"),
                                    QStringLiteral("xml:base='http://example.org/'")));
    QVERIFY(feed);
    const ImagePtr image = feed->image();
    QVERIFY(!image->isNull());
    QCOMPARE(image->url(), QStringLiteral("http://example.org/logo.png"));
    // The logo element supplies just an address, so the other text fields are null and the sizes
    // are 0.
    QVERIFY(image->title().isNull());
    QVERIFY(image->link().isNull());
    QVERIFY(image->description().isNull());
    QCOMPARE(image->width(), 0u);
    QCOMPARE(image->height(), 0u);
    QCOMPARE(feed->icon()->url(), QStringLiteral("http://example.org/favicon.ico"));
}

// Expected content is HTML. Binary data and content that merely refers to another address have no
// such text and give null.
void tst_AtomMapping::content_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<QString>("content");

    QTest::newRow("none") << QString() << QString();
    QTest::newRow("binary") << "<content type='image/png'>iVBORw0KGgo=</content>" << QString();
    QTest::newRow("reference") << "<content src='http://example.org/x'/>" << QString();
    QTest::newRow("html") << "<content type='html'>&lt;p&gt;x&lt;/p&gt;</content>" << "<p>x</p>";
    // The XML parser turns the markup into "a < b". As plain text it is then escaped for use as
    // HTML, which gives "a &lt; b" again.
    QTest::newRow("text") << "<content>a &lt; b</content>" << "a &lt; b";
}

void tst_AtomMapping::content()
{
    QFETCH(QString, children);
    QFETCH(QString, content);
    const ItemPtr item = firstItem(children);
    QVERIFY(item);
    QCOMPARE(item->content(), content);
    // Separates null from empty, which the comparison above does not.
    QCOMPARE(item->content().isNull(), content.isNull());
}

// Elements that the mapping has no getter for are offered as raw DOM elements. The key is the
// namespace URI followed directly by the local name, with no separator.
void tst_AtomMapping::additionalElements()
{
    const QString media = QStringLiteral("http://search.yahoo.com/mrss/");
    const FeedPtr feed = parseAtom(AtomTest::feed(QStringLiteral(
        "<media:rating>adult</media:rating><summary>feed-level summary</summary>"
        "<entry><title>t</title><media:thumbnail url='1.jpg'/><media:thumbnail url='2.jpg'/><icon>i</icon></entry>"),
        QStringLiteral("xmlns:media='%1'").arg(media)));
    QVERIFY(feed);
    const QMultiMap<QString, QDomElement> feedExtras = feed->additionalElements();
    // The two are media:rating and the summary, which has no meaning at feed level. The entry and
    // what it contains are not counted.
    QCOMPARE(feedExtras.size(), 2);
    QCOMPARE(feedExtras.value(media + "rating").text(), QStringLiteral("adult"));
    QVERIFY(feedExtras.contains(QStringLiteral("http://www.w3.org/2005/Atomsummary")));

    const QMultiMap<QString, QDomElement> itemExtras = feed->items().first()->additionalElements();
    // Two thumbnails share one key, and the icon is not an entry element. The title has its own
    // getter and is left out.
    QCOMPARE(itemExtras.size(), 3);
    const QList<QDomElement> thumbnails = itemExtras.values(media + "thumbnail");
    QCOMPARE(thumbnails.size(), 2);
    QStringList urls;
    for (const QDomElement &thumbnail : thumbnails)
        urls.append(thumbnail.attribute(QStringLiteral("url")));
    // A QMultiMap returns values of one key with the latest inserted first. Sorting keeps the test
    // independent of that order.
    urls.sort();
    QCOMPARE(urls, (QStringList{"1.jpg", "2.jpg"}));
    QVERIFY(itemExtras.contains(QStringLiteral("http://www.w3.org/2005/Atomicon")));
}

// The first entry's own xml:lang overrides the root's "en", and the second entry inherits it.
void tst_AtomMapping::language()
{
    FeedPtr feed = parseAtom(AtomTest::feed(QStringLiteral("<entry xml:lang='de'/><entry/>"), QStringLiteral("xml:lang='en'")));
    QVERIFY(feed);
    QCOMPARE(feed->language(), QStringLiteral("en"));
    QCOMPARE(feed->items()[0]->language(), QStringLiteral("de"));
    QCOMPARE(feed->items()[1]->language(), QStringLiteral("en"));

    // Without xml:lang the language is absent, and so is its dump line.
    feed = parseAtom(AtomTest::feed(QStringLiteral("<entry/>")));
    QVERIFY(feed);
    QVERIFY(feed->language().isNull());
    QVERIFY(feed->items().first()->language().isNull());
    QVERIFY(!feed->debugInfo().contains(QLatin1String("language")));
}

// Compares the whole dump as one string, so the order of the blocks and the absence of lines for
// missing fields are checked as well. The person, for example, has a name line but none for uri or
// email.
void tst_AtomMapping::dumps()
{
    const FeedPtr feed = parseAtom(AtomTest::feed(QStringLiteral(
        "<title>News &amp; Notes</title><subtitle type='html'>&lt;b&gt;daily&lt;/b&gt;</subtitle>"
        "<rights>CC BY</rights><link href='/'/><logo>logo.png</logo>"
        "<author><name>Ann</name></author><category term='misc' scheme='urn:s'/>"
        "<entry><id>urn:1</id><title>One</title><link href='one'/><summary>Sum</summary>"
        "<content type='html'>&lt;p&gt;Body&lt;/p&gt;</content><updated>2003-12-13T18:30:02Z</updated>"
        "<link rel='enclosure' href='one.mp3' type='audio/mpeg' length='3'/>"
        "<slash:comments>5</slash:comments></entry>"),
        QStringLiteral("xml:base='http://example.org/' xml:lang='en' xmlns:slash='http://purl.org/rss/1.0/modules/slash/'")));
    QVERIFY(feed);
    // Formatted with the library's own function, so the expected text follows whatever form that
    // function gives the date.
    const QString date = dateTimeToString(1071340202);
    // The entry has just an updated date, which also serves as the published date; arg() fills
    // both places marked %1 with the same text. "Ann" appears twice because the entry inherits the
    // feed's author.
    const QString expected = QStringLiteral(
        "# Feed begin ######################\n"
        "title: #News &amp; Notes#\n"
        "link: #http://example.org/#\n"
        "description: #<b>daily</b>#\n"
        "copyright: #CC BY#\n"
        "language: #en#\n"
        "# Person begin ####################\n"
        "name: #Ann#\n"
        "# Person end ######################\n"
        "# Category begin ##################\n"
        "term: #misc#\n"
        "scheme: #urn:s#\n"
        "# Category end ####################\n"
        "# Image begin #####################\n"
        "url: #http://example.org/logo.png#\n"
        "# Image end #######################\n"
        "# Item begin ######################\n"
        "id: #urn:1#\n"
        "title: #One#\n"
        "link: #http://example.org/one#\n"
        "description: #Sum#\n"
        "content: #<p>Body</p>#\n"
        "datePublished: #%1#\n"
        "dateUpdated: #%1#\n"
        "language: #en#\n"
        "# Person begin ####################\n"
        "name: #Ann#\n"
        "# Person end ######################\n"
        "# Enclosure begin #################\n"
        "url: #http://example.org/one.mp3#\n"
        "type: #audio/mpeg#\n"
        "length: #3#\n"
        "# Enclosure end ###################\n"
        "commentsCount: #5#\n"
        "# Item end ########################\n"
        "# Feed end ########################\n").arg(date);
    QCOMPARE(feed->debugInfo(), expected);
}

// Takes objects of several kinds out of a feed, lets the feed and its source go out of scope, and
// then reads them. Each handle has to keep alive whatever it reads from.
void tst_AtomMapping::objectsOutliveFeedAndSource()
{
    QList<ItemPtr> items;
    EnclosurePtr enclosure;
    CategoryPtr category;
    PersonPtr author;
    ImagePtr image;
    SpecificItemPtr specificItem;
    SpecificDocumentPtr document;
    QMultiMap<QString, QDomElement> extras;
    {
        // The source has no URL, so the resolved addresses below come from xml:base alone.
        const DocumentSource source(AtomTest::feed(QStringLiteral(
            "<logo>l.png</logo><author><name>Ann</name></author><x:extra xmlns:x='urn:x'>e</x:extra>"
            "<entry><title>One</title><category term='c'/><content type='xhtml'>"
            "<div xmlns='http://www.w3.org/1999/xhtml'><a href='rel'>x</a></div></content>"
            "<link rel='enclosure' href='e.mp3'/></entry>"), QStringLiteral("xml:base='http://example.org/'")).toUtf8(), QString());
        FeedPtr feed = parse(source);
        QVERIFY(feed);
        items = feed->items();
        enclosure = items.first()->enclosures().first();
        category = items.first()->categories().first();
        author = feed->authors().first();
        image = feed->image();
        specificItem = items.first()->specificItem();
        document = feed->specificDocument();
        extras = feed->additionalElements();
    }
    QCOMPARE(items.first()->title(), QStringLiteral("One"));
    // The base is written into the markup, so the relative link "rel" inside the content can still
    // be resolved once it is apart from its document.
    QVERIFY(items.first()->content().contains(QLatin1String("xml:base=\"http://example.org/\"")));
    // The author belongs to the feed, so the item must have kept it after the feed object was
    // gone.
    QVERIFY(items.first()->debugInfo().contains(QLatin1String("Ann")));
    QCOMPARE(enclosure->url(), QStringLiteral("http://example.org/e.mp3"));
    QCOMPARE(category->term(), QStringLiteral("c"));
    QCOMPARE(author->name(), QStringLiteral("Ann"));
    QCOMPARE(image->url(), QStringLiteral("http://example.org/l.png"));
    QVERIFY(document->isValid());
    QVERIFY(document->debugInfo().contains(QLatin1String("### Entry: ")));
    QCOMPARE(extras.value(QStringLiteral("urn:xextra")).text(), QStringLiteral("e"));
    // Releases the document and the items, so that the last check does not depend on those two
    // handles.
    document.clear();
    items.clear();
    // The entry handed out alone still holds its document.
    QCOMPARE(static_cast<Atom::Entry *>(specificItem.data())->title(), QStringLiteral("One"));
}

// Checks that the item gives access to the underlying Atom entry and that a visitor can reach it.
void tst_AtomMapping::specificItem()
{
    class EntryVisitor : public SpecificItemVisitor
    {
    public:
        bool visitAtomEntry(Atom::Entry *item) override
        {
            authors = item->authors().size();
            return true;
        }
        // Starts at -1 so that a visitor that was not called can be told from an entry with no
        // authors.
        int authors = -1;
    };

    const ItemPtr item = firstItem(QStringLiteral("<title>x</title>"), QStringLiteral("<author><name>Ann</name></author>"));
    QVERIFY(item);
    // Held in a variable so that the first object is still alive when the second is made.
    // Otherwise both could get the same address and the comparison would mean nothing.
    const SpecificItemPtr first = item->specificItem();
    QVERIFY(first != item->specificItem()); // a fresh object on every call
    EntryVisitor visitor;
    QVERIFY(visitor.visit(first.data()));
    // The entry itself has no author. The one counted is Ann, taken over from the feed.
    QCOMPARE(visitor.authors, 1); // the copy keeps the feed's authors
}

// Reads two complete documents from the examples directory. The expected values repeat what those
// files contain, so editing an example means editing this test too.
void tst_AtomMapping::exampleFeeds()
{
    const FeedPtr blog = parseFile(examplePath("blog-atom.xml"));
    QVERIFY(blog);
    QCOMPARE(blog->title(), QStringLiteral("Field Notes on <em>Small</em> Software"));
    QVERIFY(blog->description().startsWith(QLatin1String("<div xmlns=\"http://www.w3.org/1999/xhtml\"")));
    QCOMPARE(blog->link(), QStringLiteral("https://notes.example.org/"));
    QCOMPARE(blog->language(), QStringLiteral("en-gb"));
    QCOMPARE(blog->icon()->url(), QStringLiteral("https://notes.example.org/favicon.png"));
    QCOMPARE(blog->image()->url(), QStringLiteral("https://notes.example.org/images/banner.png"));
    QCOMPARE(blog->authors().first()->uri(), QStringLiteral("https://notes.example.org/about/"));
    const QList<ItemPtr> posts = blog->items();
    QCOMPARE(posts.size(), 3);
    QCOMPARE(posts[0]->link(), QStringLiteral("https://notes.example.org/2026/12/changelog"));
    // Content with relative links carries the base it was written under, here one that is deeper
    // than the site's root.
    QVERIFY(posts[0]->content().contains(QLatin1String("xml:base=\"https://notes.example.org/2026/12/\"")));
    QCOMPARE(posts[0]->commentsCount(), 4);
    QCOMPARE(posts[1]->language(), QStringLiteral("sv"));
    QCOMPARE(posts[1]->enclosures().size(), 2);
    QCOMPARE(posts[1]->enclosures().first()->url(), QStringLiteral("https://notes.example.org/media/tester-talk.mp3"));
    QCOMPARE(posts[1]->enclosures().first()->length(), qint64(18734112));
    QCOMPARE(names(posts[1]->authors()), (QStringList{"Mara Lindqvist", "Jonas Berg"}));
    QCOMPARE(names(posts[2]->authors()), (QStringList{"Ines Duarte"}));

    // The second document is read through the same getters as the first, so callers need no
    // separate code path for it.
    const FeedPtr legacy = parseFile(examplePath("legacy-atom03.xml"));
    QVERIFY(legacy);
    QCOMPARE(legacy->title(), QStringLiteral("Harbour &amp; Hill Weather Log"));
    QCOMPARE(legacy->description(), QStringLiteral("Daily readings from a hillside station above the harbour."));
    QCOMPARE(legacy->copyright(), QStringLiteral("Readings may be reused with credit."));
    QCOMPARE(legacy->authors().first()->uri(), QStringLiteral("http://weather.example.net/about"));
    const QList<ItemPtr> readings = legacy->items();
    QCOMPARE(readings.size(), 2);
    // The two times are 4500 seconds, or 75 minutes, apart, so a mix-up of published and updated
    // would show.
    QCOMPARE(qint64(readings[0]->datePublished()), qint64(1086156000));
    QCOMPARE(qint64(readings[0]->dateUpdated()), qint64(1086160500));
    QCOMPARE(readings[0]->description(), QStringLiteral("Light rain overnight; 11 °C at dawn."));
    QVERIFY(readings[0]->content().contains(QLatin1String("0602-chart.png")));
    QCOMPARE(readings[0]->additionalElements().size(), 2); // created, dc:subject
    QCOMPARE(readings[1]->title(), QStringLiteral("Station <em>offline</em>"));
    QCOMPARE(readings[1]->content(), QStringLiteral("<p>The anemometer is being repaired.</p>"));
    // The cast is not checked at run time and relies on the file having been parsed as an Atom
    // feed. It is needed because the generator is read from the Atom document here, not from the
    // general feed.
    const auto *document = static_cast<Atom::FeedDocument *>(legacy->specificDocument().data());
    QCOMPARE(document->generator().uri(), QStringLiteral("http://weather.example.net/station-software/"));
}

// Supplies main() with a QCoreApplication, so no display is needed. The .moc include has to follow
// because a class with Q_OBJECT is defined in this .cpp file.
QTEST_GUILESS_MAIN(tst_AtomMapping)
#include "tst_atommapping.moc"
