/*
 * Checks which feed address findFeedLink() takes from a web page, given the page's bytes, its
 * address and sometimes a charset. Tables of small pages pin the order of preference, the
 * resolving of links and the decoding. The pages() table also holds unboundedFeedLink() to the
 * same answers, and that search then serves as the reference for large repeated input and for the
 * corpus, where no expected address is written down. Two tests run findFeedLinks() as well, so
 * that both functions agree on what is a page and how its text is decoded.
 */
#include "corpus.h"
#include "feeddiscoveryreference.h"
#include "loading/feeddiscovery_p.h"

#include <Orvane/feedlinks.h>

#include <QRegularExpression>
#include <QtTest>

using Orvane::findFeedLink;

// The slots ending in _data fill the table for the slot named like them, which runs once per row;
// longAddressIsTakenWhole() has no table and runs once.
class tst_FeedDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void pages_data();
    void pages();
    void brokenFeedsAreNoPages_data();
    void brokenFeedsAreNoPages();
    void pagesDecodedAsBrowsersDo_data();
    void pagesDecodedAsBrowsersDo();
    void linkResolution_data();
    void linkResolution();
    void hostilePages_data();
    void hostilePages();
    void longAddressIsTakenWhole();
    void corpusAgreesWithUnboundedSearch_data();
    void corpusAgreesWithUnboundedSearch();
};

void tst_FeedDiscovery::pages_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QUrl>("pageUrl");
    QTest::addColumn<QUrl>("expected");

    // Most rows use this page. Its file name and directory matter: "feed.json" resolves to
    // /blog/feed.json, while "/feed.json" resolves to the root of the host.
    const QUrl blog(QStringLiteral("http://example.org/blog/index.html"));

    // This row and the next differ in the order of the attributes, which must not matter.
    QTest::newRow("rss link, href after type")
        << QByteArray("<html><head><link rel=\"alternate\" type=\"application/rss+xml\" title=\"Posts\" "
                      "href=\"http://feeds.example.net/posts.rss\"></head></html>")
        << blog << QUrl(QStringLiteral("http://feeds.example.net/posts.rss"));
    QTest::newRow("rss link, href before type")
        << QByteArray("<head><link rel=\"alternate\" href=\"http://feeds.example.net/posts.rss\" "
                      "type=\"application/rss+xml\"/></head>")
        << blog << QUrl(QStringLiteral("http://feeds.example.net/posts.rss"));
    QTest::newRow("atom link")
        << QByteArray("<head><link rel=\"alternate\" type=\"application/atom+xml\" href=\"http://example.org/atom\"/></head>")
        << blog << QUrl(QStringLiteral("http://example.org/atom"));
    // The type outranks the position in the page: the Atom link comes first and still loses.
    QTest::newRow("rss type wins over an earlier atom link")
        << QByteArray("<link rel=\"alternate\" type=\"application/atom+xml\" href=\"http://example.org/atom\"/>\n"
                      "<link rel=\"alternate\" type=\"application/rss+xml\" title=\"x\" href=\"http://example.org/rss\"/>")
        << blog << QUrl(QStringLiteral("http://example.org/rss"));
    // The first link is an alternate too, a translation without a type. Taking the first alternate
    // in the page would return /de/ here.
    QTest::newRow("JSON Feed type wins over an earlier alternate that is no feed")
        << QByteArray("<link rel=\"alternate\" hreflang=\"de\" href=\"http://example.org/de/\">\n"
                      "<link rel=\"alternate\" type=\"application/feed+json\" title=\"JSON\" href=\"/feed.json\">")
        << blog << QUrl(QStringLiteral("http://example.org/feed.json"));
    QTest::newRow("application/json on an alternate link")
        << QByteArray("<link rel=\"alternate\" hreflang=\"de\" href=\"http://example.org/de/\">\n"
                      "<link rel=\"alternate\" type=\"application/json\" title=\"JSON\" href=\"feed.json\">")
        << blog << QUrl(QStringLiteral("http://example.org/blog/feed.json"));
    // The counterpart of the row before: application/json is a general type, so it counts only
    // together with the alternate relation.
    QTest::newRow("application/json on a link of another relation is no feed")
        << QByteArray("<link rel=\"manifest\" type=\"application/json\" title=\"m\" href=\"/manifest.json\">")
        << blog << QUrl();
    // Together with the rows above this gives the order for typed links: RSS before Atom and
    // before JSON Feed, wherever they stand in the page.
    QTest::newRow("rss type wins over an earlier JSON Feed link")
        << QByteArray("<link rel=\"alternate\" type=\"application/feed+json\" title=\"j\" href=\"/feed.json\">\n"
                      "<link rel=\"alternate\" type=\"application/rss+xml\" title=\"r\" href=\"/feed.rss\">")
        << blog << QUrl(QStringLiteral("http://example.org/feed.rss"));
    QTest::newRow("service.feed relation")
        << QByteArray("<link rel=\"service.feed\" type=\"application/x.atom+xml\" href=\"http://example.org/service\">")
        << blog << QUrl(QStringLiteral("http://example.org/service"));
    // Tag, attribute names and the relation's value are matched without regard to case, line
    // breaks and tabs separate attributes, and apostrophes quote as well as double quotes do.
    QTest::newRow("tag over several lines, upper case, apostrophes")
        << QByteArray("<LINK\n  REL='ALTERNATE'\n\tTYPE='application/atom+xml'\r\n  HREF='http://example.org/up'>")
        << blog << QUrl(QStringLiteral("http://example.org/up"));
    // The address of the page ends in index.php?p=12; neither the file name nor the query may show
    // up in the result.
    QTest::newRow("slash link keeps scheme and host, not the page's query")
        << QByteArray("<link rel=\"alternate\" type=\"application/rss+xml\" title=\"t\" href=\"/feed/\">")
        << QUrl(QStringLiteral("https://example.org/index.php?p=12"))
        << QUrl(QStringLiteral("https://example.org/feed/"));
    QTest::newRow("relative link replaces the page's file name")
        << QByteArray("<link rel=\"alternate\" type=\"application/atom+xml\" href=\"feed.xml\">")
        << blog << QUrl(QStringLiteral("http://example.org/blog/feed.xml"));
    QTest::newRow("protocol-relative link takes the page scheme")
        << QByteArray("<link rel=\"alternate\" type=\"application/atom+xml\" href=\"//cdn.example.net/f.atom\">")
        << QUrl(QStringLiteral("https://example.org/")) << QUrl(QStringLiteral("https://cdn.example.net/f.atom"));
    QTest::newRow("anchor to a feed on the page's host")
        << QByteArray("<body><a class=\"x\" href=\"http://example.org/news.rss\">News</a></body>")
        << blog << QUrl(QStringLiteral("http://example.org/news.rss"));
    // Goes through the anchors in order: a.rss is on another host, /about does not look like a
    // feed, b.rdf fits both and is taken, so c.xml is never the answer. The third anchor is in
    // upper case to show that this does not matter for the markup.
    QTest::newRow("first anchor candidate on the page's host wins")
        << QByteArray("<a href=\"http://other.example.com/a.rss\">a</a> <a href=\"http://example.org/about\">b</a> "
                      "<A HREF=\"http://example.org/b.rdf\">c</A> <a href=\"http://example.org/c.xml\">d</a>")
        << blog << QUrl(QStringLiteral("http://example.org/b.rdf"));
    // A link element is preferred even when a fitting anchor comes before it.
    QTest::newRow("link element wins over anchors")
        << QByteArray("<a href=\"http://example.org/anchor.rss\">a</a>"
                      "<link rel=\"alternate\" type=\"application/atom+xml\" href=\"http://example.org/link\">")
        << blog << QUrl(QStringLiteral("http://example.org/link"));
    // Case is ignored in the markup but not in the address: .RSS is not taken for .rss.
    QTest::newRow("upper-case extension is no candidate")
        << QByteArray("<a href=\"http://example.org/news.RSS\">News</a>") << blog << QUrl();
    // Anchors that lead only to other hosts or to pages that are not feeds give no link at all.
    QTest::newRow("feed anchors only on other hosts")
        << QByteArray("<a href=\"http://friend.example.com/feed.rss\">friend</a> <a href=\"/about\">about</a>")
        << blog << QUrl();
    // A relative anchor names no host, so on a page that has one it does not count as being on the
    // same host. The next row has a file: page without a host, where the same anchor is taken and
    // resolved.
    QTest::newRow("relative anchor on a page with a host")
        << QByteArray("<a href=\"feed.rss\">feed</a>") << blog << QUrl();
    QTest::newRow("relative anchor on a page without a host")
        << QByteArray("<a href=\"feed.rss\">feed</a>") << QUrl(QStringLiteral("file:///srv/site/index.html"))
        << QUrl(QStringLiteral("file:///srv/site/feed.rss"));
    QTest::newRow("no link") << QByteArray("<html><body><p>Nothing here.</p></body></html>") << blog << QUrl();
    QTest::newRow("empty page") << QByteArray() << blog << QUrl();
    QTest::newRow("nothing after a zero byte is searched")
        << QByteArray("<html><head>\0<link rel=\"alternate\" type=\"application/rss+xml\" title=\"t\" href=\"http://example.org/f\">", 91)
        << blog << QUrl();
}

void tst_FeedDiscovery::pages()
{
    QFETCH(QByteArray, page);
    QFETCH(QUrl, pageUrl);
    QFETCH(QUrl, expected);

    QCOMPARE(findFeedLink(page, pageUrl), expected);
    // Holds the reference search to the written answers too, which is what makes it fit to judge
    // findFeedLink() in the tests that have no expected address.
    QCOMPARE(unboundedFeedLink(page, pageUrl), expected);
}

// A feed that does not read (here strictly) still names pages with its links: none of them is
// the feed the document was meant to be.
void tst_FeedDiscovery::brokenFeedsAreNoPages_data()
{
    QTest::addColumn<QByteArray>("document");
    // False means that both functions must come back empty, although each such document holds a
    // link or anchor that looks usable.
    QTest::addColumn<bool>("isPage");

    QTest::newRow("atom, undeclared entity in an attribute")
        << QByteArray("<?xml version=\"1.0\"?>\n<feed xmlns=\"http://www.w3.org/2005/Atom\"><title type=\"&nbsp;\">t</title>"
                      "<link rel=\"alternate\" type=\"text/html\" href=\"http://example.org/\"/></feed>")
        << false;
    // The entity value holds a ">" inside the DOCTYPE. A scan that ended the DOCTYPE there would
    // not get to the root element, whose name also carries a prefix that has to be looked past.
    QTest::newRow("prefixed atom after a comment and a DOCTYPE holding >")
        << QByteArray("<!-- generated --><!DOCTYPE a:feed [<!ENTITY gt2 \"a>b\">]>\n<a:feed xmlns:a=\"http://www.w3.org/2005/Atom\">"
                      "<a:link rel=\"alternate\" href=\"http://example.org/\"/>&undeclared;</a:feed>")
        << false;
    // A byte order mark comes before the root, and the root's name is in upper case; neither may
    // hide that this is RSS.
    QTest::newRow("rss, not closed")
        << QByteArray("\xef\xbb\xbf<RSS version=\"2.0\"><channel><atom:link rel=\"alternate\" href=\"http://example.org/x.rss\"/>")
        << false;
    // The anchor has a feed's extension and is on the page's host, so in a page it would be a
    // candidate; only the root element rules it out.
    QTest::newRow("rdf")
        << QByteArray("<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><a href=\"http://example.org/f.rss\">")
        << false;
    // White space before the brace must not hide that this is JSON, and markup inside a JSON
    // string is not a page.
    QTest::newRow("json object")
        << QByteArray(" {\"html\": \"<link rel=alternate type=application/rss+xml href=http://example.org/f\"") << false;
    // The <feed> is inside a comment and must not be taken for the root element, which is html.
    QTest::newRow("page with a prolog is still a page")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE html><!-- <feed> --><html><head><link rel=\"alternate\" "
                      "type=\"application/atom+xml\" href=\"http://example.org/\"></head></html>")
        << true;
}

void tst_FeedDiscovery::brokenFeedsAreNoPages()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, isPage);
    const QUrl url(QStringLiteral("http://example.org/feed"));
    // A page must give a link and anything else none, so isEmpty() has to be the opposite of
    // isPage.
    QCOMPARE(findFeedLink(document, url).isEmpty(), !isPage);
    QCOMPARE(Orvane::findFeedLinks(document, url).isEmpty(), !isPage);
}

void tst_FeedDiscovery::pagesDecodedAsBrowsersDo_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("charset");
    QTest::addColumn<QUrl>("expected");

    // %1 takes a meta element or nothing, and %2 the name whose decoding is tested. The name
    // becomes part of the feed's address, so bytes read in the wrong charset give a different
    // address and the row fails.
    const QString html = QStringLiteral("<html><head>%1<link rel=\"alternate\" type=\"application/rss+xml\" "
                                        "title=\"t\" href=\"/%2.rss\"></head></html>");
    const auto page = [&html](const char *meta, const QString &name) { return html.arg(QLatin1String(meta), name); };
    const auto feed = [](const QString &name) { return QUrl(QStringLiteral("http://example.org/%1.rss").arg(name)); };
    const QString cafe = QStringLiteral("caf\u00e9");
    const QString cyrillic = QStringLiteral("\u0434\u0430");

    // Writes each character as two bytes, the low one first: é, U+00E9, becomes E9 00. The
    // big-endian loop below swaps them to 00 E9.
    QByteArray utf16le("\xff\xfe");
    for (const QChar c : page("", cafe))
        utf16le.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
    QByteArray utf16be("\xfe\xff");
    for (const QChar c : page("", cafe))
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    QTest::newRow("UTF-16LE with a byte order mark") << utf16le << QByteArray() << feed(cafe);
    QTest::newRow("UTF-16BE with a byte order mark") << utf16be << QByteArray() << feed(cafe);
    QTest::newRow("UTF-8 without a declaration") << page("", cafe).toUtf8() << QByteArray() << feed(cafe);
    // If the given charset won, the two bytes of é, C3 A9, would be read as two Windows-1251
    // characters and the address would not match.
    QTest::newRow("byte order mark over the transport charset")
        << "\xef\xbb\xbf" + page("", cafe).toUtf8() << QByteArray("windows-1251") << feed(cafe);
    // toLatin1() turns the two letters into the bytes E4 and E0, which Windows-1251 reads as
    // U+0434 and U+0430, the cyrillic name. The rows below use the same trick to get chosen bytes
    // into the page.
    QTest::newRow("transport charset")
        << page("", QStringLiteral("\u00e4\u00e0")).toLatin1() << QByteArray("windows-1251") << feed(cyrillic);
    // In ISO-8859-5 the bytes E4 E0 are two other Cyrillic letters, U+0444 and U+0440, so the row
    // can tell which of the two charsets was used.
    QTest::newRow("transport charset over meta")
        << page("<meta charset=\"iso-8859-5\">", QStringLiteral("\u00e4\u00e0")).toLatin1() << QByteArray("windows-1251")
        << feed(cyrillic);
    QTest::newRow("meta http-equiv")
        << page("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">",
                QStringLiteral("\u00e4\u00e0")).toLatin1()
        << QByteArray() << feed(cyrillic);
    // Byte 80 is a control character in ISO-8859-1 and the euro sign in Windows-1252; browsers
    // read pages labelled with the first as the second.
    QTest::newRow("meta charset, ISO-8859-1 read as Windows-1252")
        << page("<meta charset=iso-8859-1>", QStringLiteral("\u0080")).toLatin1() << QByteArray()
        << feed(QStringLiteral("\u20ac"));
    // Byte 93 cannot start a character in UTF-8, so with no charset given the text falls back to
    // Windows-1252, where 93 and 94 are the curly quotes.
    QTest::newRow("not UTF-8: Windows-1252")
        << page("", QStringLiteral("\u0093q\u0094")).toLatin1() << QByteArray()
        << feed(QStringLiteral("\u201cq\u201d"));
}

void tst_FeedDiscovery::pagesDecodedAsBrowsersDo()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, charset);
    QFETCH(QUrl, expected);
    const QUrl pageUrl(QStringLiteral("http://example.org/index.html"));
    QCOMPARE(findFeedLink(page, pageUrl, charset), expected);
    const QList<Orvane::FeedLink> links = Orvane::findFeedLinks(page, pageUrl, charset);
    // Each page holds one link, so a second entry would mean that the same link was listed twice.
    QCOMPARE(links.size(), 1);
    QCOMPARE(links.first().url, expected);
}

void tst_FeedDiscovery::linkResolution_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<QUrl>("pageUrl");
    QTest::addColumn<QUrl>("expected");

    const QUrl blog(QStringLiteral("http://host/blog/index.html"));
    const QUrl withQuery(QStringLiteral("http://host/blog/index.php?page=2#top"));
    const QUrl local(QStringLiteral("file:///home/me/site/index.html"));
    QTest::newRow("file name replaced") << QStringLiteral("feed.xml") << blog << QUrl(QStringLiteral("http://host/blog/feed.xml"));
    // Step by step from /blog/: "./" stays, "a/" goes down, the first "../" returns to /blog/ and
    // the second reaches the root, which leaves /feed.xml.
    QTest::newRow("dot segments removed")
        << QStringLiteral("./a/../../feed.xml") << blog << QUrl(QStringLiteral("http://host/feed.xml"));
    // The page's path ends in a slash, so there is no file name to replace and the link is added
    // to it.
    QTest::newRow("directory page") << QStringLiteral("feed.xml") << QUrl(QStringLiteral("http://host/blog/"))
                                    << QUrl(QStringLiteral("http://host/blog/feed.xml"));
    QTest::newRow("path link drops the page's query and fragment")
        << QStringLiteral("/feed") << withQuery << QUrl(QStringLiteral("http://host/feed"));
    QTest::newRow("query taken from the link")
        << QStringLiteral("feed.php?type=rss") << withQuery << QUrl(QStringLiteral("http://host/blog/feed.php?type=rss"));
    QTest::newRow("local page") << QStringLiteral("feed.xml") << local << QUrl(QStringLiteral("file:///home/me/site/feed.xml"));
    QTest::newRow("network-path link takes the page's scheme")
        << QStringLiteral("//cdn.example.net/f.atom") << QUrl(QStringLiteral("https://host/"))
        << QUrl(QStringLiteral("https://cdn.example.net/f.atom"));
    // QUrl puts scheme and host in lower case on both sides, so what the row really pins is the
    // path: "a/.." stays, because an absolute link is not resolved against the page.
    QTest::newRow("absolute link as written")
        << QStringLiteral("HTTPS://Feeds.Example.net/a/../f.rss?x=1") << blog
        << QUrl(QStringLiteral("HTTPS://Feeds.Example.net/a/../f.rss?x=1"), QUrl::TolerantMode);
    QTest::newRow("&amp; in the query")
        << QStringLiteral("/index.php?feed=rss2&amp;cat=4") << blog << QUrl(QStringLiteral("http://host/index.php?feed=rss2&cat=4"));
    // &#47; is a slash and &#x2E; a full stop. They are decoded before the link is resolved, so
    // the slash separates path segments.
    QTest::newRow("numeric references") << QStringLiteral("a&#47;b&#x2E;xml") << blog << QUrl(QStringLiteral("http://host/blog/a/b.xml"));
    // None of these is a complete reference: &b and &amp lack the semicolon, &#xZZ; has no
    // hexadecimal digits and &; has no name. Each must come through unchanged.
    QTest::newRow("ampersand that starts no reference stays")
        << QStringLiteral("f.php?a=1&b=2&amp=3&#xZZ;&;") << blog
        << QUrl(QStringLiteral("http://host/blog/f.php?a=1&b=2&amp=3&#xZZ;&;"), QUrl::TolerantMode);
    // The page itself is no feed link: a reader following one would load the page again.
    QTest::newRow("empty link is none") << QString() << blog << QUrl();
    // Resolved, it would be the page's own address with a fragment, so it falls under the same
    // rule as the empty link.
    QTest::newRow("fragment-only link is none") << QStringLiteral("#feed") << blog << QUrl();
    QTest::newRow("&lt; &gt; &apos; decoded")
        << QStringLiteral("a&lt;b&gt;c&apos;d.xml") << blog << QUrl(QStringLiteral("http://host/blog/a<b>c'd.xml"), QUrl::TolerantMode);
}

// The ordinary markup of a blog page, resolved as a browser resolves it.
void tst_FeedDiscovery::linkResolution()
{
    QFETCH(QString, href);
    QFETCH(QUrl, pageUrl);
    QFETCH(QUrl, expected);
    // The href goes into a double-quoted attribute as Latin-1, so a row may use neither a double
    // quote nor a character beyond Latin-1.
    const QByteArray page = "<head><link rel=\"alternate\" type=\"application/rss+xml\" title=\"t\" href=\""
        + href.toLatin1() + "\"></head>";
    QCOMPARE(findFeedLink(page, pageUrl), expected);
}

void tst_FeedDiscovery::hostilePages_data()
{
    // The phrase is repeated to fill the page and the tail is added once at the end. A phrase may
    // not be empty, as the test divides by its size, nor longer than 4096 bytes, or the small page
    // would hold none of it.
    QTest::addColumn<QByteArray>("phrase");
    QTest::addColumn<QByteArray>("tail");

    // A complete link placed after all the repetitions, to see whether the search still gives the
    // reference's answer once it has worked through them.
    const QByteArray link("<link rel=\"alternate\" type=\"application/rss+xml\" title=\"t\" href=\"http://example.org/real\">");

    QTest::newRow("repeated relation phrases") << QByteArray("rel=alternate type=") << QByteArray();
    QTest::newRow("repeated relation phrases, then a link") << QByteArray("rel=alternate type=") << link;
    QTest::newRow("repeated relation phrases with href")
        << QByteArray("rel=alternate type=\"application/rss+xml\"xx href") << QByteArray();
    QTest::newRow("unclosed link tags") << QByteArray("<link rel=\"alternate\" ") << link;
    QTest::newRow("unclosed anchors") << QByteArray("<a <a href") << QByteArray();
    QTest::newRow("relation words without equals signs") << QByteArray("rel ") << link;
    QTest::newRow("no closing bracket") << QByteArray("x") << QByteArray();
    QTest::newRow("one link element, then no closing bracket")
        << QByteArray("<link rel=\"alternate\" type=\"application/rss+xml\" ") + QByteArray(300, 'x') << QByteArray();
}

// A hostile shape repeated over a few megabytes must give what the unbounded search gives on a few
// kilobytes of it (where the unbounded search is still quick). No time is asserted: the page must
// simply come back within the normal run.
void tst_FeedDiscovery::hostilePages()
{
    QFETCH(QByteArray, phrase);
    QFETCH(QByteArray, tail);

    const QUrl pageUrl(QStringLiteral("http://example.org/dir/page"));
    // The division rounds down to whole phrases: the 19 bytes of "rel=alternate type=" fit 215
    // times into 4096 bytes and 165564 times into three megabytes.
    const QByteArray small = phrase.repeated(4096 / phrase.size()) + tail;
    const QByteArray big = phrase.repeated(3 * 1024 * 1024 / phrase.size()) + tail;
    // The searches run on different sizes, so a row's answer must not depend on the number of
    // repetitions. Whether a link is found or not is open; the two only have to agree.
    QCOMPARE(findFeedLink(big, pageUrl), unboundedFeedLink(small, pageUrl));
}

void tst_FeedDiscovery::longAddressIsTakenWhole()
{
    // 19 characters, 5000 times "p" and ".rss" make an address of 5023 characters. A limit on how
    // far the search looks must not cut it or make it skip the link.
    const QString address = QStringLiteral("http://example.org/") + QString(5000, QLatin1Char('p')) + QStringLiteral(".rss");
    const QByteArray link = "<link rel=\"alternate\" type=\"application/rss+xml\" href=\"" + address.toLatin1() + "\">";
    QCOMPARE(findFeedLink(link, QUrl(QStringLiteral("http://example.org/"))), QUrl(address));

    // The same address in an anchor, where the extension that makes it a candidate is at the very
    // end. The page is on the same host, as anchors need.
    const QByteArray anchor = "<a href=\"" + address.toLatin1() + "\">feed</a>";
    QCOMPARE(findFeedLink(anchor, QUrl(QStringLiteral("http://example.org/"))), QUrl(address));
}

void tst_FeedDiscovery::corpusAgreesWithUnboundedSearch_data()
{
    // The filter lets each corpus entry through, whether it is a feed, a page or something else.
    ORVANE_CORPUS_DATA({}, [](const CorpusFile &) { return true; }, "file");
}

// Real feeds and pages are full of link elements and anchors: the bounded search must find
// exactly what the unbounded one finds in every one of them.
void tst_FeedDiscovery::corpusAgreesWithUnboundedSearch()
{
    QFETCH(QString, path);
    QFile file(CorpusManifest::filePath(path));
    // A corpus file that cannot be opened fails the row; otherwise both searches would get no data
    // and agree on nothing.
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const QByteArray data = file.readAll();
    // One made-up address serves for the whole corpus. It has a directory, a file name and a
    // query, so relative links in the files have something to replace and drop.
    const QUrl pageUrl(QStringLiteral("http://example.org/dir/page.html?q=1"));
    QCOMPARE(findFeedLink(data, pageUrl), unboundedFeedLink(data, pageUrl));
}

// Runs without a GUI application. The include below brings in the generated code for the class,
// which is defined here and not in a header.
QTEST_GUILESS_MAIN(tst_FeedDiscovery)
#include "tst_feeddiscovery.moc"
