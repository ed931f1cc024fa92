/*
 * Feeds byte strings of page text to Orvane::findFeedLinks and compares the links that come back.
 * Each table function fills rows that the test of the same stem fetches by column name, so a new
 * case is normally a new row and no new code. The pageShapes rows compare whole lists, order
 * included, while the hostileEnds rows hold damaged or repetitive input and compare only the
 * number of links. A third test builds a long page in a loop. Every call passes the same page
 * address, against which the expected absolute addresses are worked out.
 */
#include <Orvane/feedlinks.h>

#include <QtTest>

using Orvane::FeedLink;

namespace {

// The path ends in a file name and carries a query, so each kind of relative address has a
// distinct result: "b.rss" replaces post.html and gives /blog/2024/b.rss, while "?feed=rss2" keeps
// post.html and replaces only view=full. Changing this address changes most expected lists below.
const QUrl PageUrl(QStringLiteral("https://example.org/blog/2024/post.html?view=full"));

// Builds one expected entry. Without a title argument the title is a null QString, which
// toString() below marks in its output.
FeedLink link(const char *url, const char *type, const QString &title = QString())
{
    return FeedLink{QUrl(QString::fromUtf8(url)), QString::fromLatin1(type), title};
}

} // namespace

namespace QTest {
// QCOMPARE picks this specialization to print both lists when they differ, so it has to be
// declared before the first comparison of such lists. QtTest frees the returned array with
// delete[], which is why it comes from qstrdup().
template <>
char *toString(const QList<FeedLink> &links)
{
    QStringList lines;
    // The four values go into a single arg() call, which fills the places in one pass, so a title
    // or address that holds "%1" itself is printed as it is.
    for (const FeedLink &l : links)
        lines.append(QStringLiteral("%1 [%2] \"%3\"%4").arg(l.url.toString(), l.type, l.title, l.title.isNull() ? QStringLiteral(" (null)") : QString()));
    // The buffer behind qPrintable() lives only to the end of this statement, and qstrdup() copies
    // it in time. The leading line break puts the first link on a line of its own.
    return qstrdup(qPrintable(QLatin1Char('\n') + lines.join(QLatin1Char('\n'))));
}
} // namespace QTest

// QtTest calls the private slots in turn and runs a slot ending in _data first, to fill the table
// for the slot it is named after.
class tst_FeedLinks : public QObject
{
    Q_OBJECT

private slots:
    void pageShapes_data();
    void pageShapes();
    void manyLinksInOrder();
    void hostileEnds_data();
    void hostileEnds();
};

void tst_FeedLinks::pageShapes_data()
{
    // The column names and types have to match the QFETCH lines in pageShapes(), since a mismatch
    // shows only at run time.
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QList<FeedLink>>("expected");

    // Six link elements, two results. A rel of alternate is not enough: application/json and the
    // two oEmbed types are no feed types, although they contain "json" and "xml". The escaped
    // "<link>" in the title element is text and opens no tag.
    QTest::newRow("blog head: posts, comments, and API and oEmbed alternates that are no feeds")
        << QByteArray("<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"UTF-8\">\n"
                      "<title>Post &lt;link&gt; &#8211; Notes</title>\n"
                      "<link rel=\"alternate\" type=\"application/rss+xml\" title=\"Notes &raquo; Feed\" href=\"https://example.org/feed/\" />\n"
                      "<link rel=\"alternate\" type=\"application/rss+xml\" title=\"Notes &raquo; Comments Feed\" href=\"https://example.org/comments/feed/\" />\n"
                      "<link rel=\"alternate\" type=\"application/json\" href=\"https://example.org/wp-json/wp/v2/posts/7\" />\n"
                      "<link rel=\"alternate\" type=\"application/json+oembed\" href=\"https://example.org/oembed?url=x\" />\n"
                      "<link rel=\"alternate\" type=\"text/xml+oembed\" href=\"https://example.org/oembed?format=xml\" />\n"
                      "<link rel='stylesheet' id='theme-css' href='/style.css' type='text/css' media='all' />\n"
                      "</head><body></body></html>")
        << QList<FeedLink>{link("https://example.org/feed/", "application/rss+xml", QStringLiteral("Notes \u00bb Feed")),
                           link("https://example.org/comments/feed/", "application/rss+xml",
                                QStringLiteral("Notes \u00bb Comments Feed"))};

    // Names, rel words and media types match in any case, and the reported type is lower case
    // without its parameters: "Application/RSS+XML; charset=UTF-8" comes back as
    // "application/rss+xml". White space, line breaks included, may stand around the equals sign.
    QTest::newRow("attributes in any order, case and quoting")
        << QByteArray("<HEAD><LINK HREF=/a.xml TYPE=APPLICATION/ATOM+XML REL=ALTERNATE>"
                      "<link title='Single' href='b.rss' rel='alternate' type='application/rss+xml'>"
                      "<link\n\trel = \"alternate\"\n\ttype = \"application/rss+xml\"\n\thref = \"c.rss\"\n>"
                      "<link type=\"Application/RSS+XML; charset=UTF-8\" rel=\"Alternate\" href=\"d.rss\"/></HEAD>")
        << QList<FeedLink>{link("https://example.org/a.xml", "application/atom+xml"),
                           link("https://example.org/blog/2024/b.rss", "application/rss+xml", QStringLiteral("Single")),
                           link("https://example.org/blog/2024/c.rss", "application/rss+xml"),
                           link("https://example.org/blog/2024/d.rss", "application/rss+xml")};

    // With rel=feed the type may be missing, and the entry then has an empty type. A type that is
    // present still counts, so the fifth link, of text/html, is left out and four remain.
    QTest::newRow("every feed media type, rel=feed with and without a type")
        << QByteArray("<link rel=alternate type=application/rdf+xml href=/index.rdf>"
                      "<link rel=alternate type=application/feed+json href=/feed.json title=JSON>"
                      "<link rel=feed href=/all>"
                      "<link rel=\"feed alternate\" type=\"application/atom+xml\" href=/atom>"
                      "<link rel=feed type=text/html href=/archive.html>")
        << QList<FeedLink>{link("https://example.org/index.rdf", "application/rdf+xml"),
                           link("https://example.org/feed.json", "application/feed+json", QStringLiteral("JSON")),
                           link("https://example.org/all", ""), link("https://example.org/atom", "application/atom+xml")};

    // Each element falls short in some respect, so the list stays empty. The rel value is compared
    // word by word: "alternative" is not "alternate", and the extra word "stylesheet" rules a link
    // out even with a feed type. A link without href has nothing to report.
    QTest::newRow("distractions: rev, text/html, no type, stylesheets, rel words in other attributes")
        << QByteArray("<link rev=\"alternate\" type=\"application/rss+xml\" href=\"/rev.rss\">"
                      "<link rel=\"alternate\" hreflang=\"de\" type=\"text/html\" href=\"/de/\">"
                      "<link rel=\"alternate\" href=\"/print\" media=\"print\">"
                      "<link rel=\"alternate stylesheet\" type=\"application/rss+xml\" href=\"/styled.rss\" title=\"Alternate\">"
                      "<link rel=\"stylesheet\" type=\"text/css\" href=\"alternate.css\">"
                      "<link rel=\"alternative\" type=\"application/rss+xml\" href=\"/typo.rss\">"
                      "<link rel=\"alternate\" type=\"application/rss+xml\">"
                      "<a rel=\"alternate\" type=\"application/rss+xml\" href=\"/anchor.rss\">feed</a>"
                      "<meta name=\"alternate\" content=\"application/rss+xml\">")
        << QList<FeedLink>{};

    // The base is itself resolved against the page: from /blog/2024/ two steps up lead to the
    // root, and "static/" gives /static/. The link written before the base element uses it as
    // well, so addresses cannot be completed until the base is known.
    QTest::newRow("base href, relative itself, first one only, links before it too")
        << QByteArray("<head><link rel=alternate type=application/rss+xml href=early.xml>"
                      "<base href=\"../../static/\"><base href=\"https://elsewhere.example/\">"
                      "<link rel=alternate type=application/atom+xml href=\"feeds/atom.xml\"></head>")
        << QList<FeedLink>{link("https://example.org/static/early.xml", "application/rss+xml"),
                           link("https://example.org/static/feeds/atom.xml", "application/atom+xml")};

    // White space is trimmed before the test, so " #feed" counts as a bare fragment. A fragment
    // behind a real path does no harm and stays in the address.
    QTest::newRow("empty and fragment-only hrefs name the page, no feed")
        << QByteArray("<link rel=alternate type=application/rss+xml href=\"\">"
                      "<link rel=alternate type=application/rss+xml href=\" #feed\">"
                      "<link rel=alternate type=application/atom+xml href=\"atom.xml#top\">")
        << QList<FeedLink>{link("https://example.org/blog/2024/atom.xml#top", "application/atom+xml")};

    // From the directory /blog/2024/, "../feed.xml" climbs to /blog/feed.xml.
    // "//cdn.example.net/f.xml" borrows only the scheme of the page and becomes https. The blanks
    // and the line break around "./spaced.xml" are dropped first.
    QTest::newRow("RFC 3986 resolution: dot segments, query only, network path, absolute, spaces")
        << QByteArray("<link rel=alternate type=application/rss+xml href=\"../feed.xml\">"
                      "<link rel=alternate type=application/rss+xml href=\"?feed=rss2\">"
                      "<link rel=alternate type=application/rss+xml href=\"//cdn.example.net/f.xml\">"
                      "<link rel=alternate type=application/rss+xml href=\"http://other.example/rss\">"
                      "<link rel=alternate type=application/rss+xml href=\"  ./spaced.xml \n\">")
        << QList<FeedLink>{link("https://example.org/blog/feed.xml", "application/rss+xml"),
                           link("https://example.org/blog/2024/post.html?feed=rss2", "application/rss+xml"),
                           link("https://cdn.example.net/f.xml", "application/rss+xml"),
                           link("http://other.example/rss", "application/rss+xml"),
                           link("https://example.org/blog/2024/spaced.xml", "application/rss+xml")};

    // References are decoded before rel and type are judged, or "&#97;lternate" would not be
    // recognised as alternate. In the address both &amp; and &#38; become "&", and &#x33; becomes
    // "3". "&copy2" has no semicolon and runs on into a digit, so it stays as written.
    QTest::newRow("character references in values")
        << QByteArray("<link rel=\"&#97;lternate\" type=\"application/rss&#x2B;xml\" "
                      "href=\"/feed?cat=1&amp;tag=2&#38;x=&#x33;\" title=\"Caf&eacute; &amp; Cr&#232;me &copy2\">")
        << QList<FeedLink>{link("https://example.org/feed?cat=1&tag=2&x=3", "application/rss+xml",
                                QStringLiteral("Caf\u00e9 & Cr\u00e8me &copy2"))};

    // The last letter is written \x65 because a plain "e" after \x9f would be read as one more hex
    // digit of that escape.
    QTest::newRow("UTF-8 and Latin-1 titles")
        << QByteArray("<link rel=alternate type=application/rss+xml href=/u title=\"Gr\xc3\xbc\xc3\x9f\x65\">")
        << QList<FeedLink>{link("https://example.org/u", "application/rss+xml", QStringLiteral("Gr\u00fc\u00dfe"))};
    // The bytes FC and DF are not valid UTF-8 here, so the title has to be read as Latin-1. It
    // comes out the same as in the row above.
    QTest::newRow("Latin-1 page")
        << QByteArray("<link rel=alternate type=application/rss+xml href=/l title=\"Gr\xfc\xdf\x65\">")
        << QList<FeedLink>{link("https://example.org/l", "application/rss+xml", QStringLiteral("Gr\u00fc\u00dfe"))};

    // The self-closed script has to count as empty. If it were left open, like the unclosed script
    // in hostileEnds_data(), the real link after it would be swallowed. A ">" between quotes does
    // not end the tag, neither in the img element nor in the title.
    QTest::newRow("comments, scripts, styles and quoted \">\" hide nothing else")
        << QByteArray("<!-- <link rel=alternate type=application/rss+xml href=/commented.rss> -->"
                      "<script>document.write('<link rel=alternate type=application/rss+xml href=/scripted.rss>');</script>"
                      "<style>/* <link rel=alternate type=application/rss+xml href=/styled.rss> */</style>"
                      "<script src=\"x.js\"/>"
                      "<img alt=\"a > b <link rel=alternate type=application/rss+xml href=/alt.rss>\">"
                      "<link rel=alternate type=application/rss+xml href=/real.rss title=\"a > b\">")
        << QList<FeedLink>{link("https://example.org/real.rss", "application/rss+xml", QStringLiteral("a > b"))};

    // Duplicates are judged by the completed address: "/f.xml" and its absolute form are the same,
    // so the second is dropped and the title First stays. In the last link the second href is
    // ignored, and /h.xml appears nowhere.
    QTest::newRow("one entry per address, first attribute of a name wins")
        << QByteArray("<link rel=alternate type=application/rss+xml href=/f.xml title=First>"
                      "<link rel=alternate type=application/rss+xml href=\"https://example.org/f.xml\" title=Again>"
                      "<link rel=alternate type=application/atom+xml href=/g.xml href=/h.xml>")
        << QList<FeedLink>{link("https://example.org/f.xml", "application/rss+xml", QStringLiteral("First")),
                           link("https://example.org/g.xml", "application/atom+xml")};

    // A "<" followed by a blank or a digit opens no tag.
    QTest::newRow("not a page at all") << QByteArray("just text, a < b, and <3") << QList<FeedLink>{};
}

// Runs once for each row. The comparison covers the order of the links, which has to be that of
// the page.
void tst_FeedLinks::pageShapes()
{
    QFETCH(QByteArray, page);
    QFETCH(QList<FeedLink>, expected);
    QCOMPARE(Orvane::findFeedLinks(page, PageUrl), expected);
}

// Checks order and completeness on a long page, where 5000 feed links alternate with as many
// stylesheet links. The number in each address keeps them distinct, so none is dropped as a
// duplicate.
void tst_FeedLinks::manyLinksInOrder()
{
    QByteArray page("<html><head>");
    QList<FeedLink> expected;
    for (int i = 0; i < 5000; ++i) {
        const QByteArray n = QByteArray::number(i);
        // Even numbers are RSS and odd ones Atom: 0 gives /f0 with the title T0 as RSS, and 1
        // gives /f1 as Atom. Neighbours that changed places would differ in type as well.
        const bool atom = i % 2;
        page += "<link rel=alternate type=" + QByteArray(atom ? "application/atom+xml" : "application/rss+xml")
            + " href=/f" + n + " title=T" + n + ">\n<link rel=stylesheet href=/s" + n + ".css>\n";
        // constData() points into a temporary that lives to the end of the statement, long enough
        // for link() to copy the text.
        expected.append(link(("https://example.org/f" + n).constData(), atom ? "application/atom+xml" : "application/rss+xml",
                             QStringLiteral("T%1").arg(i)));
    }
    QCOMPARE(Orvane::findFeedLinks(page, PageUrl), expected);
}

void tst_FeedLinks::hostileEnds_data()
{
    // Only a count is expected here.
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<int>("links");

    // Most rows put this complete link in front of the damage. A count of 1 then says two things:
    // what was found before the damage is kept, and the broken remainder adds nothing.
    const QByteArray good("<link rel=alternate type=application/rss+xml href=/ok>");
    QTest::newRow("cut inside a quoted value") << good + "<link rel=\"alternate\" type=\"application/rss+xml\" href=\"/a" << 1;
    QTest::newRow("cut inside a tag") << good + "<link rel=alternate type=application/rss+xml href=/b" << 1;
    QTest::newRow("unclosed comment") << good + "<!-- <link rel=alternate type=application/rss+xml href=/c>" << 1;
    QTest::newRow("unclosed script") << good + "<script><link rel=alternate type=application/rss+xml href=/d>" << 1;
    QTest::newRow("lone <") << good + "<" << 1;
    // The page is joined from pieces because a QByteArray made from a literal ends at the first
    // zero byte. The second link is complete despite the zero in its title, so both count.
    QTest::newRow("zero bytes") << good + QByteArray("<link rel=alternate type=application/rss+xml href=/z title=\"a") + '\0'
                                        + QByteArray("b\">") << 2;
    // Many openings that never close: each is passed over once.
    QTest::newRow("repeated unterminated openings") << QByteArray(20000, '<') + QByteArray("link rel=\"") << 0;
    // Before the first element, the feed test reads every declaration once.
    QTest::newRow("a million bytes of declarations before the page") << QByteArray("<!x>").repeated(250000) + good << 1;
    // One tag of about 400,000 bytes that repeats its attribute names 20,000 times. It has no
    // href, so nothing is reported.
    QTest::newRow("repeated rel phrases") << QByteArray("<link ") + QByteArray("rel=alternate type= ").repeated(20000) + ">" << 0;
}

void tst_FeedLinks::hostileEnds()
{
    QFETCH(QByteArray, page);
    QFETCH(int, links);
    QCOMPARE(Orvane::findFeedLinks(page, PageUrl).size(), links);
}

// A QCoreApplication is enough, so the test needs no display. The class is declared in a source
// file, which is why its moc output is included below.
QTEST_GUILESS_MAIN(tst_FeedLinks)
#include "tst_feedlinks.moc"
