/*
 * Parses small in-memory feeds and checks the ids of items that carry no guid or Atom id of their
 * own. Three builders wrap item markup in a minimal RSS 2.0, Atom or RSS 0.90 shell, and idsOf()
 * turns the finished bytes into a list of ids in item order. Items with text are compared with
 * pinned digests; items without text are compared with each other, so those rows state which items
 * share an id, not what it is. A last test pins one digest made from markup, which comparisons
 * inside a single process could not check.
 */
#include <Orvane/documentsource.h>
#include <Orvane/feed.h>
#include <Orvane/item.h>
#include <Orvane/parsercollection.h>

#include <QtTest>

using namespace Orvane;

namespace {

// The i-th id belongs to the i-th item of the parsed feed, and the tests rely on that to match ids
// with expectations by index. A fixture that does not parse aborts the whole program through
// qFatal(), because QVERIFY returns without a value and so cannot be used in a function that
// returns a list.
QStringList idsOf(const QByteArray &xml)
{
    const FeedPtr feed = Orvane::parse(DocumentSource(xml, QStringLiteral("http://example.org/feed")));
    if (!feed)
        qFatal("fixture did not parse: %d", int(parserCollection()->lastError()));
    QStringList ids;
    // Kept in a const local so that the range-for does not detach the shared list.
    const QList<ItemPtr> items = feed->items();
    for (const ItemPtr &item : items)
        ids.append(item->id());
    return ids;
}

// The content prefix is declared on the root, so a fixture can use content:encoded without
// declaring it again.
QByteArray rss2(const QByteArray &items)
{
    return "<rss version='2.0' xmlns:content='http://purl.org/rss/1.0/modules/content/'><channel>"
           "<title>c</title><link>http://example.org/</link><description>d</description>"
        + items + "</channel></rss>";
}

// The feed has a title, id and updated date of its own, so what an entry lacks is lacking in that
// entry alone. Entries inherit the default namespace from the root.
QByteArray atom(const QByteArray &entries)
{
    return "<feed xmlns='http://www.w3.org/2005/Atom'><title>f</title><id>urn:f</id>"
           "<updated>2006-02-09T23:59:45Z</updated>"
        + entries + "</feed>";
}

// In this format the items stand beside the channel, not inside it, so they are appended after its
// end tag. Unprefixed elements in the items fall into the 0.9 namespace declared on the root.
QByteArray rss090(const QByteArray &items)
{
    return "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' "
           "xmlns='http://my.netscape.com/rdf/simple/0.9/'>"
           "<channel><title>c</title><link>http://example.org/</link><description>d</description></channel>"
        + items + "</rdf:RDF>";
}

// The MD5 of zero bytes behind the "hash:" prefix. An item with this id was hashed from nothing,
// and all such items in a feed would collide.
const QString EmptyDigest = QStringLiteral("hash:d41d8cd98f00b204e9800998ecf8427e");

} // namespace

class tst_ItemIds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void idsOfItemsWithText_data();
    void idsOfItemsWithText();
    void itemsWithoutText_data();
    void itemsWithoutText();
    void markupDigestIsTheSameInEveryRun();
};

// Readers store these ids: an item with a title, description, link or content keeps the id it
// has always had. The expected ids were taken from the library before items without text got
// ids of their own.
void tst_ItemIds::idsOfItemsWithText_data()
{
    QTest::addColumn<QByteArray>("feed");
    QTest::addColumn<QStringList>("ids");

    // Each of the first four items has a single field, so a change in how one field enters the
    // digest shows up as one differing id. The fifth adds an enclosure to a title.
    QTest::newRow("rss2") << rss2("<item><title>Only a title</title></item>"
                                  "<item><description>Only a &lt;b&gt;description&lt;/b&gt;</description></item>"
                                  "<item><link>http://example.org/only-link</link></item>"
                                  "<item><content:encoded>&lt;p&gt;Only content&lt;/p&gt;</content:encoded></item>"
                                  "<item><title>Titled episode</title>"
                                  "<enclosure url='http://example.org/t.mp3' length='1' type='audio/mpeg'/></item>")
                          << QStringList{QStringLiteral("hash:86c41476ce33bb014e69402f9cfde065"),
                                         QStringLiteral("hash:f73af7a64f823a86b3e77e0d526d5dcd"),
                                         QStringLiteral("hash:c1d6572d7018a57b9b17f6aaf8c351ba"),
                                         QStringLiteral("hash:5be50d36b5e7cfd8785888193218c800"),
                                         QStringLiteral("hash:dc163fb0724cc99d0cd4e379c4af8ba7")};
    // The title, link and titled-episode ids equal those of the rss2 row, so the same text gives
    // the same id in both formats, even though this enclosure has no length or type. The second
    // and fourth ids differ from that row because their texts differ.
    QTest::newRow("atom") << atom("<entry><title>Only a title</title></entry>"
                                  "<entry><summary type='html'>Only a &lt;b&gt;summary&lt;/b&gt;</summary></entry>"
                                  "<entry><link href='http://example.org/only-link'/></entry>"
                                  "<entry><content type='xhtml'><div xmlns='http://www.w3.org/1999/xhtml'>Only "
                                  "<b>content</b></div></content></entry>"
                                  "<entry><title>Titled episode</title>"
                                  "<link rel='enclosure' href='http://example.org/t.mp3'/></entry>")
                          << QStringList{QStringLiteral("hash:86c41476ce33bb014e69402f9cfde065"),
                                         QStringLiteral("hash:6ad3ec65d657aa923010a0dd8138ac81"),
                                         QStringLiteral("hash:c1d6572d7018a57b9b17f6aaf8c351ba"),
                                         QStringLiteral("hash:ac68820bc6f57c4aa05a727d300ba1ae"),
                                         QStringLiteral("hash:dc163fb0724cc99d0cd4e379c4af8ba7")};
    // Title and link together give a third id, different from what either gives alone.
    QTest::newRow("rss 0.90") << rss090("<item><title>Only a title</title></item>"
                                        "<item><link>http://example.org/only-link</link></item>"
                                        "<item><title>Both</title><link>http://example.org/both</link></item>")
                              << QStringList{QStringLiteral("hash:86c41476ce33bb014e69402f9cfde065"),
                                             QStringLiteral("hash:c1d6572d7018a57b9b17f6aaf8c351ba"),
                                             QStringLiteral("hash:5639071462e5a6f654f40f3f01712a3a")};
}

void tst_ItemIds::idsOfItemsWithText()
{
    QFETCH(QByteArray, feed);
    QFETCH(QStringList, ids);
    // Comparing whole lists also catches an item that is lost, added or out of order.
    QCOMPARE(idsOf(feed), ids);
}

// Items without any text: every one has an id of its own, none the digest of nothing, and the
// same item gets the same id wherever it stands in the feed.
void tst_ItemIds::itemsWithoutText_data()
{
    QTest::addColumn<QByteArray>("feed");
    // Per item, the index of the first item that is the same: those two share an id, all others differ.
    QTest::addColumn<QList<int>>("sameAs");

    // In {0, 1, 2, 0} the last item repeats the first. The third has both enclosures and must
    // differ from the first although it begins with the same one, so all enclosures count, not
    // just the first.
    QTest::newRow("rss2 enclosures only")
        << rss2("<item><enclosure url='http://example.org/1.mp3' length='1' type='audio/mpeg'/></item>"
                "<item><enclosure url='http://example.org/2.mp3' length='1' type='audio/mpeg'/></item>"
                "<item><enclosure url='http://example.org/1.mp3' length='1' type='audio/mpeg'/>"
                "<enclosure url='http://example.org/2.mp3' length='1' type='audio/mpeg'/></item>"
                "<item><enclosure url='http://example.org/1.mp3' length='1' type='audio/mpeg'/></item>")
        << QList<int>{0, 1, 2, 0};
    // The second and third items have the same date, and the empty title element alone must set
    // them apart. The bare item at index 4 has nothing to hash, yet still needs an id that is not
    // EmptyDigest.
    QTest::newRow("rss2 markup only")
        << rss2("<item><pubDate>Thu, 09 Feb 2006 23:59:45 GMT</pubDate></item>"
                "<item><pubDate>Fri, 10 Feb 2006 23:59:45 GMT</pubDate></item>"
                "<item><title/><pubDate>Fri, 10 Feb 2006 23:59:45 GMT</pubDate></item>"
                "<item><pubDate>Thu, 09 Feb 2006 23:59:45 GMT</pubDate></item>"
                "<item/>")
        << QList<int>{0, 1, 2, 0, 4};
    // Dates and lengths differ but the enclosure URL is the same, and both items must share one
    // id: once there is an enclosure, neither the date nor the length may enter the digest.
    QTest::newRow("rss2 enclosure wins over markup")
        << rss2("<item><pubDate>Thu, 09 Feb 2006 23:59:45 GMT</pubDate>"
                "<enclosure url='http://example.org/1.mp3' length='1' type='audio/mpeg'/></item>"
                "<item><pubDate>Fri, 10 Feb 2006 23:59:45 GMT</pubDate>"
                "<enclosure url='http://example.org/1.mp3' length='2' type='audio/mpeg'/></item>")
        << QList<int>{0, 0};
    // Mixes entries identified by an enclosure with entries identified by their markup. The two in
    // the middle differ just in the day of their updated date.
    QTest::newRow("atom")
        << atom("<entry><link rel='enclosure' href='http://example.org/1.mp3'/></entry>"
                "<entry><link rel='enclosure' href='http://example.org/2.mp3'/></entry>"
                "<entry><updated>2006-02-09T23:59:45Z</updated></entry>"
                "<entry><updated>2006-02-10T23:59:45Z</updated></entry>"
                "<entry><link rel='enclosure' href='http://example.org/1.mp3'/></entry>")
        << QList<int>{0, 1, 2, 3, 0};
    // The items hold at most an element from a foreign namespace. Its text counts: "a" and "b"
    // give different ids, and the second "a" shares the id of the first.
    QTest::newRow("rss 0.90, anonymous items")
        << rss090("<item/><item><foo xmlns='urn:x'>a</foo></item><item><foo xmlns='urn:x'>b</foo></item>"
                  "<item><foo xmlns='urn:x'>a</foo></item>")
        << QList<int>{0, 1, 2, 1};
}

void tst_ItemIds::itemsWithoutText()
{
    QFETCH(QByteArray, feed);
    QFETCH(QList<int>, sameAs);
    const QStringList ids = idsOf(feed);
    // Must come before the loop, which uses the index of an id to read sameAs.
    QCOMPARE(ids.size(), sameAs.size());
    for (int i = 0; i < ids.size(); ++i) {
        QVERIFY2(ids.at(i).startsWith(QLatin1String("hash:")), qPrintable(ids.at(i)));
        QVERIFY(ids.at(i) != EmptyDigest);
        // Compares two booleans for each pair: whether the ids are equal and whether they should
        // be. With {0, 1, 2, 0}, i=3 and j=0 expect true, while i=3 and j=1 expect false.
        for (int j = 0; j < i; ++j)
            QCOMPARE(ids.at(i) == ids.at(j), sameAs.at(i) == sameAs.at(j));
    }
    // A second parse of the same bytes must give the same ids. Both parses run in one process, so
    // this cannot notice a digest that depends on the hash seed.
    QCOMPARE(idsOf(feed), ids);
}

// Qt writes an element's attributes in hash order, which differs from one process to the next;
// an id made from markup must not, or a reader would see the item anew on every start. So the
// digest is pinned: attributes sorted, names with their namespaces, text as it is.
void tst_ItemIds::markupDigestIsTheSameInEveryRun()
{
    // The attributes stand in the order url, type, medium, which is not alphabetical, so the
    // pinned value depends on their being sorted. The media:title holds two spaces, so trimming or
    // dropping blank text would change the digest as well.
    const QByteArray feed = "<rss version='2.0' xmlns:media='http://search.yahoo.com/mrss/'><channel><title>c</title>"
                            "<link>http://example.org/</link><description>d</description><item>"
                            "<media:content url='http://example.org/v.mp4' type='video/mp4' medium='video'>"
                            "<media:title>  </media:title></media:content>"
                            "<pubDate>Thu, 09 Feb 2006 23:59:45 GMT</pubDate></item></channel></rss>";
    QCOMPARE(idsOf(feed), QStringList{QStringLiteral("hash:0c5a54d0e3d6614e427933a563773bd7")});
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_ItemIds)
#include "tst_itemids.moc"
