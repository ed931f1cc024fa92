/*
 * Runs the library over the corpus files whose root is in an Atom namespace and sorts each into
 * one of three outcomes: not readable as XML, XML but not a feed, or a feed. The first two must be
 * refused with the matching error. A feed must yield as many items as it has entry elements, and
 * then its whole model is read through the traverse functions. Their sum has no meaning of its
 * own; it exists so that the accessors really run.
 */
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

#include "corpus.h"
#include "corpuswalk.h"
#include "warningcounter.h"

#include <QFile>
#include <QtTest>

using namespace Orvane;

namespace {

// Keeps the traversal from being optimised away.
volatile int traversalSink = 0;

// Reads every accessor, so that a fault anywhere in the model shows up under the sanitizers.
int traverse(const Atom::Person &person)
{
    // Adds up sizes so that each returned string is used; debugInfo() takes the dump code along as
    // well.
    return person.name().size() + person.uri().size() + person.email().size() + person.debugInfo().size();
}

// A template because a feed document and an entry's source offer the same metadata accessors
// without the test relying on a common base class.
template <class FeedLike>
int traverseMetadata(const FeedLike &feed)
{
    // The remainder keeps a time value small enough to add to an int.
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
    // Both conversions are called whatever the content's format, so the text path also meets
    // binary content and the other way round.
    size += content.type().size() + content.src().size() + int(content.format()) + int(content.isContained())
        + content.asString().size() + content.asByteArray().size();
    // Most accessors are read unconditionally, but a source is optional and is walked only when
    // the entry has one.
    const Atom::Source source = entry.source();
    if (!source.isNull())
        size += traverseMetadata(source) + source.debugInfo().size();
    return size + entry.debugInfo().size();
}

} // namespace

// QtTest calls corpusFeed() once for each file that corpusFeed_data() selects.
class tst_AtomCorpus : public QObject
{
    Q_OBJECT

private slots:
    void corpusFeed_data();
    void corpusFeed();
};

void tst_AtomCorpus::corpusFeed_data()
{
    // Every file with an Atom root, well-formed or not: Qt's DOM and the manifest's reader do not
    // always agree on what is well-formed.
    ORVANE_CORPUS_DATA({QStringLiteral("root")}, [](const CorpusFile &file) {
        // The filter uses the root namespace recorded in the manifest, so files whose root is not
        // a feed are selected too; corpusFeed() sorts them out.
        return file.rootNamespace() == Atom::atom1Namespace() || file.rootNamespace() == Atom::atom0_3Namespace();
    }, "feed with an Atom root");
}

void tst_AtomCorpus::corpusFeed()
{
    QFETCH(QString, path);

    QFile file(CorpusManifest::filePath(path));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    // The file's own URL is passed as the address of the document.
    const DocumentSource source(file.readAll(), QUrl::fromLocalFile(file.fileName()).toString());
    {
        // The counter lives in this block, so it covers building the DOM and the refused parse
        // together: the two may produce one warning between them, not one each.
        const WarningCounter warnings;
        if (source.asDomDocument().isNull()) {
            // Bytes the library does not read as XML are refused as such, whatever the manifest
            // says, with the one warning of a document that is not well-formed.
            QVERIFY(!parse(source));
            QCOMPARE(parserCollection()->lastError(), MalformedXml);
            QCOMPARE(warnings.count(), 1);
            return;
        }
    }
    const QDomElement root = source.asDomDocument().documentElement();
    // A feed element, in the 1.0 namespace or marked as 0.3, is a feed; any other root is not.
    const bool isFeed = root.localName() == QLatin1String("feed")
        && (root.namespaceURI() == Atom::atom1Namespace() || root.attribute(QStringLiteral("version")) == QLatin1String("0.3"));

    const FeedPtr feed = parse(source);
    if (!isFeed) {
        QVERIFY(!feed);
        // The error is kept by the shared parserCollection(), so it is read before anything else
        // is parsed.
        QCOMPARE(parserCollection()->lastError(), InvalidDocument);
        // Called directly, the Atom parser does not return null for such a root: it returns a
        // document that reports itself invalid and can still be dumped.
        const SpecificDocumentPtr document = Atom::Parser().parse(source);
        QVERIFY(document && !document->isValid());
        QVERIFY(!document->debugInfo().isEmpty());
        return;
    }
    QVERIFY2(feed, qPrintable(QStringLiteral("error %1").arg(parserCollection()->lastError())));

    const QStringList faults = feedWalkFaults(*feed);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));

    int entries = 0;
    // Counts direct children in the root's own namespace, each comparison adding 0 or 1. An
    // element named entry from another namespace, or one nested deeper, is not an item.
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        entries += child.localName() == QLatin1String("entry") && child.namespaceURI() == root.namespaceURI();
    const QList<ItemPtr> items = feed->items();
    QCOMPARE(items.size(), entries);

    int size = 0;
    // The static_cast relies on the checks above: the feed is Atom, so the format-specific object
    // behind each item is an Atom::Entry. The cast to FeedDocument below rests on the same ground.
    for (const ItemPtr &item : items)
        size += traverse(*static_cast<Atom::Entry *>(item->specificItem().data()));
    const auto *document = static_cast<Atom::FeedDocument *>(feed->specificDocument().data());
    size += traverseMetadata(*document) + document->unhandledElements().size();
    // Walks the entries a second time, now through the document instead of the generic items, so
    // both routes to them are used.
    for (const Atom::Entry &entry : document->entries())
        size += traverse(entry);
    const QString specificDump = document->debugInfo();
    QVERIFY(specificDump.startsWith(QLatin1String("### FeedDocument: ")));
    // Finding the closing line as well as the opening one shows that the dump ran to its end.
    QVERIFY(specificDump.endsWith(QLatin1String("### FeedDocument end ################\n")));
    // Storing to a volatile is a visible effect, so the compiler has to keep the calls that
    // produced the sum.
    traversalSink = size;
}

// Parsing needs no window system, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(tst_AtomCorpus)
#include "tst_atomcorpus.moc"
