/*
 * Parses two in-memory feeds, one RSS and one Atom, under different parse options and compares the
 * text that the feed and item accessors return. Both carry escaped HTML with scripts, event
 * attributes and relative image URLs, which shows what SafeHtml removes, what AbsoluteHtmlUrls
 * rewrites and what a plain parse leaves alone. Expected strings are exact, down to how a tag is
 * closed. The last test sends the Atom bytes through a Loader instead, using a retriever that
 * answers from memory.
 */
#include <Orvane/dataretriever.h>
#include <Orvane/documentsource.h>
#include <Orvane/feed.h>
#include <Orvane/image.h>
#include <Orvane/item.h>
#include <Orvane/loader.h>
#include <Orvane/parsercollection.h>

#include "executablehtml.h"

#include <QtTest>

using namespace Orvane;

namespace {

const QByteArray Rss =
    "<rss version=\"2.0\"><channel>"
    "<title>Cats &amp; &lt;b&gt;dogs&lt;/b&gt;</title><link>http://p.example/dir/</link>"
    "<description>&lt;img src=\"logo.png\" onload=\"x()\"&gt;</description>"
    "<item><title>One &lt;script&gt;x()&lt;/script&gt;</title><link>http://p.example/posts/1</link>"
    "<description>&lt;p onclick=\"x()\"&gt;Hi &lt;img src=\"a.png\"&gt;&lt;a href=\"javascript:x()\"&gt;l&lt;/a&gt;</description></item>"
    "<item><title>Two</title><description>&lt;img src=\"b.png\"&gt;</description></item>"
    "</channel></rss>";

// Title and content are declared type="html", so both are subject to cleaning, unlike the RSS
// channel title.
const QByteArray Atom =
    "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title type=\"html\">&lt;i onmouseover=\"x()\"&gt;Feed&lt;/i&gt;</title>"
    "<id>urn:f</id><updated>2020-01-01T00:00:00Z</updated>"
    "<entry><id>urn:e</id><title>E</title><updated>2020-01-01T00:00:00Z</updated>"
    "<content type=\"html\">&lt;img src=\"c.png\"&gt;&lt;script&gt;x()&lt;/script&gt;</content></entry></feed>";

class AnsweringRetriever : public DataRetriever
{
    Q_OBJECT

public:
    AnsweringRetriever(const QByteArray &data, const QUrl &finalUrl) : m_data(data), m_finalUrl(finalUrl) {}
    // Ignores the requested URL and emits before returning, so the receiver must be connected
    // before this call.
    void retrieveData(const QUrl &) override { emit dataRetrieved(m_data, true); }
    int errorCode() const override { return 0; }
    void abort() override {}
    QUrl finalUrl() const override { return m_finalUrl; }

private:
    QByteArray m_data;
    QUrl m_finalUrl;
};

} // namespace

class tst_SafeHtmlFeeds : public QObject
{
    Q_OBJECT

private slots:
    void offByDefault()
    {
        const FeedPtr feed = parse(DocumentSource(Rss, QStringLiteral("http://p.example/feed.xml")));
        // QVERIFY leaves the test function on failure, so a null feed is not dereferenced below.
        QVERIFY(feed);
        QCOMPARE(feed->items().at(0)->title(), QStringLiteral("One <script>x()</script>"));
        QVERIFY(feed->items().at(0)->description().contains(QLatin1String("onclick")));
        // No option is the plain parse, not a view over it.
        const FeedPtr same = parse(DocumentSource(Rss, QString()), NoParseOption);
        QVERIFY(same->items().at(0)->description().contains(QLatin1String("onclick")));
    }

    void safeHtmlInRss()
    {
        const FeedPtr feed = parse(DocumentSource(Rss, QStringLiteral("http://p.example/feed.xml")), SafeHtml);
        QVERIFY(feed);
        const QList<ItemPtr> items = feed->items();
        QCOMPARE(items.size(), 2);
        // The script element goes together with its text, but the space before it stays.
        QCOMPARE(items.at(0)->title(), QStringLiteral("One "));
        // Relative to the channel's link (Item::baseUrl()), not the item's own.
        QCOMPARE(items.at(0)->description(),
                 QStringLiteral("<p>Hi <img src=\"http://p.example/dir/a.png\"/><a>l</a></p>"));
        QCOMPARE(items.at(1)->description(), QStringLiteral("<img src=\"http://p.example/dir/b.png\"/>"));
        QCOMPARE(items.at(0)->baseUrl(), QUrl(QStringLiteral("http://p.example/dir/")));
        // The sample has no dates, so a plain parse supplies the expected value.
        QCOMPARE(items.at(0)->published(), parse(DocumentSource(Rss, QString()))->items().at(0)->published());
        QCOMPARE(feed->description(), QStringLiteral("<img src=\"http://p.example/dir/logo.png\"/>"));
        // An RSS channel title is not HTML, and stays as written.
        QCOMPARE(feed->title(), QStringLiteral("Cats & <b>dogs</b>"));
        // Everything else reads through.
        QCOMPARE(items.at(0)->link(), QStringLiteral("http://p.example/posts/1"));
        QCOMPARE(feed->link(), QStringLiteral("http://p.example/dir/"));
        // There is no guid either; the id must come out the same whether or not the HTML is
        // cleaned.
        QCOMPARE(items.at(0)->id(), parse(DocumentSource(Rss, QString()))->items().at(0)->id());
        QVERIFY(feed->specificDocument());
        QVERIFY(items.at(0)->specificItem());
        QVERIFY(feed->debugInfo().contains(QLatin1String("<img src=\"http://p.example/dir/b.png\"/>")));
        // This check does not depend on the exact strings above: no executable part may turn up in
        // the joined text.
        for (const ItemPtr &item : items) {
            QCOMPARE(OrvaneTest::executableParts(item->title() + item->description() + item->content()),
                     QStringList());
        }
    }

    void safeHtmlInAtom()
    {
        const FeedPtr feed = parse(DocumentSource(Atom, QStringLiteral("http://a.example/x/atom.xml")), SafeHtml);
        QVERIFY(feed);
        QCOMPARE(feed->title(), QStringLiteral("<i>Feed</i>"));
        // No links at all: the document's own URL is the base.
        QCOMPARE(feed->items().at(0)->content(), QStringLiteral("<img src=\"http://a.example/x/c.png\"/>"));
    }

    void absoluteUrlsOnly()
    {
        const FeedPtr feed = parse(DocumentSource(Atom, QStringLiteral("http://a.example/x/atom.xml")),
                                   AbsoluteHtmlUrls, QStringLiteral("atom"));
        // Resolving URLs still rewrites the tag, so <img ...> comes back as <img .../>, but the
        // script stays.
        QCOMPARE(feed->items().at(0)->content(),
                 QStringLiteral("<img src=\"http://a.example/x/c.png\"/><script>x()</script>"));
        QCOMPARE(feed->title(), QStringLiteral("<i onmouseover=\"x()\">Feed</i>"));
    }

    void extensionsReadThrough()
    {
        const QByteArray rss = "<rss version=\"2.0\" xmlns:atom=\"http://www.w3.org/2005/Atom\" "
                               "xmlns:media=\"http://search.yahoo.com/mrss/\"><channel><title>T</title>"
                               "<atom:link rel=\"hub\" href=\"http://hub.example/\"/>"
                               "<atom:link rel=\"self\" href=\"http://p.example/feed\"/>"
                               "<item><title>I</title><media:content url=\"http://p.example/v.mp4\"/></item>"
                               "</channel></rss>";
        const FeedPtr plain = parse(DocumentSource(rss, QString()));
        const FeedPtr safe = parse(DocumentSource(rss, QString()), SafeHtml);
        // The self link uses the same atom:link element, so this also shows that hubs are told
        // apart by rel.
        QCOMPARE(safe->hubs(), QStringList{QStringLiteral("http://hub.example/")});
        QCOMPARE(safe->selfUrl(), plain->selfUrl());
        const ItemPtr item = safe->items().at(0);
        QCOMPARE(item->media().size(), 1);
        QCOMPARE(item->image()->url(), plain->items().at(0)->image()->url());
        // This feed holds no HTML to clean, so the two dumps must agree to the letter.
        QCOMPARE(safe->debugInfo(), plain->debugInfo());
    }

    void failedParseStaysNull()
    {
        QVERIFY(!parse(DocumentSource(QByteArray("<html/>"), QString()), SafeHtml));
        // The error is kept on the shared parser collection, so read it straight after the parse
        // it belongs to.
        QCOMPARE(parserCollection()->lastError(), NoParserAccepted);
    }

    void loaderResolvesAgainstTheFinalUrl()
    {
        Loader *loader = Loader::create();
        QCOMPARE(loader->parseOptions(), ParseOptions(NoParseOption));
        // Set the options before loadFrom(), since this retriever can answer within that call.
        loader->setParseOptions(SafeHtml);
        QCOMPARE(loader->parseOptions(), ParseOptions(SafeHtml));
        FeedPtr received;
        connect(loader, &Loader::loadingComplete, this,
                [&received](Loader *, const FeedPtr &feed, ErrorCode) { received = feed; });
        loader->loadFrom(QUrl(QStringLiteral("http://a.example/asked")),
                         new AnsweringRetriever(Atom, QUrl(QStringLiteral("http://b.example/moved/feed"))));
        // Runs the event loop until the feed arrives or the wait times out, so an immediate and a
        // later answer both pass.
        QTRY_VERIFY(received);
        QCOMPARE(received->items().at(0)->content(), QStringLiteral("<img src=\"http://b.example/moved/c.png\"/>"));
    }
};

// The moc output is included below because the Q_OBJECT classes are defined in this .cpp.
QTEST_GUILESS_MAIN(tst_SafeHtmlFeeds)
#include "tst_safehtmlfeeds.moc"
