/*
 * Parses feeds full of relative references and checks the absolute URLs that the model returns.
 * urls_data() builds its documents from a template per format, varying the channel link, the
 * xml:base or the document URL while the relative references mostly stay the same, so a changed
 * result points at the base that was chosen. urls() parses a row and compares the feed's link and
 * image, then the first item's link, enclosure, comments and base. Two further tests use documents
 * of their own, for xml:base on single RSS elements and for URLs from extensions.
 */
#include <Orvane/enclosure.h>
#include <Orvane/feed.h>
#include <Orvane/image.h>
#include <Orvane/item.h>
#include <Orvane/mediacontent.h>
#include <Orvane/orvane.h>

#include <QtTest>

using namespace Orvane;

// Every URL the model hands out, in every family, resolved against the same rule: the nearest
// xml:base, else (RSS) the channel's link, else the document's URL; one with a scheme as written.
class tst_ModelUrls : public QObject
{
    Q_OBJECT

private slots:
    void urls_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("documentUrl");
        QTest::addColumn<QString>("feedLink");
        QTest::addColumn<QString>("itemLink");
        QTest::addColumn<QString>("enclosure");
        QTest::addColumn<QString>("comments");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("itemBase");

        // The document sits in /feeds/, a directory that no channel link or xml:base uses, so a
        // result under /feeds/ shows that the document's URL was the base.
        const QString doc = QStringLiteral("http://d.example/feeds/rss.xml");
        // The channel text goes before the image and the item text before the enclosure, so either
        // can be left empty. The enclosure, comments and logo are fixed relative references that
        // show which base applied.
        const auto rss = [](const char *channel, const char *item) {
            return QByteArray("<rss version='2.0' xmlns:wfw='http://wellformedweb.org/CommentAPI/'><channel>") + channel
                + "<image><url>logo.png</url><title>i</title><link>/</link></image><item>" + item
                + "<enclosure url='media/a.mp3' length='1' type='audio/mpeg'/><comments>c?id=1</comments></item>"
                  "</channel></rss>";
        };
        // A leading slash replaces the whole path, so /ep3 loses /dir/, while media/a.mp3 is
        // placed below it.
        QTest::newRow("rss, channel link with a directory")
            << rss("<link>http://p.example/dir/</link>", "<link>/ep3</link>") << doc << "http://p.example/dir/"
            << "http://p.example/ep3" << "http://p.example/dir/media/a.mp3" << "http://p.example/dir/c?id=1"
            << "http://p.example/dir/logo.png" << "http://p.example/dir/";
        // The base path ends in a file, so d;p?q is dropped first, leaving /b/c/; then ../g climbs
        // one level to /b/g. The base itself is still reported whole.
        QTest::newRow("rss, dot segments against a file")
            << rss("<link>http://a/b/c/d;p?q</link>", "<link>../g</link>") << doc << "http://a/b/c/d;p?q"
            << "http://a/b/g" << "http://a/b/c/media/a.mp3" << "http://a/b/c/c?id=1" << "http://a/b/c/logo.png"
            << "http://a/b/c/d;p?q";
        QTest::newRow("rss, relative channel link against the document")
            << rss("<link>/blog/</link>", "<link>p1</link>") << doc << "http://d.example/blog/" << "http://d.example/blog/p1"
            << "http://d.example/blog/media/a.mp3" << "http://d.example/blog/c?id=1" << "http://d.example/blog/logo.png"
            << "http://d.example/blog/";
        // The feed link stays empty; the document's URL acts as a base without being reported as a
        // link.
        QTest::newRow("rss, no channel link: the document")
            << rss("", "<link>p1</link>") << doc << "" << "http://d.example/feeds/p1" << "http://d.example/feeds/media/a.mp3"
            << "http://d.example/feeds/c?id=1" << "http://d.example/feeds/logo.png" << doc;
        // The attribute is spliced into the item's tag alone, so the image, which lies outside the
        // item, still resolves against the channel link.
        QTest::newRow("rss, xml:base on the item wins over the channel link")
            << rss("<link>http://p.example/dir/</link>", "<link>b</link>").replace("<item>", "<item xml:base='http://x.example/a/'>")
            << doc << "http://p.example/dir/" << "http://x.example/a/b" << "http://x.example/a/media/a.mp3"
            << "http://x.example/a/c?id=1" << "http://p.example/dir/logo.png" << "http://x.example/a/";
        // An xml:base on the root also beats the channel link, for the image as well as the item,
        // though the absolute channel link itself is unchanged.
        QTest::newRow("rss, relative xml:base on the root against the document")
            << rss("<link>http://p.example/dir/</link>", "<link>p1</link>").replace("<rss ", "<rss xml:base='/base/' ")
            << doc << "http://p.example/dir/" << "http://d.example/base/p1"
            << "http://d.example/base/media/a.mp3" << "http://d.example/base/c?id=1" << "http://d.example/base/logo.png"
            << "http://d.example/base/";
        // With an empty document URL the relative references come back as written. The absolute
        // link keeps its capitals and its dot segment, so it must not pass through URL
        // normalisation.
        QTest::newRow("rss, scheme kept as written, nothing to resolve against")
            << rss("", "<link>HTTP://Other.Example/x/../y</link>") << "" << "" << "HTTP://Other.Example/x/../y"
            << "media/a.mp3" << "c?id=1" << "logo.png" << "";

        // Attributes can be put on the feed or on the entry, to set xml:base at either level. The
        // logo and the home link belong to the feed, the other references to the entry.
        const auto atom = [](const char *feedAttributes, const char *entryAttributes) {
            return QByteArray("<feed xmlns='http://www.w3.org/2005/Atom' xmlns:wfw='http://wellformedweb.org/CommentAPI/' ")
                + feedAttributes + "><title>a</title><id>urn:f</id><link href='home'/><logo>logo.png</logo><entry "
                + entryAttributes + "><id>urn:e</id><title>e</title><link href='post'/>"
                  "<link rel='enclosure' href='media/a.mp3'/><wfw:commentRss>c.atom</wfw:commentRss></entry></feed>";
        };
        const QString atomDoc = QStringLiteral("http://d.example/feeds/atom.xml");
        QTest::newRow("atom, xml:base on the feed")
            << atom("xml:base='http://a.example/blog/'", "") << atomDoc << "http://a.example/blog/home"
            << "http://a.example/blog/post" << "http://a.example/blog/media/a.mp3" << "http://a.example/blog/c.atom"
            << "http://a.example/blog/logo.png" << "http://a.example/blog/";
        QTest::newRow("atom, no xml:base: the document")
            << atom("", "") << atomDoc << "http://d.example/feeds/home" << "http://d.example/feeds/post"
            << "http://d.example/feeds/media/a.mp3" << "http://d.example/feeds/c.atom" << "http://d.example/feeds/logo.png"
            << atomDoc;
        // /x/ resolves against the document and governs the entry only; the feed's home link and
        // logo stay under /feeds/.
        QTest::newRow("atom, relative xml:base on the entry")
            << atom("", "xml:base='/x/'") << atomDoc << "http://d.example/feeds/home" << "http://d.example/x/post"
            << "http://d.example/x/media/a.mp3" << "http://d.example/x/c.atom" << "http://d.example/feeds/logo.png"
            << "http://d.example/x/";

        // The image and item are siblings of the channel rather than its children, yet the
        // channel's link still has to reach them as their base. There is no enclosure, so that
        // column is empty in the RDF rows.
        const QByteArray rdf("<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' xmlns='http://purl.org/rss/1.0/'"
                             " xmlns:wfw='http://wellformedweb.org/CommentAPI/'>"
                             "<channel rdf:about='urn:c'><title>r</title><link>http://r.example/site/</link>"
                             "<image rdf:resource='urn:i'/><items><rdf:Seq><rdf:li rdf:resource='urn:1'/></rdf:Seq></items></channel>"
                             "<image rdf:about='urn:i'><title>i</title><url>i.png</url><link>/</link></image>"
                             "<item rdf:about='urn:1'><title>t</title><link>a/../b</link><wfw:commentRss>c.rss</wfw:commentRss></item>"
                             "</rdf:RDF>");
        QTest::newRow("rdf, channel link") << rdf << "http://d.example/feeds/feed.rdf" << "http://r.example/site/"
                                          << "http://r.example/site/b" << "" << "http://r.example/site/c.rss"
                                          << "http://r.example/site/i.png" << "http://r.example/site/";
        // replace() edits in place, so the constant is copied first and stays usable for the next
        // row.
        QTest::newRow("rdf, relative channel link")
            << QByteArray(rdf).replace("http://r.example/site/", "/site/") << "http://d.example/feeds/feed.rdf"
            << "http://d.example/site/" << "http://d.example/site/b" << "" << "http://d.example/site/c.rss"
            << "http://d.example/site/i.png" << "http://d.example/site/";
        QTest::newRow("rdf, xml:base on the root")
            << QByteArray(rdf).replace("http://r.example/site/", "/site/").replace("<rdf:RDF ", "<rdf:RDF xml:base='http://b.example/x/' ")
            << "http://d.example/feeds/feed.rdf" << "http://b.example/site/" << "http://b.example/x/b" << ""
            << "http://b.example/x/c.rss" << "http://b.example/x/i.png" << "http://b.example/x/";

        const QByteArray json("{\"version\": \"https://jsonfeed.org/version/1.1\", \"title\": \"j\", \"home_page_url\": \"/\","
                              " \"icon\": \"i.png\", \"items\": [{\"id\": \"1\", \"url\": \"posts/../p\","
                              " \"attachments\": [{\"url\": \"m.mp3\", \"mime_type\": \"audio/mpeg\"}]}]}");
        QTest::newRow("json, the document") << json << "http://j.example/dir/feed.json" << "http://j.example/"
                                           << "http://j.example/dir/p" << "http://j.example/dir/m.mp3" << ""
                                           << "http://j.example/dir/i.png" << "http://j.example/dir/feed.json";
    }

    void urls()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, documentUrl);
        QFETCH(QString, feedLink);
        QFETCH(QString, itemLink);
        QFETCH(QString, enclosure);
        QFETCH(QString, comments);
        QFETCH(QString, image);
        QFETCH(QString, itemBase);

        const FeedPtr feed = parse(DocumentSource(document, documentUrl));
        QVERIFY(feed);
        QCOMPARE(feed->link(), feedLink);
        // The image is dereferenced without a check, which relies on each row's document naming a
        // logo, image or icon.
        QCOMPARE(feed->image()->url(), image);
        const ItemPtr item = feed->items().value(0);
        QVERIFY(item);
        QCOMPARE(item->link(), itemLink);
        QCOMPARE(item->enclosures().isEmpty() ? QString() : item->enclosures().first()->url(), enclosure);
        // One column serves two properties: the RSS rows fill the comments link, while the Atom
        // and RDF rows have only wfw:commentRss and are read through the comments feed.
        QCOMPARE(item->commentsLink().isEmpty() ? item->commentsFeed() : item->commentsLink(), comments);
        QCOMPARE(item->baseUrl(), QUrl(itemBase));
    }

    // An RSS element with an xml:base of its own resolves against it, inside the item's base.
    void ownXmlBase()
    {
        const FeedPtr feed = parse(DocumentSource(
            QByteArray("<rss version='2.0'><channel><link>http://p.example/dir/</link><item><link xml:base='/posts/'>x</link>"
                       "<comments xml:base='http://c.example/'>c</comments>"
                       "<enclosure xml:base='audio/' url='a.mp3'/></item></channel></rss>"),
            QStringLiteral("http://d.example/feed")));
        QVERIFY(feed);
        const ItemPtr item = feed->items().value(0);
        QCOMPARE(item->enclosures().value(0)->url(), QStringLiteral("http://p.example/dir/audio/a.mp3"));
        QCOMPARE(item->link(), QStringLiteral("http://p.example/posts/x"));
        QCOMPARE(item->commentsLink(), QStringLiteral("http://c.example/c"));
        // A base set on a single element must not leak out to the feed.
        QCOMPARE(feed->baseUrl(), QUrl(QStringLiteral("http://p.example/dir/")));
    }

    // What the extensions hand out resolves by the same rule: Media RSS under an xml:base of its
    // own, the feed's hub against the channel link.
    void extensionUrls()
    {
        const FeedPtr feed = parse(DocumentSource(
            QByteArray("<rss version='2.0' xmlns:media='http://search.yahoo.com/mrss/' xmlns:atom='http://www.w3.org/2005/Atom'>"
                       "<channel><link>http://p.example/dir/</link><atom:link rel='hub' href='/hub'/><item><title>t</title>"
                       "<media:group xml:base='video/'><media:content url='clip.mp4'/></media:group>"
                       "<media:content url='../a.mp3'/></item></channel></rss>"),
            QStringLiteral("http://d.example/feed")));
        QVERIFY(feed);
        QCOMPARE(feed->hubs(), QStringList{QStringLiteral("http://p.example/hub")});
        const QList<MediaContentPtr> media = feed->items().value(0)->media();
        QStringList urls;
        for (const MediaContentPtr &content : media)
            urls.append(content->url());
        // Membership is tested rather than position, so the order of grouped and ungrouped content
        // is left open; on failure the URLs found are printed.
        QVERIFY2(urls.contains(QStringLiteral("http://p.example/dir/video/clip.mp4")), qPrintable(urls.join(QLatin1Char(' '))));
        QVERIFY2(urls.contains(QStringLiteral("http://p.example/a.mp3")), qPrintable(urls.join(QLatin1Char(' '))));
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it. The
// generated main() creates a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_ModelUrls)
#include "tst_modelurls.moc"
