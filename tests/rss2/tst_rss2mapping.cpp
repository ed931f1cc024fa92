/*
 * Checks how RSS 2.0 documents appear through the format-independent Feed and Item interfaces. The
 * helpers wrap XML fragments in the fixture's feed and send them through parse(), so each test
 * covers parser and mapping together. Complete dumps fix the layout and order of the output, while
 * tables cover fields with fallbacks or several spellings: link, comments, duration, dates and
 * authors. Further tests cover generated ids, additional elements, visitors and the example files.
 * Many checks separate a null value from an empty one, as the mapping uses null for "not given".
 */
#include "rss2fixture.h"

#include <Orvane/category.h>
#include <Orvane/documentsource.h>
#include <Orvane/documentvisitor.h>
#include <Orvane/enclosure.h>
#include <Orvane/feed.h>
#include <Orvane/image.h>
#include <Orvane/item.h>
#include <Orvane/parsercollection.h>
#include <Orvane/person.h>
#include <Orvane/rss2/document.h>
#include <Orvane/rss2/item.h>
#include <Orvane/specificdocument.h>
#include <Orvane/specificitemvisitor.h>

#include <QCryptographicHash>
#include <QtTest>

using namespace Orvane;

namespace {

// Aborts on a failed parse by way of qFatal, because QVERIFY returns without a value and can't be
// used in a function that has a result. Tests may therefore use the returned feed without checking
// it, and those that expect a failure call parse() themselves.
FeedPtr parseFeed(const QString &channelChildren)
{
    const FeedPtr feed = Orvane::parse(DocumentSource(Rss2Fixture::feed(channelChildren), QString()));
    if (!feed)
        qFatal("fixture did not parse: %d", int(parserCollection()->lastError()));
    return feed;
}

ItemPtr parseItem(const QString &itemChildren)
{
    return parseFeed(QStringLiteral("<link>https://example.org/</link><item>") + itemChildren
                     + QStringLiteral("</item>"))->items().value(0);
}

// Gives the digest as lower-case hex over the UTF-8 bytes. Expected ids must be built in the same
// way, since another encoding would change the digest of non-ASCII text.
QString md5(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

} // namespace

// Each slot that ends in _data fills the table for the slot named without that ending, so the two
// have to be renamed together.
class tst_Rss2Mapping : public QObject
{
    Q_OBJECT

private slots:
    void feedDump();
    void itemDumpWithHashId();
    void parseResults();
    void imageAndIcon();
    void feedFields();
    void link_data();
    void link();
    void hashIds();
    void commentsCount_data();
    void commentsCount();
    void commentsFeed_data();
    void commentsFeed();
    void duration_data();
    void duration();
    void dateUpdated_data();
    void dateUpdated();
    void authors_data();
    void authors();
    void additionalElements();
    void specificObjects();
    void exampleFeeds_data();
    void exampleFeeds();
};

// Fills nearly every mapped field at once and compares the complete text, so a moved line, a
// changed label or an additional field makes it fail.
void tst_Rss2Mapping::feedDump()
{
    const FeedPtr feed = parseFeed(
        "<title>Podcast</title><link>https://pod.example.org/</link><description>Talk &amp; more</description>"
        "<language>en</language><dc:rights>CC</dc:rights><managingEditor>ed@example.org (Ed)</managingEditor>"
        "<category domain='itunes'>Tech</category>"
        "<image><url>https://pod.example.org/logo.png</url><title>Logo</title>"
        "<link>https://pod.example.org/</link></image>"
        "<item><title>Episode 1</title><link>ep/1</link><description>First</description>"
        "<author>host@example.org (Host)</author><guid isPermaLink='false'>ep-1</guid>"
        "<pubDate>Mon, 14 Dec 2026 08:30:00 GMT</pubDate><atom:updated>2026-12-15T10:00:00Z</atom:updated>"
        "<enclosure url='https://pod.example.org/1.mp3' length='1024' type='audio/mpeg'/>"
        "<itunes:duration>1:02:05</itunes:duration><category>Talk</category>"
        "<slash:comments>0</slash:comments><comments>https://pod.example.org/ep/1#c</comments>"
        "<wfw:commentRss>https://pod.example.org/ep/1/feed</wfw:commentRss>"
        "<wfw:comment>https://pod.example.org/ep/1/post</wfw:comment></item>");

    // Some lines are not copied from the XML. The image size 88 by 31 is the default, as the image
    // gives none; the duration 1:02:05 becomes 3600 + 120 + 5 = 3725 and is printed without
    // padding as 1:2:5. The managing editor leaves no person at feed level, and a comment count of
    // 0 is printed because 0 is a real count.
    QCOMPARE(feed->debugInfo(),
             QStringLiteral("# Feed begin ######################\n"
                            "title: #Podcast#\n"
                            "link: #https://pod.example.org/#\n"
                            "description: #Talk &amp; more#\n"
                            "copyright: #CC#\n"
                            "language: #en#\n"
                            "# Category begin ##################\n"
                            "term: #Tech#\n"
                            "scheme: #itunes#\n"
                            "# Category end ####################\n"
                            "# Image begin #####################\n"
                            "url: #https://pod.example.org/logo.png#\n"
                            "title: #Logo#\n"
                            "link: #https://pod.example.org/#\n"
                            "height: #31#\n"
                            "width: #88#\n"
                            "# Image end #######################\n"
                            "# Item begin ######################\n"
                            "id: #ep-1#\n"
                            "title: #Episode 1#\n"
                            "link: #https://pod.example.org/ep/1#\n"
                            "description: #First#\n"
                            "datePublished: #Mon Dec 14 08:30:00 2026#\n"
                            "dateUpdated: #Tue Dec 15 10:00:00 2026#\n"
                            "# Person begin ####################\n"
                            "name: #Host#\n"
                            "email: #host@example.org#\n"
                            "# Person end ######################\n"
                            "# Category begin ##################\n"
                            "term: #Talk#\n"
                            "# Category end ####################\n"
                            "# Enclosure begin #################\n"
                            "url: #https://pod.example.org/1.mp3#\n"
                            "type: #audio/mpeg#\n"
                            "length: #1024#\n"
                            "duration: #3725 (1:2:5)#\n"
                            "# Enclosure end ###################\n"
                            "commentsCount: #0#\n"
                            "commentsLink: #https://pod.example.org/ep/1#c#\n"
                            "commentsFeed: #https://pod.example.org/ep/1/feed#\n"
                            "commentPostUri: #https://pod.example.org/ep/1/post#\n"
                            "# Item end ########################\n"
                            "# Feed end ########################\n"));
}

void tst_Rss2Mapping::itemDumpWithHashId()
{
    // The digest covers the mapped texts: the escaped title and the completed link.
    const ItemPtr item = parseItem("<title>A &amp; B</title><description>x</description><link>p</link>"
                                   "<content:encoded>&lt;p&gt;c&lt;/p&gt;</content:encoded><enclosure url='u'/>");
    const QString link = QStringLiteral("https://example.org/p");
    // The texts are joined without separators in the order title, description, link, content. For
    // this item that is "A &amp; B", "x", the completed link and "<p>c</p>". Another order, or the
    // unescaped title, would give the item a different id, and readers that remember ids would
    // take it for new.
    const QString id = QStringLiteral("hash:") + md5(QStringLiteral("A &amp; Bx") + link + QStringLiteral("<p>c</p>"));
    // Fields without a value have no line at all: there is no date, person or comment line here,
    // and the enclosure, which gives nothing but a URL, shows neither type nor length.
    QCOMPARE(item->debugInfo(),
             QStringLiteral("# Item begin ######################\n"
                            "id: #%1#\n"
                            "title: #A &amp; B#\n"
                            "link: #https://example.org/p#\n"
                            "description: #x#\n"
                            "content: #<p>c</p>#\n"
                            "# Enclosure begin #################\n"
                            "url: #https://example.org/u#\n"
                            "# Enclosure end ###################\n"
                            "# Item end ########################\n").arg(id));
}

// The error is kept by the parser collection and not in the returned pointer, so it is read right
// after the parse it belongs to.
void tst_Rss2Mapping::parseResults()
{
    // This is well-formed XML with an rss root, but it has no channel. The result must be a null
    // feed and InvalidDocument.
    const DocumentSource noChannel(QByteArray("<rss version='0.91'><title>x</title></rss>"), QString());
    QVERIFY(!Orvane::parse(noChannel));
    QCOMPARE(parserCollection()->lastError(), InvalidDocument);

    const DocumentSource valid(Rss2Fixture::feed("<title>T</title>"), QString());
    // Names the format in the second argument. The successful parse also has to replace the
    // InvalidDocument left by the previous one with NoError.
    const FeedPtr hinted = Orvane::parse(valid, QStringLiteral("rss2"));
    QVERIFY(hinted);
    QCOMPARE(parserCollection()->lastError(), NoError);
    QCOMPARE(hinted->title(), QStringLiteral("T"));
}

// Distinguishes two kinds of null. The image and icon pointers can be used in any case, and the
// absence of an image shows in isNull() on the object behind them.
void tst_Rss2Mapping::imageAndIcon()
{
    const FeedPtr without = parseFeed("<title>T</title>");
    QVERIFY(without->image());
    QVERIFY(without->image()->isNull());
    QVERIFY(without->icon());
    QVERIFY(without->icon()->isNull());
    // A null RSS image still reports the RSS default size.
    QCOMPARE(without->image()->width(), 88u);
    QCOMPARE(without->image()->height(), 31u);
    // The default size alone must not bring an image block into the dump, so the feed prints just
    // its title.
    QCOMPARE(without->debugInfo(), QStringLiteral("# Feed begin ######################\n"
                                                  "title: #T#\n"
                                                  "# Feed end ########################\n"));

    // Neither a title nor a link is given, and the image still counts as present. The explicit 10
    // and 20 replace the defaults of 88 and 31.
    const FeedPtr with = parseFeed("<image><url>u</url><width>10</width><height>20</height>"
                                   "<description>d</description></image>");
    QVERIFY(!with->image()->isNull());
    QCOMPARE(with->image()->url(), QStringLiteral("u"));
    QCOMPARE(with->image()->description(), QStringLiteral("d"));
    QCOMPARE(with->image()->width(), 10u);
    QCOMPARE(with->image()->height(), 20u);
    // RSS has no icon of its own, and the channel image is not offered in its place.
    QVERIFY(with->icon()->isNull());
}

void tst_Rss2Mapping::feedFields()
{
    // Uses dc:language in place of the plain language element, and gives both managingEditor and
    // webMaster to show that neither becomes an author of the feed.
    const FeedPtr feed = parseFeed("<title>a &lt;b&gt;</title><dc:language>fr</dc:language>"
                                   "<copyright>c</copyright><managingEditor>ed@example.org</managingEditor>"
                                   "<webMaster>web@example.org</webMaster><description>one\ntwo</description>"
                                   "<category>x</category><category domain='d'> y </category>");
    // The channel title is handed out as written; the description is normalised.
    QCOMPARE(feed->title(), QStringLiteral("a <b>"));
    // The line break turns into "<br/>" because the description is plain text that is converted to
    // HTML.
    QCOMPARE(feed->description(), QStringLiteral("one<br/>two"));
    QCOMPARE(feed->language(), QStringLiteral("fr"));
    QCOMPARE(feed->copyright(), QStringLiteral("c"));
    QVERIFY(feed->link().isNull());
    QVERIFY(feed->authors().isEmpty());

    const QList<CategoryPtr> categories = feed->categories();
    QCOMPARE(categories.size(), 2);
    // The blanks around " y " are trimmed from the term, while the domain is passed on as the
    // scheme.
    QCOMPARE(categories.at(1)->term(), QStringLiteral("y"));
    QCOMPARE(categories.at(1)->scheme(), QStringLiteral("d"));
    // A category without a domain has a null scheme but is not a null category itself; having an
    // element is enough for that.
    QVERIFY(categories.at(0)->scheme().isNull());
    QVERIFY(categories.at(0)->label().isNull());
    QVERIFY(!categories.at(0)->isNull());
}

// The guid stands in for the link when the link is empty or missing and the guid is a permalink,
// which it is unless the attribute says "false".
void tst_Rss2Mapping::link_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<QString>("link");

    QTest::newRow("link") << "<link>https://a.org/1</link><guid>https://a.org/g</guid>" << "https://a.org/1";
    // An empty link must not block the fallback, so the choice depends on the value and not on
    // whether the element exists.
    QTest::newRow("empty link, permalink guid") << "<link/><guid>https://a.org/g</guid>" << "https://a.org/g";
    QTest::newRow("no link, guid marked true") << "<guid isPermaLink='true'>https://a.org/g</guid>"
                                               << "https://a.org/g";
    // A guid marked "false" is just an identifier. It looks like a URL here, yet the link stays
    // null.
    QTest::newRow("empty link, guid not a permalink")
        << "<link/><guid isPermaLink='false'>https://a.org/g</guid>" << QString();
    QTest::newRow("neither") << "<title>t</title>" << QString();
}

void tst_Rss2Mapping::link()
{
    QFETCH(QString, children);
    QFETCH(QString, link);

    // The channel has no link of its own in this test, so the null results also show that nothing
    // is filled in from elsewhere.
    const ItemPtr item = parseFeed("<item>" + children + "</item>")->items().value(0);
    QCOMPARE(item->link(), link);
    // Needed beside the comparison above, because a null and an empty string compare equal.
    QCOMPARE(item->link().isNull(), link.isNull());
}

// The first two items differ just by an empty guid, which counts as none, so both get the same
// computed id. The third has another title and must get another id. The fourth repeats the texts
// of the first but has a guid, which is used as it is, without the "hash:" prefix.
void tst_Rss2Mapping::hashIds()
{
    const FeedPtr feed = parseFeed(
        "<item><title>same</title><description>d</description></item>"
        "<item><title>same</title><description>d</description><guid/></item>"
        "<item><title>other</title><description>d</description></item>"
        "<item><title>same</title><description>d</description><guid isPermaLink='false'>g</guid></item>");
    const QList<ItemPtr> items = feed->items();
    QCOMPARE(items.size(), 4);

    // An MD5 digest is 16 bytes, hence exactly 32 hex digits after the prefix.
    const QRegularExpression hashId(QStringLiteral("^hash:[0-9a-f]{32}$"));
    QVERIFY2(hashId.match(items.at(0)->id()).hasMatch(), qPrintable(items.at(0)->id()));
    // "samed" is the title "same" followed directly by the description "d"; the missing link and
    // content add nothing.
    QCOMPARE(items.at(0)->id(), QStringLiteral("hash:") + md5(QStringLiteral("samed")));
    QCOMPARE(items.at(1)->id(), items.at(0)->id());
    QVERIFY(items.at(2)->id() != items.at(0)->id());
    QCOMPARE(items.at(3)->id(), QStringLiteral("g"));
}

// The count -1 stands for "unknown" and covers both a missing element and text that is no number.
// It has to stay apart from 0, which says that there are no comments.
void tst_Rss2Mapping::commentsCount_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<int>("count");

    QTest::newRow("12") << "<slash:comments>12</slash:comments>" << 12;
    QTest::newRow("trimmed") << "<slash:comments> 7 </slash:comments>" << 7;
    QTest::newRow("zero") << "<slash:comments>0</slash:comments>" << 0;
    // The comments element holds the address of the comments page, so it must not be taken for a
    // count.
    QTest::newRow("missing") << "<comments>https://a.org/c</comments>" << -1;
    QTest::newRow("not a number") << "<slash:comments>many</slash:comments>" << -1;
}

void tst_Rss2Mapping::commentsCount()
{
    QFETCH(QString, children);
    QFETCH(int, count);

    const ItemPtr item = parseItem(children);
    QCOMPARE(item->commentsCount(), count);
    // Ties the dump to the same rule: the line appears for 0 and is left out for -1.
    QCOMPARE(item->debugInfo().contains(QStringLiteral("commentsCount: #")), count != -1);
}

// Two spellings of one element are accepted, and commentRss ranks above commentRSS whatever their
// order. The rows have relative values, so each expected address also proves that it was
// completed.
void tst_Rss2Mapping::commentsFeed_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<QString>("feed");

    // Comment URLs resolve against the item's base, here the channel link.
    QTest::newRow("commentRss") << "<wfw:commentRss>lower</wfw:commentRss>" << "https://example.org/lower";
    QTest::newRow("commentRSS") << "<wfw:commentRSS>upper</wfw:commentRSS>" << "https://example.org/upper";
    QTest::newRow("both: commentRss wins")
        << "<wfw:commentRSS>upper</wfw:commentRSS><wfw:commentRss>lower</wfw:commentRss>" << "https://example.org/lower";
    // An empty URL is none, and the other spelling is not read instead.
    QTest::newRow("empty commentRss does not fall back")
        << "<wfw:commentRss/><wfw:commentRSS>upper</wfw:commentRSS>" << QString();
    // The wfw namespace is required; the bare name yields nothing.
    QTest::newRow("un-namespaced is ignored") << "<commentRss>plain</commentRss>" << QString();
}

void tst_Rss2Mapping::commentsFeed()
{
    QFETCH(QString, children);
    QFETCH(QString, feed);

    // Adds the two other comment addresses to each row. They have to come out unchanged whatever
    // the row does with the comment feed, which shows that the three fields are not mixed up.
    const ItemPtr item = parseItem(children + "<wfw:comment>post</wfw:comment><comments>page</comments>");
    QCOMPARE(item->commentsFeed(), feed);
    QCOMPARE(item->commentsFeed().isNull(), feed.isNull());
    QCOMPARE(item->commentPostUri(), QStringLiteral("https://example.org/post"));
    QCOMPARE(item->commentsLink(), QStringLiteral("https://example.org/page"));
}

// The accepted forms are seconds, minutes with seconds, and hours with minutes and seconds. Text
// that fits none of them gives 0, the same value as for a missing element.
void tst_Rss2Mapping::duration_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<uint>("duration");

    auto row = [](const char *name, const QString &text, uint seconds) {
        QTest::newRow(name) << "<itunes:duration>" + text + "</itunes:duration>" << seconds;
    };
    // Three spellings of one length: 1 * 3600 + 2 * 60 + 5, 62 * 60 + 5 and 3725 plain seconds.
    row("h:mm:ss", "1:02:05", 3725);
    row("mm:ss", "62:05", 3725);
    row("seconds", "3725", 3725);
    // Minutes above 59 are accepted, so "90:00" is 90 * 60 = 5400 and not an error.
    row("parts beyond their range", "90:00", 5400);
    row("trimmed", " 59 ", 59);
    // One part too many makes the complete text invalid; reading just the last three parts would
    // give a wrong length.
    row("four parts", "1:2:3:4", 0);
    // An empty part is not read as 0, which would have turned "1::5" into 3605.
    row("empty part", "1::5", 0);
    row("letters", "x", 0);
    row("negative", "-5", 0);
    row("empty", "", 0);
    // Far more hours than an unsigned int of seconds can hold.
    row("too long to count", "2147483647:00:00", 0);
    // The largest value that an unsigned 32-bit count can hold: 1193046 * 3600 = 4294965600, plus
    // 28 * 60 = 1680, plus 15 makes 4294967295. The row above goes beyond it and has to give 0,
    // not a wrapped number.
    row("just fits", "1193046:28:15", 4294967295u);
    QTest::newRow("missing") << QString() << 0u;
    QTest::newRow("un-namespaced") << "<duration>60</duration>" << 0u;
}

void tst_Rss2Mapping::duration()
{
    QFETCH(QString, children);
    QFETCH(uint, duration);

    // The children from the table come before the enclosures, and the second enclosure has no
    // length, so its duration can't stem from attributes of its own.
    const ItemPtr item = parseItem(children + "<enclosure url='a' length='1'/><enclosure url='b'/>");
    const QList<EnclosurePtr> enclosures = item->enclosures();
    QCOMPARE(enclosures.size(), 2);
    // The duration belongs to the item, so every enclosure reports it.
    QCOMPARE(enclosures.at(0)->duration(), duration);
    QCOMPARE(enclosures.at(1)->duration(), duration);
    QCOMPARE(enclosures.at(1)->url(), QStringLiteral("https://example.org/b"));
    QCOMPARE(enclosures.at(0)->length(), qint64(1));
    QVERIFY(enclosures.at(0)->title().isNull());
    // The enclosure has neither title nor duration in some rows, and still counts as present
    // because its element exists.
    QVERIFY(!enclosures.at(0)->isNull());
}

// The columns hold seconds since the epoch, with 0 for "no date". The update date follows the
// publication date when no update is given.
void tst_Rss2Mapping::dateUpdated_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<qint64>("published");
    QTest::addColumn<qint64>("updated");

    const QString pubDate = QStringLiteral("<pubDate>Mon, 14 Dec 2026 08:30:00 GMT</pubDate>");
    const qint64 published = Rss2Fixture::utc(2026, 12, 14, 8, 30);
    QTest::newRow("atom:updated") << pubDate + "<atom:updated>2026-12-20T18:45:00Z</atom:updated>"
                                  << published << qint64(Rss2Fixture::utc(2026, 12, 20, 18, 45));
    QTest::newRow("no atom:updated") << pubDate << published << published;
    // A blank element is treated like a missing one and falls back to the publication date.
    QTest::newRow("empty atom:updated") << pubDate + "<atom:updated> </atom:updated>" << published << published;
    // Text that is present but unreadable gives 0 and does not fall back, unlike the blank element
    // in the row above.
    QTest::newRow("unparsable atom:updated") << pubDate + "<atom:updated>soon</atom:updated>"
                                             << published << qint64(0);
    // Without a pubDate the publication date is taken from dc:date, and the update date follows it
    // there as well.
    QTest::newRow("dc:date") << "<dc:date>2026-11-02T10:15:00Z</dc:date>"
                             << qint64(Rss2Fixture::utc(2026, 11, 2, 10, 15))
                             << qint64(Rss2Fixture::utc(2026, 11, 2, 10, 15));
    QTest::newRow("none") << "" << qint64(0) << qint64(0);
}

// The casts bring both sides to qint64, the type of the columns, as QCOMPARE needs matching types.
void tst_Rss2Mapping::dateUpdated()
{
    QFETCH(QString, children);
    QFETCH(qint64, published);
    QFETCH(qint64, updated);

    const ItemPtr item = parseItem(children);
    QCOMPARE(qint64(item->datePublished()), published);
    QCOMPARE(qint64(item->dateUpdated()), updated);
}

// Both common orders, "name <address>" and "address (name)", must be split into the same two
// parts. A name without an address leaves the email null.
void tst_Rss2Mapping::authors_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("email");

    QTest::newRow("name and address") << "<author>Jane Doe &lt;jane@example.org&gt;</author>"
                                      << "Jane Doe" << "jane@example.org";
    QTest::newRow("address and name") << "<author>jane@example.org (Jane Doe)</author>"
                                      << "Jane Doe" << "jane@example.org";
    QTest::newRow("dc:creator") << "<dc:creator>Jane</dc:creator>" << "Jane" << QString();
    // Each dc:creator is an author, also beside a blank author element.
    QTest::newRow("blank author") << "<author> </author><dc:creator>Jane</dc:creator>" << "Jane" << QString();
    QTest::newRow("none") << "" << QString() << QString();
}

void tst_Rss2Mapping::authors()
{
    QFETCH(QString, children);
    QFETCH(QString, name);
    QFETCH(QString, email);

    const QList<PersonPtr> authors = parseItem(children)->authors();
    // The row without name and email expects an empty list, not a list with one empty person. The
    // early return keeps at(0) below from being reached in that case.
    if (name.isNull() && email.isNull()) {
        QVERIFY(authors.isEmpty());
        return;
    }
    QCOMPARE(authors.size(), 1);
    QCOMPARE(authors.at(0)->name(), name);
    QCOMPARE(authors.at(0)->email(), email);
    QVERIFY(authors.at(0)->uri().isNull());
}

// The key is the namespace URI followed directly by the local name, with no separator, so
// "urn:example:other" and "extra" give "urn:example:otherextra". An element without a namespace is
// filed under its plain name.
void tst_Rss2Mapping::additionalElements()
{
    const FeedPtr feed = parseFeed(
        "<title>T</title><category>c</category><dc:date>2026-01-01</dc:date><x:extra>e</x:extra>"
        "<item><title>t</title><dc:subject>first</dc:subject><category>k</category>"
        "<dc:subject>second</dc:subject><itunes:duration>1</itunes:duration><guid>g</guid></item>");

    const QMultiMap<QString, QDomElement> channel = feed->additionalElements();
    // Of the channel's children, title, dc:date and item are handled by the document itself, which
    // leaves category and x:extra.
    QCOMPARE(channel.size(), 2);
    QCOMPARE(channel.value(QStringLiteral("category")).text(), QStringLiteral("c"));
    QCOMPARE(channel.value(QStringLiteral("urn:example:otherextra")).text(), QStringLiteral("e"));

    const QMultiMap<QString, QDomElement> item = feed->items().value(0)->additionalElements();
    const QString subject = QStringLiteral("http://purl.org/dc/elements/1.1/subject");
    QCOMPARE(item.size(), 4);
    // QMultiMap sorts its keys and repeats a key for each of its entries, so the Dublin Core
    // subject appears twice. The sequence says nothing about document order.
    QCOMPARE(item.keys(), QStringList({"category", subject, subject,
                                       "http://www.itunes.com/dtds/podcast-1.0.dtdduration"}));
    // Entries of one key come most recent first.
    QStringList subjects;
    // Entries with equal keys lie next to each other, so the loop starts at the first and stops
    // when the key changes. The test against constEnd() has to come first, since it.key() must not
    // be read at the end.
    for (auto it = item.constFind(subject); it != item.constEnd() && it.key() == subject; ++it)
        subjects << it.value().text();
    QCOMPARE(subjects, QStringList({"second", "first"}));
}

namespace {

// Serves as visitor for documents and items at once and copies a single value from each, which
// proves that the RSS2 object was reached.
class Rss2Visitor : public DocumentVisitor, public SpecificItemVisitor
{
public:
    bool visitRSS2Document(RSS2::Document *document) override
    {
        title = document->title();
        return true;
    }
    bool visitRSS2Item(RSS2::Item *item) override
    {
        guid = item->guid();
        return true;
    }
    QString title;
    QString guid;
};

} // namespace

void tst_Rss2Mapping::specificObjects()
{
    const FeedPtr feed = parseFeed("<title>T</title><item><guid>g</guid><language>en</language></item>");
    Rss2Visitor visitor;
    // Both base classes have a visit(), so the call has to name the one it means; without the
    // qualifier the name is ambiguous.
    QVERIFY(visitor.DocumentVisitor::visit(feed->specificDocument().data()));
    QCOMPARE(visitor.title, QStringLiteral("T"));

    const ItemPtr item = feed->items().value(0);
    const SpecificItemPtr specific = item->specificItem();
    QVERIFY(specific);
    QVERIFY(visitor.SpecificItemVisitor::visit(specific.data()));
    QCOMPARE(visitor.guid, QStringLiteral("g"));
    // RSS items have no language element. The one written here is ignored, and the channel's
    // language is not inherited either.
    QVERIFY(item->language().isNull());
}

// The last column holds fragments of the dump, not complete dumps, so the example files can grow
// without breaking these rows. Each fragment ends with its line break, which fixes the end of the
// value.
void tst_Rss2Mapping::exampleFeeds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("itemLines");

    QTest::newRow("blog") << "blog-rss2.xml" << "Field Notes on Small Software"
        << QStringList({"content: #<p>A changelog is a <em>letter</em> to the person who upgrades next.</p>#\n",
                        "name: #Mara Lindqvist#\n", "commentsCount: #4#\n"});
    // The durations can be checked by hand: 1:0:52 is 3600 + 52 = 3652, 0:42:37 is 2520 + 37 =
    // 2557 and 0:4:47 is 240 + 47 = 287.
    QTest::newRow("podcast") << "podcast-rss2.xml" << "Workbench Radio"
        << QStringList({"link: #https://radio.example.net/episodes/42#\n", "duration: #3652 (1:0:52)#\n",
                        "duration: #2557 (0:42:37)#\n", "duration: #287 (0:4:47)#\n",
                        "dateUpdated: #Fri Dec 18 09:30:00 2026#\n"});
    // The accented letter is written as an escape, so the expected text does not depend on the
    // encoding of the source file.
    QTest::newRow("rss 0.91") << "rss091.xml" << "Harbour Town Gazette"
        << QStringList({QStringLiteral("title: #Caf\u00e9 on the quay reopens after the storm#\n"),
                        "height: #31#\n"});
}

void tst_Rss2Mapping::exampleFeeds()
{
    QFETCH(QString, file);
    QFETCH(QString, title);
    QFETCH(QStringList, itemLines);

    // QFINDTESTDATA looks the file up relative to the test and not to the directory it is started
    // from. If the file is missing, open() fails and its error text is shown.
    QFile feedFile(QFINDTESTDATA(QStringLiteral("../../examples/") + file));
    QVERIFY2(feedFile.open(QIODevice::ReadOnly), qPrintable(feedFile.errorString()));
    const FeedPtr feed = Orvane::parse(DocumentSource(feedFile.readAll(), file));
    QVERIFY(feed);
    QCOMPARE(feed->title(), title);
    QVERIFY(!feed->items().isEmpty());
    // The dump of the feed includes its items, so one search covers both levels. The fragments are
    // looked for one by one, and their order in the row does not matter.
    const QString dump = feed->debugInfo();
    for (const QString &line : itemLines)
        QVERIFY2(dump.contains(line), qPrintable(line));
}

// No window system is needed to run these tests. The moc output is included below because the
// Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(tst_Rss2Mapping)
#include "tst_rss2mapping.moc"
