#include <Orvane/category.h>
#include <Orvane/documentsource.h>
#include <Orvane/enclosure.h>
#include <Orvane/feed.h>
#include <Orvane/image.h>
#include <Orvane/item.h>
#include <Orvane/parsercollection.h>
#include <Orvane/person.h>
#include <Orvane/rss2/category.h>
#include <Orvane/rss2/cloud.h>
#include <Orvane/rss2/document.h>
#include <Orvane/rss2/enclosure.h>
#include <Orvane/rss2/image.h>
#include <Orvane/rss2/item.h>
#include <Orvane/rss2/source.h>
#include <Orvane/rss2/textinput.h>
#include <Orvane/specificdocument.h>

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace Orvane;

// Every well-formed real-world feed of the shared corpus whose root element is rss (by the
// corpus manifest) must parse, or be refused as invalid when it has no channel, and survive a
// walk over every accessor and dump. Run under AddressSanitizer for the full value.
namespace {

const QString corpusDir = QStringLiteral(ORVANE_CORPUS_DIR);


int countOccurrences(const QString &text, const QString &what)
{
    return text.count(what);
}

// Touches every accessor of the RSS 2 channel that the format-independent model leaves out.
void walkDocument(const RSS2::Document &document)
{
    QString sink = document.managingEditor() + document.webMaster() + document.generator() + document.docs();
    sink += QString::number(document.ttl()) + QString::number(document.pubDate())
        + QString::number(document.lastBuildDate());
    sink += document.cloud().debugInfo() + QString::number(document.cloud().port());
    sink += document.textInput().debugInfo() + document.image().debugInfo();
    sink += QString::number(document.skipHours().size() + document.skipDays().size());
    sink += QString::number(document.unhandledElements().size());
    const QList<RSS2::Item> items = document.items();
    for (const RSS2::Item &item : items) {
        sink += item.originalTitle() + item.originalDescription() + item.rating() + item.author()
            + QString::number(item.expirationDate()) + item.source().source() + item.source().url();
        sink += QString::number(item.unhandledElements().size());
        const QList<RSS2::Enclosure> enclosures = item.enclosures();
        for (const RSS2::Enclosure &enclosure : enclosures)
            sink += enclosure.debugInfo();
    }
    Q_UNUSED(sink);
}

} // namespace

class tst_Rss2Corpus : public QObject
{
    Q_OBJECT

private slots:
    void corpus_data();
    void corpus();
};

void tst_Rss2Corpus::corpus_data()
{
    QTest::addColumn<QString>("path");

    QFile manifest(corpusDir + QStringLiteral("/MANIFEST.tsv"));
    if (!QDir(corpusDir).exists() || !manifest.open(QIODevice::ReadOnly))
        QSKIP("the shared feed corpus is not available");

    const QList<QByteArray> lines = manifest.readAll().split('\n');
    const QList<QByteArray> header = lines.value(0).split('\t');
    const int pathColumn = header.indexOf("path");
    const int wellFormedColumn = header.indexOf("well_formed");
    const int rootColumn = header.indexOf("root");
    if (pathColumn < 0 || wellFormedColumn < 0 || rootColumn < 0)
        QFAIL("the corpus manifest lacks the path, well_formed or root column");

    int rows = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).split('\t');
        if (fields.size() <= qMax(pathColumn, qMax(wellFormedColumn, rootColumn)))
            continue;
        const QByteArray root = fields.at(rootColumn);
        // The root's namespace, if any, is written in braces before its name.
        if (fields.at(wellFormedColumn) != "yes" || !(root == "rss" || root.endsWith("}rss")))
            continue;
        const QString path = QString::fromUtf8(fields.at(pathColumn));
        QTest::newRow(qPrintable(path)) << path;
        ++rows;
    }
    if (rows == 0)
        QFAIL("the corpus manifest lists no feed with an rss root");
}

void tst_Rss2Corpus::corpus()
{
    QFETCH(QString, path);

    QFile file(corpusDir + QLatin1Char('/') + path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const DocumentSource source(file.readAll(), path);
    const QDomDocument dom = source.asDomDocument();
    QVERIFY2(!dom.isNull(), "the DOM rejects a feed the manifest calls well-formed");

    const FeedPtr feed = Orvane::parse(source);
    const QDomElement channel = dom.namedItem(QStringLiteral("rss")).namedItem(QStringLiteral("channel")).toElement();
    if (channel.isNull()) {
        QVERIFY(!feed);
        QCOMPARE(parserCollection()->lastError(), InvalidDocument);
        return;
    }
    QVERIFY2(feed, qPrintable(QStringLiteral("error %1").arg(parserCollection()->lastError())));
    QCOMPARE(parserCollection()->lastError(), NoError);

    QString sink = feed->title() + feed->link() + feed->description() + feed->language() + feed->copyright();
    QVERIFY(feed->image());
    QVERIFY(feed->icon());
    QVERIFY(feed->icon()->isNull());
    sink += feed->image()->debugInfo() + feed->icon()->debugInfo();
    QVERIFY(feed->authors().isEmpty());
    const QList<CategoryPtr> feedCategories = feed->categories();
    for (const CategoryPtr &category : feedCategories) {
        QVERIFY(category && !category->isNull());
        sink += category->debugInfo();
    }
    const QMultiMap<QString, QDomElement> feedExtras = feed->additionalElements();
    for (auto it = feedExtras.constBegin(); it != feedExtras.constEnd(); ++it)
        QCOMPARE(it.key(), it.value().namespaceURI() + it.value().localName());

    int itemElements = 0;
    for (QDomElement e = channel.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        itemElements += (e.localName() == QLatin1String("item") && e.namespaceURI().isEmpty()) ? 1 : 0;

    const QList<ItemPtr> items = feed->items();
    QCOMPARE(items.size(), itemElements);
    for (const ItemPtr &item : items) {
        QVERIFY(item);
        QVERIFY(item->specificItem());
        sink += item->title() + item->link() + item->description() + item->content() + item->language();
        sink += QString::number(item->datePublished()) + QString::number(item->dateUpdated());
        const QString id = item->id();
        QVERIFY(!id.isEmpty());
        QVERIFY(item->commentsCount() >= -1);
        sink += item->commentsLink() + item->commentsFeed() + item->commentPostUri();
        const QList<PersonPtr> authors = item->authors();
        for (const PersonPtr &author : authors) {
            QVERIFY(author && !author->isNull());
            sink += author->debugInfo();
        }
        const QList<EnclosurePtr> enclosures = item->enclosures();
        for (const EnclosurePtr &enclosure : enclosures) {
            QVERIFY(enclosure && !enclosure->isNull());
            sink += enclosure->url() + enclosure->title() + enclosure->type()
                + QString::number(enclosure->length()) + QString::number(enclosure->duration());
        }
        const QList<CategoryPtr> categories = item->categories();
        for (const CategoryPtr &category : categories) {
            QVERIFY(category && !category->isNull());
            sink += category->term() + category->scheme() + category->label();
        }
        sink += QString::number(item->additionalElements().size());
        const QString dump = item->debugInfo();
        QVERIFY(dump.startsWith(QStringLiteral("# Item begin ######################\nid: #") + id + QStringLiteral("#\n")));
        QVERIFY(dump.endsWith(QStringLiteral("# Item end ########################\n")));
    }

    const QString feedDump = feed->debugInfo();
    QVERIFY(feedDump.startsWith(QStringLiteral("# Feed begin ######################\n")));
    QVERIFY(feedDump.endsWith(QStringLiteral("# Feed end ########################\n")));
    QCOMPARE(countOccurrences(feedDump, QStringLiteral("# Item begin ######################\n")), items.size());

    const SpecificDocumentPtr specific = feed->specificDocument();
    QVERIFY(specific && specific->isValid());
    const QString documentDump = specific->debugInfo();
    QVERIFY(documentDump.startsWith(QStringLiteral("### Document: ###################\n")));
    QVERIFY(documentDump.endsWith(QStringLiteral("### Document end ################\n")));
    QCOMPARE(countOccurrences(documentDump, QStringLiteral("### Item: ###################\n")), items.size());
    walkDocument(*specific.staticCast<RSS2::Document>());
    Q_UNUSED(sink);
}

QTEST_GUILESS_MAIN(tst_Rss2Corpus)
#include "tst_rss2corpus.moc"
