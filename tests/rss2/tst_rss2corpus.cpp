#include <Orvane/category.h>
#include <Orvane/constants.h>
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

#include "corpus.h"
#include "corpuswalk.h"

#include <QFile>
#include <QtTest>

using namespace Orvane;

// Every well-formed real-world feed of the shared corpus whose root element is rss (by the
// corpus manifest) must parse, or be refused as invalid when it has no channel, and survive a
// walk over every accessor and dump. Run under AddressSanitizer for the full value.
namespace {

// Touches every accessor of the RSS 2 channel that the format-independent model leaves out.
void walkDocument(const RSS2::Document &document)
{
    // The results are gathered in one string only to give each call a use; their content is not
    // checked.
    QString sink = document.managingEditor() + document.webMaster() + document.generator() + document.docs();
    sink += QString::number(document.ttl()) + QString::number(document.pubDate())
        + QString::number(document.lastBuildDate());
    // The cloud, text input and image are queried without asking whether the channel has them, so
    // their null forms are exercised too.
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

// The texts of parent's children of that name, one after the other.
QString childTexts(const QDomElement &parent, const QString &namespaceURI, const QString &localName)
{
    QString texts;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.namespaceURI() == namespaceURI && child.localName() == localName)
            texts += child.text() + QLatin1Char('\n');
    }
    return texts;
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
    // The root's namespace, if any, does not matter: RSS 0.9x and 2.0 have none, but some feeds
    // put one on it.
    ORVANE_CORPUS_DATA({QStringLiteral("well_formed"), QStringLiteral("root")}, [](const CorpusFile &file) {
        return file.isWellFormed() && file.rootName() == QLatin1String("rss");
    }, "feed with an rss root");
}

void tst_Rss2Corpus::corpus()
{
    QFETCH(QString, path);

    QFile file(CorpusManifest::filePath(path));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    DocumentSource source(file.readAll(), path);
    QDomDocument dom = source.asDomDocument();
    // Well-formed XML that uses a prefix it never declares is refused as namespace XML; lenient
    // reading binds the prefix and reads it.
    if (dom.isNull() && source.errorString().startsWith(QLatin1String("undeclared namespace prefix"))) {
        source = DocumentSource(source.asByteArray(), path);
        source.setLenient(true);
        dom = source.asDomDocument();
        QVERIFY(source.repairs().join(QLatin1Char('\n')).contains(QLatin1String("undeclared prefix")));
    }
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

    const QStringList faults = feedWalkFaults(*feed);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));

    // What RSS 2 feeds always map to: no icon, feed authors only from the channel's dc:creator,
    // and only real objects in lists.
    QVERIFY(feed->icon()->isNull());
    const QString creators = childTexts(channel, dublinCoreNamespace(), QStringLiteral("creator"));
    for (const PersonPtr &author : feed->authors()) {
        QVERIFY(!author->isNull());
        QVERIFY2(creators.contains(author->name()) && creators.contains(author->email()), qPrintable(author->name()));
    }
    const QList<CategoryPtr> feedCategories = feed->categories();
    for (const CategoryPtr &category : feedCategories)
        QVERIFY(!category->isNull());
    const QMultiMap<QString, QDomElement> feedExtras = feed->additionalElements();
    for (auto it = feedExtras.constBegin(); it != feedExtras.constEnd(); ++it)
        QCOMPARE(it.key(), it.value().namespaceURI() + it.value().localName());

    int itemElements = 0;
    for (QDomElement e = channel.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        itemElements += (e.localName() == QLatin1String("item") && e.namespaceURI().isEmpty()) ? 1 : 0;

    const QList<ItemPtr> items = feed->items();
    QCOMPARE(items.size(), itemElements);
    for (const ItemPtr &item : items) {
        const QList<PersonPtr> authors = item->authors();
        for (const PersonPtr &author : authors)
            QVERIFY(!author->isNull());
        const QList<EnclosurePtr> enclosures = item->enclosures();
        for (const EnclosurePtr &enclosure : enclosures)
            QVERIFY(!enclosure->isNull());
        const QList<CategoryPtr> categories = item->categories();
        for (const CategoryPtr &category : categories)
            QVERIFY(!category->isNull());
    }

    const SpecificDocumentPtr specific = feed->specificDocument();
    QVERIFY(specific->isValid());
    const QString documentDump = specific->debugInfo();
    QVERIFY(documentDump.startsWith(QStringLiteral("### Document: ###################\n")));
    QVERIFY(documentDump.endsWith(QStringLiteral("### Document end ################\n")));
    QCOMPARE(documentDump.count(QStringLiteral("### Item: ###################\n")), items.size());
    walkDocument(*specific.staticCast<RSS2::Document>());
}

QTEST_GUILESS_MAIN(tst_Rss2Corpus)
#include "tst_rss2corpus.moc"
