#include <Orvane/atom/entrydocument.h>
#include <Orvane/atom/feeddocument.h>
#include <Orvane/atom/parser.h>
#include <Orvane/category.h>
#include <Orvane/constants.h>
#include <Orvane/documentsource.h>
#include <Orvane/enclosure.h>
#include <Orvane/feed.h>
#include <Orvane/image.h>
#include <Orvane/item.h>
#include <Orvane/parsercollection.h>
#include <Orvane/person.h>

#include "warningcounter.h"

#include <QDirIterator>
#include <QtTest>

using namespace Orvane;

namespace {

// Keeps the traversal from being optimised away.
volatile int traversalSink = 0;

bool inAtomNamespace(const QDomElement &element)
{
    return element.namespaceURI() == Atom::atom1Namespace() || element.namespaceURI() == Atom::atom0_3Namespace();
}

// Reads every accessor, so that a fault anywhere in the model shows up under the sanitizers.
int traverse(const Atom::Person &person)
{
    return person.name().size() + person.uri().size() + person.email().size() + person.debugInfo().size();
}

template <class FeedLike>
int traverseMetadata(const FeedLike &feed)
{
    int size = feed.title().size() + feed.subtitle().size() + feed.id().size() + feed.rights().size()
        + feed.icon().size() + feed.logo().size() + int(feed.updated() % 7);
    const Atom::Generator generator = feed.generator();
    size += generator.name().size() + generator.uri().size() + generator.version().size();
    for (const Atom::Link &link : feed.links())
        size += link.href().size() + link.rel().size() + link.type().size() + link.hrefLanguage().size()
            + link.title().size() + int(link.length() % 7);
    for (const Atom::Category &category : feed.categories())
        size += category.term().size() + category.scheme().size() + category.label().size();
    for (const Atom::Person &person : feed.authors() + feed.contributors())
        size += traverse(person);
    return size;
}

int traverse(const Atom::Entry &entry)
{
    int size = entry.title().size() + entry.summary().size() + entry.id().size() + entry.rights().size()
        + int(entry.published() % 7) + int(entry.updated() % 7) + entry.unhandledElements().size();
    for (const Atom::Person &person : entry.authors() + entry.contributors())
        size += traverse(person);
    const Atom::Content content = entry.content();
    size += content.type().size() + content.src().size() + int(content.format()) + int(content.isContained())
        + content.asString().size() + content.asByteArray().size();
    const Atom::Source source = entry.source();
    if (!source.isNull())
        size += traverseMetadata(source) + source.debugInfo().size();
    return size + entry.debugInfo().size();
}

int traverse(const ItemPtr &item)
{
    int size = item->title().size() + item->link().size() + item->description().size() + item->content().size()
        + int(item->datePublished() % 7) + int(item->dateUpdated() % 7) + item->language().size()
        + item->commentsCount() + item->commentsLink().size() + item->commentsFeed().size()
        + item->commentPostUri().size() + item->additionalElements().size();
    for (const PersonPtr &person : item->authors())
        size += person->debugInfo().size();
    for (const EnclosurePtr &enclosure : item->enclosures())
        size += enclosure->debugInfo().size() + int(enclosure->duration());
    for (const CategoryPtr &category : item->categories())
        size += category->debugInfo().size();
    const SpecificItemPtr specific = item->specificItem();
    if (specific)
        size += traverse(*static_cast<Atom::Entry *>(specific.data()));
    return size + item->debugInfo().size();
}

} // namespace

class tst_AtomCorpus : public QObject
{
    Q_OBJECT

private slots:
    void corpusFeed_data();
    void corpusFeed();
};

void tst_AtomCorpus::corpusFeed_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("bytes");

    const QDir corpus(QStringLiteral(ORVANE_CORPUS_DIR));
    if (!corpus.exists())
        QSKIP("corpus folder absent");

    QDirIterator it(corpus.path(), {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext())
        paths.append(it.next());
    paths.sort();
    for (const QString &path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        // Only documents the library reads as well-formed, with an Atom root, are in scope.
        const WarningCounter quiet;
        const QDomDocument document = DocumentSource(bytes, QString()).asDomDocument();
        if (document.isNull() || !inAtomNamespace(document.documentElement()))
            continue;
        QTest::newRow(qPrintable(corpus.relativeFilePath(path))) << path << bytes;
    }
}

void tst_AtomCorpus::corpusFeed()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, bytes);

    const DocumentSource source(bytes, QUrl::fromLocalFile(path).toString());
    const QDomElement root = source.asDomDocument().documentElement();
    // A feed element, in the 1.0 namespace or marked as 0.3, is a feed; any other root is not.
    const bool isFeed = root.localName() == QLatin1String("feed")
        && (root.namespaceURI() == Atom::atom1Namespace() || root.attribute(QStringLiteral("version")) == QLatin1String("0.3"));

    const FeedPtr feed = parse(source);
    if (!isFeed) {
        QVERIFY(!feed);
        QCOMPARE(parserCollection()->lastError(), InvalidDocument);
        const SpecificDocumentPtr document = Atom::Parser().parse(source);
        QVERIFY(document && !document->isValid());
        QVERIFY(!document->debugInfo().isEmpty());
        return;
    }
    QVERIFY2(feed, qPrintable(QStringLiteral("error %1").arg(parserCollection()->lastError())));

    int entries = 0;
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        entries += child.localName() == QLatin1String("entry") && child.namespaceURI() == root.namespaceURI();

    int size = feed->title().size() + feed->link().size() + feed->description().size() + feed->language().size()
        + feed->copyright().size() + feed->additionalElements().size();
    size += feed->image()->debugInfo().size() + feed->icon()->debugInfo().size();
    for (const PersonPtr &person : feed->authors())
        size += person->debugInfo().size();
    for (const CategoryPtr &category : feed->categories())
        size += category->debugInfo().size();
    const QList<ItemPtr> items = feed->items();
    QCOMPARE(items.size(), entries);
    for (const ItemPtr &item : items) {
        QVERIFY(!item->id().isEmpty());
        size += traverse(item);
    }

    const auto *document = static_cast<Atom::FeedDocument *>(feed->specificDocument().data());
    size += traverseMetadata(*document) + document->unhandledElements().size();
    for (const Atom::Entry &entry : document->entries())
        size += traverse(entry);
    const QString specificDump = document->debugInfo();
    QVERIFY(specificDump.startsWith(QLatin1String("### FeedDocument: ")));
    QVERIFY(specificDump.endsWith(QLatin1String("### FeedDocument end ################\n")));
    const QString dump = feed->debugInfo();
    QVERIFY(dump.startsWith(QLatin1String("# Feed begin ")));
    QVERIFY(dump.endsWith(QLatin1String("# Feed end ########################\n")));
    traversalSink = size;
}

QTEST_GUILESS_MAIN(tst_AtomCorpus)
#include "tst_atomcorpus.moc"
