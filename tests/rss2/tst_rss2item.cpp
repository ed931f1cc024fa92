/*
 * Checks what an RSS2::Item reports for elements written inside a channel, from single accessors
 * up to the complete debug text. Most tests build channel XML as a string, have the fixture parse
 * it and read the first item back. The table-driven tests keep input and expected value together
 * in a _data slot, which Qt Test runs before the slot of the same name. Two further ways of making
 * an item matter here: from an element with a null document pointer, and from a document without
 * an element. They show which results depend on the document and which on the element.
 */
#include "rss2fixture.h"

#include <Orvane/rss2/category.h>
#include <Orvane/rss2/document.h>
#include <Orvane/rss2/enclosure.h>
#include <Orvane/rss2/item.h>
#include <Orvane/rss2/source.h>
#include <Orvane/specificitemvisitor.h>

#include "rss2/itemcontent_p.h"

#include <QtTest>

using namespace Orvane;
using Rss2Fixture::document;

namespace {

// Parses the text as the children of a channel and takes the first item. value(0) yields a
// default-constructed item when the channel has none, so a wrong fixture shows up as failed
// comparisons and not as an out-of-range access.
RSS2::Item firstItem(const QString &channelChildren)
{
    return document(channelChildren).items().value(0);
}

// The channel made here holds the item and no link of its own, so a test that needs relative links
// completed has to call firstItem() with a channel link instead.
RSS2::Item item(const QString &itemChildren)
{
    return firstItem(QStringLiteral("<item>") + itemChildren + QStringLiteral("</item>"));
}

} // namespace

class tst_Rss2Item : public QObject
{
    Q_OBJECT

private slots:
    void link_data();
    void link();
    void linkWithoutDocument();
    void content_data();
    void content();
    void guid_data();
    void guid();
    void author_data();
    void author();
    void accessors();
    void titleWithoutDocument();
    void unhandledElements();
    void nullItem();
    void visitorThroughBase();
    void dump();
};

// A null QString has a meaning in two columns. As channelLink it makes link() leave the channel's
// link element out, and as the expected link it demands a null result and not just an empty one.
void tst_Rss2Item::link_data()
{
    QTest::addColumn<QString>("channelLink");
    QTest::addColumn<QString>("itemLink");
    QTest::addColumn<QString>("link");

    const QString blog = QStringLiteral("https://example.org/blog");
    const QString blogSlash = QStringLiteral("https://example.org/blog/");
    QTest::newRow("http absolute") << blog << "<link>http://other.org/x</link>" << "http://other.org/x";
    QTest::newRow("https absolute") << blog << "<link>https://other.org/x</link>" << "https://other.org/x";
    // Any RFC 3986 scheme, in any case, makes a link absolute.
    QTest::newRow("upper-case scheme") << blog << "<link>HTTPS://other.org/x</link>" << "HTTPS://other.org/x";
    // A scheme needs no "//" after its colon: "mailto:" is enough to keep the address from being
    // resolved against the blog's URL.
    QTest::newRow("mailto") << blog << "<link>mailto:me@example.org</link>" << "mailto:me@example.org";
    QTest::newRow("ftp") << blog << "<link>ftp://files.example.org/a</link>" << "ftp://files.example.org/a";
    QTest::newRow("at scheme") << blog << "<link>at://did:plc:abc/post/1</link>" << "at://did:plc:abc/post/1";
    QTest::newRow("scheme with + - .") << blog << "<link>git+ssh.x-y://h/r</link>" << "git+ssh.x-y://h/r";
    // The link brings its own host, so the channel supplies nothing but "https:", and the "/blog"
    // path plays no part.
    QTest::newRow("network path takes the channel's scheme")
        << blog << "<link>//cdn.example.org/x</link>" << "https://cdn.example.org/x";
    // The channel link "example.org/blog" has no scheme to lend, so the item's link comes out
    // exactly as it was written.
    QTest::newRow("network path, channel without scheme")
        << "example.org/blog" << "<link>//cdn.example.org/x</link>" << "//cdn.example.org/x";
    // Relative links resolve against the channel link as RFC 3986 says: a relative path
    // replaces its last segment, a rooted path its whole path.
    QTest::newRow("colon after a slash is no scheme") << blogSlash << "<link>post/a:b</link>"
                                                      << "https://example.org/blog/post/a:b";
    // A scheme has to begin with a letter. "2024:recap" is therefore a relative path whose name
    // contains a colon, and it lands below "/blog/".
    QTest::newRow("digit first is no scheme") << blogSlash << "<link>2024:recap</link>"
                                              << "https://example.org/blog/2024:recap";
    QTest::newRow("relative") << blog << "<link>post/1</link>" << "https://example.org/post/1";
    QTest::newRow("rooted") << blog << "<link>/post/1</link>" << "https://example.org/post/1";
    QTest::newRow("rooted, channel with slash") << blogSlash << "<link>/post/1</link>"
                                                << "https://example.org/post/1";
    QTest::newRow("relative, channel with slash") << blogSlash << "<link>post/1</link>"
                                                  << "https://example.org/blog/post/1";
    // Resolving drops "d;p?q" from the base, which gives "/b/c/../g", and the ".." then removes
    // "c" to leave "/b/g".
    QTest::newRow("dot segments") << QStringLiteral("http://a/b/c/d;p?q") << "<link>../g</link>" << "http://a/b/g";
    // A reference with nothing but a query keeps the complete base path, here "/blog/", and adds
    // its query to it.
    QTest::newRow("query only") << blogSlash << "<link>?page=2</link>" << "https://example.org/blog/?page=2";
    QTest::newRow("trimmed") << blog << "<link>\n  https://other.org/x  </link>" << "https://other.org/x";
    // An empty element counts as no link. It is not resolved as an empty reference, which would
    // have produced the channel's own URL.
    QTest::newRow("empty") << blog << "<link/>" << QString();
    QTest::newRow("missing") << blog << "" << QString();
    QTest::newRow("relative, no channel link") << QString() << "<link>post/1</link>" << "post/1";
}

// Builds one channel per row, with the link element placed before the item when the row has one.
void tst_Rss2Item::link()
{
    QFETCH(QString, channelLink);
    QFETCH(QString, itemLink);
    QFETCH(QString, link);

    const QString channel = channelLink.isNull() ? QString() : QStringLiteral("<link>%1</link>").arg(channelLink);
    const RSS2::Item entry = firstItem(channel + QStringLiteral("<item>") + itemLink + QStringLiteral("</item>"));
    QCOMPARE(entry.link(), link);
    // QCOMPARE treats a null and an empty QString as equal, so the line above can't tell them
    // apart. Callers can test a missing link with isNull(), and this comparison holds the code to
    // that.
    QCOMPARE(entry.link().isNull(), link.isNull());
}

// Makes a second item from the same DOM element but with a null document pointer. The channel link
// is reached through the document, so the orphan has no base and returns "post/1" unresolved,
// while its twin completes it.
void tst_Rss2Item::linkWithoutDocument()
{
    const RSS2::Item inDocument = firstItem("<link>https://example.org</link><item><link>post/1</link></item>");
    const RSS2::Item orphan(inDocument.element(), QSharedPointer<RSS2::Document>());
    QCOMPARE(inDocument.link(), QStringLiteral("https://example.org/post/1"));
    QCOMPARE(orphan.link(), QStringLiteral("post/1"));
}

// The sources of content have a fixed rank: content:encoded, then xhtml:body, then xhtml:div. Rows
// with two sources write the lower-ranked one first, so that taking whichever comes first in the
// document would fail.
void tst_Rss2Item::content_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<QString>("content");

    // The XML parser removes one level of escaping: "&lt;p&gt;" becomes "<p>" and "&amp;amp;"
    // becomes "&amp;". What is left is HTML source, and the blanks around it are trimmed.
    const QString encoded = QStringLiteral("<content:encoded>  &lt;p&gt;Hi &amp;amp; bye&lt;/p&gt; </content:encoded>");
    const QString body = QStringLiteral("<xhtml:body> <xhtml:p>body</xhtml:p> </xhtml:body>");
    const QString div = QStringLiteral("<xhtml:div><xhtml:p>div</xhtml:p></xhtml:div>");

    QTest::newRow("encoded") << encoded << "<p>Hi &amp; bye</p>";
    QTest::newRow("encoded as CDATA")
        << "<content:encoded><![CDATA[<p>raw</p>]]></content:encoded>" << "<p>raw</p>";
    QTest::newRow("encoded wins over body") << body + encoded << "<p>Hi &amp; bye</p>";
    // For XHTML the result is the markup inside the wrapper, without the body element itself. The
    // xmlns:xhtml declaration stands on the paragraph because the extracted piece has to carry the
    // prefix it uses.
    QTest::newRow("body wins over div") << div + body << "<xhtml:p xmlns:xhtml=\"http://www.w3.org/1999/xhtml\">body</xhtml:p>";
    QTest::newRow("div only") << div << "<xhtml:p xmlns:xhtml=\"http://www.w3.org/1999/xhtml\">div</xhtml:p>";
    // Both names match apart from their namespace, so this row fails if elements are looked up by
    // local name alone.
    QTest::newRow("un-namespaced body is not content") << "<body>no</body><encoded>no</encoded>" << QString();
    QTest::newRow("none") << "<description>d</description>" << QString();
}

void tst_Rss2Item::content()
{
    QFETCH(QString, children);
    QFETCH(QString, content);

    const RSS2::Item entry = item(children);
    QCOMPARE(entry.content(), content);
    QCOMPARE(entry.content().isNull(), content.isNull());
    // The helper from the private header has to give the same text as the public accessor,
    // whichever element supplied it.
    QCOMPARE(RSS2::itemContent(entry), content);
}

// The flag starts out true and one exact spelling, "false", turns it off. "FALSE" and " false" are
// neither folded nor trimmed and leave it true, as does a missing guid.
void tst_Rss2Item::guid_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<QString>("guid");
    QTest::addColumn<bool>("permaLink");

    QTest::newRow("none") << "" << QString() << true;
    QTest::newRow("no attribute") << "<guid>https://example.org/1</guid>" << "https://example.org/1" << true;
    QTest::newRow("true") << "<guid isPermaLink='true'>u</guid>" << "u" << true;
    QTest::newRow("false") << "<guid isPermaLink='false'>x</guid>" << "x" << false;
    QTest::newRow("FALSE") << "<guid isPermaLink='FALSE'>x</guid>" << "x" << true;
    QTest::newRow("padded false") << "<guid isPermaLink=' false'>x</guid>" << "x" << true;
    // The second guid says "false", but value and flag are both taken from the first. Mixing them
    // would pair "a" with a flag that belongs to "b".
    QTest::newRow("first guid decides")
        << "<guid>a</guid><guid isPermaLink='false'>b</guid>" << "a" << true;
}

void tst_Rss2Item::guid()
{
    QFETCH(QString, children);
    QFETCH(QString, guid);
    QFETCH(bool, permaLink);

    const RSS2::Item entry = item(children);
    QCOMPARE(entry.guid(), guid);
    QCOMPARE(entry.guidIsPermaLink(), permaLink);

    // The dump shows the guid when there is one and the flag only when it is true.
    const QString dump = entry.debugInfo();
    QCOMPARE(dump.contains(QStringLiteral("guid: #")), !guid.isNull());
    QCOMPARE(dump.contains(QStringLiteral("guid is PL: #true#\n")), permaLink);
}

void tst_Rss2Item::author_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<QString>("author");

    QTest::newRow("author") << "<author>jo@example.org (Jo)</author>" << "jo@example.org (Jo)";
    QTest::newRow("dc:creator") << "<dc:creator>Jane</dc:creator>" << "Jane";
    // The creator stands first in the XML, so "Jo" can win by rank and not by position.
    QTest::newRow("both: author wins") << "<dc:creator>Jane</dc:creator><author>Jo</author>" << "Jo";
    QTest::newRow("none") << "<title>t</title>" << QString();
}

void tst_Rss2Item::author()
{
    QFETCH(QString, children);
    QFETCH(QString, author);
    QCOMPARE(item(children).author(), author);
}

// Reads the plain fields of one item together. Repeated elements keep their document order, and
// the x:enclosure between the two real ones must not be counted, which is why the size is 2 and
// "b.mp3" sits at index 1.
void tst_Rss2Item::accessors()
{
    const RSS2::Item entry = item(
        "<title>Fish &amp; chips</title><description>plain text</description>"
        "<comments>https://example.org/c</comments><rating>PG</rating>"
        "<expirationDate>Tue, 15 Dec 2026 09:00:00 GMT</expirationDate>"
        "<category domain='d'>one</category><category>two</category>"
        "<enclosure url='a.mp3'/><x:enclosure url='not mine'/><enclosure url='b.mp3'/>"
        "<source url='https://example.org/src'>Src</source>");

    QCOMPARE(entry.originalTitle(), QStringLiteral("Fish & chips"));
    // The parsed title is the plain text "Fish & chips". title() returns it as HTML, so the
    // ampersand is escaped again, while originalTitle() above gives the text as parsed.
    QCOMPARE(entry.title(), QStringLiteral("Fish &amp; chips"));
    QCOMPARE(entry.originalDescription(), QStringLiteral("plain text"));
    QCOMPARE(entry.comments(), QStringLiteral("https://example.org/c"));
    QCOMPARE(entry.rating(), QStringLiteral("PG"));
    // Both sides are cast to qint64 because QCOMPARE wants operands of one type.
    QCOMPARE(qint64(entry.expirationDate()), qint64(Rss2Fixture::utc(2026, 12, 15, 9, 0)));
    QCOMPARE(entry.categories().size(), 2);
    QCOMPARE(entry.categories().at(1).category(), QStringLiteral("two"));
    QCOMPARE(entry.enclosures().size(), 2);
    QCOMPARE(entry.enclosures().at(0).url(), QStringLiteral("a.mp3"));
    QCOMPARE(entry.enclosures().at(1).url(), QStringLiteral("b.mp3"));
    QCOMPARE(entry.source().url(), QStringLiteral("https://example.org/src"));
}

// Normalising to HTML goes through the document. With the null pointer the orphan returns the
// parsed text "a < b" unchanged, where the item inside the document escapes it to "a &lt; b".
void tst_Rss2Item::titleWithoutDocument()
{
    const RSS2::Item inDocument = item("<title>a &lt; b</title><description>x &amp; y</description>");
    const RSS2::Item orphan(inDocument.element(), QSharedPointer<RSS2::Document>());
    QCOMPARE(inDocument.title(), QStringLiteral("a &lt; b"));
    QCOMPARE(orphan.title(), QStringLiteral("a < b"));
    QCOMPARE(orphan.description(), QStringLiteral("x & y"));
}

// The expected list keeps document order and is not simply what the item can't read: category,
// enclosure, dc:creator and content:encoded have accessors and are listed all the same. Matching
// respects namespaces, so x:guid is listed although the plain guid is left out.
void tst_Rss2Item::unhandledElements()
{
    const RSS2::Item entry = item(
        "<title>t</title><category>c</category><link>l</link><description>d</description>"
        "<pubDate>p</pubDate><expirationDate>e</expirationDate><rating>r</rating><source>s</source>"
        "<guid>g</guid><comments>c</comments><author>a</author><dc:date>2026-01-01</dc:date>"
        "<enclosure url='u'/><dc:creator>c</dc:creator><content:encoded>x</content:encoded>"
        "<slash:comments>3</slash:comments><x:guid>other</x:guid><dc:title>dt</dc:title>");

    QStringList names;
    const QList<QDomElement> unhandled = entry.unhandledElements();
    for (const QDomElement &element : unhandled)
        names << element.nodeName();
    QCOMPARE(names, QStringList({"category", "enclosure", "dc:creator", "content:encoded", "slash:comments",
                                 "x:guid", "dc:title"}));
}

void tst_Rss2Item::nullItem()
{
    // The braces matter: with parentheses this line would declare a function and not an object.
    const RSS2::Item entry{QSharedPointer<RSS2::Document>()};
    QVERIFY(entry.isNull());
    for (const QString &value : {entry.title(), entry.originalTitle(), entry.description(),
                                 entry.originalDescription(), entry.link(), entry.content(), entry.comments(),
                                 entry.author(), entry.guid(), entry.rating()})
        QVERIFY(value.isNull());
    // Even without an element the permalink flag keeps its default of true, which is why the dump
    // below has one line between its frame lines.
    QVERIFY(entry.guidIsPermaLink());
    QCOMPARE(qint64(entry.pubDate()), qint64(0));
    QVERIFY(entry.source().isNull());
    QVERIFY(entry.categories().isEmpty());
    QVERIFY(entry.enclosures().isEmpty());
    QVERIFY(entry.unhandledElements().isEmpty());
    QCOMPARE(entry.debugInfo(),
             QStringLiteral("### Item: ###################\n"
                            "guid is PL: #true#\n"
                            "### Item end ################\n"));

    // A null item of a real document still normalises through that document.
    const RSS2::Document doc = document("<item><title>a</title></item>");
    // This item has a document but no element, unlike the one above, which has neither. The
    // document is copied to the heap so that the shared pointer can own it.
    const RSS2::Item nullInDocument(QSharedPointer<RSS2::Document>(new RSS2::Document(doc)));
    QVERIFY(nullInDocument.title().isNull());
}

namespace {

// Records the address it is given, which lets the test prove that the very object was passed on
// and not a copy.
class Rss2ItemVisitor : public SpecificItemVisitor
{
public:
    bool visitRSS2Item(RSS2::Item *item) override
    {
        visited = item;
        return true;
    }
    RSS2::Item *visited = nullptr;
};

} // namespace

// Reaches the item through its SpecificItem base, by visit() and by accept(), and both must end in
// visitRSS2Item(). The true returned there travels back as the result.
void tst_Rss2Item::visitorThroughBase()
{
    RSS2::Item entry = item("<title>t</title>");
    SpecificItem *base = &entry;
    Rss2ItemVisitor visitor;
    QVERIFY(visitor.visit(base));
    QCOMPARE(visitor.visited, &entry);
    QVERIFY(base->accept(&visitor));

    // A visitor that overrides nothing reports the item as not handled, so callers can tell from
    // the return value whether anything was done.
    SpecificItemVisitor ignoring;
    QVERIFY(!ignoring.visit(base));
}

// The XML lists the elements in an order unlike the dump's, which shows that the dump follows its
// own sequence. Values appear as the accessors give them: the link "p" is completed, the ampersand
// is escaped and the author comes from dc:creator. The rating is left out on purpose of the
// expected text.
void tst_Rss2Item::dump()
{
    const RSS2::Item entry = firstItem(
        "<link>https://example.org</link>"
        "<item><enclosure url='e.mp3' length='5'/><category>C</category><source url='s'>S</source>"
        "<guid isPermaLink='true'>g</guid><pubDate>Mon, 14 Dec 2026 08:30:00 GMT</pubDate>"
        "<rating>not dumped</rating><comments>c</comments><dc:creator>a</dc:creator>"
        "<content:encoded>&lt;p&gt;x&lt;/p&gt;</content:encoded><description>d &amp; e</description>"
        "<link>p</link><title>T</title></item>");

    QCOMPARE(entry.debugInfo(),
             QStringLiteral("### Item: ###################\n"
                            "title: #T#\n"
                            "link: #https://example.org/p#\n"
                            "description: #d &amp; e#\n"
                            "content: #<p>x</p>#\n"
                            "author: #a#\n"
                            "comments: #c#\n"
                            "pubDate: #Mon Dec 14 08:30:00 2026#\n"
                            "guid: #g#\n"
                            "guid is PL: #true#\n"
                            "### Source: ###################\n"
                            "source: #S#\n"
                            "url: #s#\n"
                            "### Source end ################\n"
                            "### Category: ###################\n"
                            "category: #C#\n"
                            "### Category end ################\n"
                            "### Enclosure: ###################\n"
                            "url: #e.mp3#\n"
                            "length: #5#\n"
                            "### Enclosure end ################\n"
                            "### Item end ################\n"));
}

// Runs the tests without a GUI application. The moc include after it is needed because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_Rss2Item)
#include "tst_rss2item.moc"
