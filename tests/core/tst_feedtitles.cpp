/*
 * Parses one small feed per row and compares the title the library reports with the expected
 * string. The rows differ in feed format and in how the title is escaped, so they pin down how
 * many levels of escaping are removed or added.
 */
#include <Orvane/documentsource.h>
#include <Orvane/feed.h>
#include <Orvane/parsercollection.h>

#include <QtTest>

using namespace Orvane;

// What Feed::title() holds per family, as docs/formats.md and feed.h describe it: HTML everywhere but
// RSS 0.9x/2.0, whose channel title is the text as written.
class tst_FeedTitles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void title_data()
    {
        QTest::addColumn<QByteArray>("feed");
        QTest::addColumn<QString>("title");

        // The XML parser removes the one level of escaping and nothing puts it back.
        QTest::newRow("rss2: text as written")
            << QByteArray("<rss version='2.0'><channel><title>AT&amp;T &lt;News&gt;</title><link>http://x/</link>"
                          "<description>d</description></channel></rss>")
            << QStringLiteral("AT&T <News>");
        QTest::newRow("rss 1.0: escaped text")
            << QByteArray("<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' "
                          "xmlns='http://purl.org/rss/1.0/'><channel rdf:about='http://x/'>"
                          "<title>AT&amp;T News</title></channel></rdf:RDF>")
            << QStringLiteral("AT&amp;T News");
        QTest::newRow("atom: escaped text")
            << QByteArray("<feed xmlns='http://www.w3.org/2005/Atom'><title>AT&amp;T &lt;News&gt;</title></feed>")
            << QStringLiteral("AT&amp;T &lt;News&gt;");
        // XML parsing turns &amp;amp; into &amp;, which is already HTML and must not be escaped
        // again.
        QTest::newRow("atom: html as it is")
            << QByteArray("<feed xmlns='http://www.w3.org/2005/Atom'><title type='html'>AT&amp;amp;T &lt;b&gt;News&lt;/b&gt;"
                          "</title></feed>")
            << QStringLiteral("AT&amp;T <b>News</b>");
        // JSON has no markup escaping, so the raw & and < have to be escaped on the way out.
        QTest::newRow("json feed: escaped text")
            << QByteArray("{\"version\":\"https://jsonfeed.org/version/1.1\",\"title\":\"AT&T <News>\",\"items\":[]}")
            << QStringLiteral("AT&amp;T &lt;News&gt;");
    }

    void title()
    {
        QFETCH(QByteArray, feed);
        QFETCH(QString, title);
        const FeedPtr parsed = Orvane::parse(DocumentSource(feed, QStringLiteral("http://x/feed")));
        // Stops on a null feed before the title is read through the pointer.
        QVERIFY2(parsed, "the fixture parses");
        QCOMPARE(parsed->title(), title);
    }
};

QTEST_GUILESS_MAIN(tst_FeedTitles)
#include "tst_feedtitles.moc"
