// Every well-formed feed of the shared corpus whose root is in the RDF namespace: it parses to a
// feed (or, without a channel, to InvalidDocument) and every accessor and dump can be walked.
#include <Orvane/documentsource.h>
#include <Orvane/documentvisitor.h>
#include <Orvane/feed.h>
#include <Orvane/image.h>
#include <Orvane/item.h>
#include <Orvane/parsercollection.h>
#include <Orvane/person.h>
#include <Orvane/rdf/document.h>
#include <Orvane/rdf/item.h>
#include <Orvane/rdf/rssvocab.h>
#include <Orvane/specificdocument.h>
#include <Orvane/specificitem.h>
#include <Orvane/specificitemvisitor.h>

#include "corpus.h"
#include "corpuswalk.h"
#include "warningcounter.h"

#include <QFile>
#include <QtTest>

using namespace Orvane;

namespace {

// Reads every view of the document model once; returns a digest so nothing is optimised away.
int walkDublinCore(const RDF::DublinCore &dc)
{
    // Only the total length is used, but joining makes each accessor run. A 3-character title and
    // a 4-character creator, with all other strings empty, give 7 before the list sizes are added.
    const QStringList values = {dc.contributor(), dc.coverage(), dc.creator(), dc.description(), dc.format(),
                                dc.identifier(), dc.language(), dc.publisher(), dc.relation(), dc.rights(),
                                dc.source(), dc.subject(), dc.title(), dc.type(), dc.debugInfo()};
    // A date of 0 counts as unset and adds nothing; any other value adds 1, whatever its size.
    return values.join(QString()).size() + dc.contributors().size() + dc.creators().size()
        + dc.subjects().size() + int(dc.date() != 0);
}

// Adds up the sizes of what it reads and compares none of the values, so the walk shows that the
// accessors can be called on a corpus document, not that their results are right.
class DocumentWalker : public DocumentVisitor
{
public:
    bool visitRDFDocument(RDF::Document *document) override
    {
        seen += document->title().size() + document->link().size() + document->description().size();
        seen += walkDublinCore(document->dc());
        const RDF::SyndicationInfo syn = document->syn();
        seen += syn.updateFrequency() + int(syn.updatePeriod()) + int(syn.updateBase() != 0);
        seen += syn.debugInfo().size();
        // There is no null check before the image or the text input is read, so their accessors
        // and dumps also run for a feed that has neither.
        const RDF::Image image = document->image();
        seen += image.url().size() + image.title().size() + image.link().size() + image.debugInfo().size();
        const RDF::TextInput input = document->textInput();
        seen += input.title().size() + input.description().size() + input.link().size() + input.name().size()
            + input.debugInfo().size();
        // Both calls write to the same flag and its value is ignored; they are made only to run
        // the format detection.
        bool markup = false;
        document->getItemTitleFormatInfo(&markup);
        document->getItemDescriptionFormatInfo(&markup);
        seen += document->debugInfo().size();
        return true;
    }
    int seen = 0;
};

// Counterpart of DocumentWalker for a single item; corpus() makes a new one for each item and
// checks the result of visit().
class ItemWalker : public SpecificItemVisitor
{
public:
    bool visitRDFItem(RDF::Item *item) override
    {
        seen += item->title().size() + item->description().size() + item->link().size()
            + item->encodedContent().size() + item->originalTitle().size() + item->originalDescription().size();
        seen += walkDublinCore(item->dc()) + item->debugInfo().size();
        return true;
    }
    int seen = 0;
};

// Returns the summed text lengths, or -1 as soon as a null pointer or a null person turns up. An
// empty list gives 0, which is valid, so callers must test for >= 0 and not for > 0.
int walkPersons(const QList<PersonPtr> &persons)
{
    int seen = 0;
    for (const PersonPtr &person : persons) {
        if (!person || person->isNull())
            return -1;
        seen += person->name().size() + person->email().size() + person->uri().size()
            + person->debugInfo().size();
    }
    return seen;
}

} // namespace

class tst_RdfCorpus : public QObject
{
    Q_OBJECT

private slots:
    void corpus_data();
    void corpus();
};

void tst_RdfCorpus::corpus_data()
{
    // The well-formedness test comes first, so the root namespace is asked for only when the file
    // passed it. The namespace must match exactly, including the final #.
    ORVANE_CORPUS_DATA({QStringLiteral("well_formed"), QStringLiteral("root")}, [](const CorpusFile &file) {
        return file.isWellFormed() && file.rootNamespace() == QLatin1String("http://www.w3.org/1999/02/22-rdf-syntax-ns#");
    }, "well-formed feed with an RDF root");
}

// Runs once per selected file and ends in one of three ways: the DOM rejects the XML, the feed has
// no channel, or the parsed feed and its items are walked in full.
void tst_RdfCorpus::corpus()
{
    QFETCH(QString, path);
    QFile file(CorpusManifest::filePath(path));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const DocumentSource source(file.readAll(), QUrl::fromLocalFile(file.fileName()).toString());

    {
        // The counter lives in its own block so that it covers just the DOM conversion and the
        // failing parse. Together these two must give exactly one warning, so a second report for
        // the same source would fail the test.
        const WarningCounter warnings;
        if (source.asDomDocument().isNull()) {
            // Well-formed for libxml2, but the namespace-aware DOM rejects it (an undeclared prefix).
            QVERIFY(!Orvane::parse(source));
            QCOMPARE(parserCollection()->lastError(), MalformedXml);
            QCOMPARE(warnings.count(), 1);
            return;
        }
    }

    FeedPtr feed = Orvane::parse(source);
    if (!feed) {
        // The only way for an RDF document to fail is to have no channel.
        QCOMPARE(parserCollection()->lastError(), InvalidDocument);
        QDomDocument dom = source.asDomDocument();
        // Both the RSS 1.0 and the 0.9 namespace are searched, at any depth. A channel in either
        // one means that the parse should have succeeded.
        QCOMPARE(dom.elementsByTagNameNS(QStringLiteral("http://purl.org/rss/1.0/"), QStringLiteral("channel")).count(), 0);
        QCOMPARE(dom.elementsByTagNameNS(QStringLiteral("http://my.netscape.com/rdf/simple/0.9/"),
                                         QStringLiteral("channel")).count(), 0);
        return;
    }

    const QStringList faults = feedWalkFaults(*feed);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));

    const SpecificDocumentPtr document = feed->specificDocument();
    DocumentWalker documentWalker;
    // The visitor gets a raw pointer, while the shared pointer above keeps ownership during the
    // walk.
    QVERIFY(documentWalker.visit(document.data()));
    QVERIFY(document->isValid());
    QVERIFY(!document->debugInfo().isEmpty());

    QVERIFY(walkPersons(feed->authors()) >= 0);
    QVERIFY(feed->icon()->isNull());
    QVERIFY(!feed->image()->debugInfo().isEmpty());
    QVERIFY(feed->categories().isEmpty());
    const QMultiMap<QString, QDomElement> feedExtras = feed->additionalElements();
    for (auto it = feedExtras.constBegin(); it != feedExtras.constEnd(); ++it) {
        QCOMPARE(it.key(), it.value().namespaceURI() + it.value().localName());
        // Elements from the RSS vocabulary's own namespace must not show up among the additional
        // ones.
        QVERIFY2(!it.key().startsWith(RDF::RSSVocab::self()->namespaceURI()), qPrintable(it.key()));
    }

    // The items and the dump have to be fetched before the reset, because feed is null after it.
    const QList<ItemPtr> items = feed->items();
    const QString feedDump = feed->debugInfo();
    feed.reset();

    // Walked after the feed is released: the items keep the graph alive.
    for (const ItemPtr &item : items) {
        QVERIFY(!item->id().isEmpty());
        QVERIFY(walkPersons(item->authors()) >= 0);
        QVERIFY(item->enclosures().isEmpty());
        QVERIFY(item->categories().isEmpty());
        // Both dates must agree for an item, whether or not the file gives it one.
        QCOMPARE(item->dateUpdated(), item->datePublished());
        QVERIFY(item->commentsCount() >= -1);
        QVERIFY(item->commentsLink().isNull());
        // The concatenation exists only to call these accessors; the text is not checked.
        const QString itemTexts = item->title() + item->link() + item->description() + item->content()
            + item->language() + item->commentsFeed() + item->commentPostUri();
        Q_UNUSED(itemTexts);
        ItemWalker itemWalker;
        QVERIFY(itemWalker.visit(item->specificItem().data()));
        // The item's dump must occur word for word in the feed dump taken before the reset, so
        // indenting or rewording nested items in the feed's output would break this check.
        QVERIFY(feedDump.contains(item->debugInfo()));
    }
}

QTEST_GUILESS_MAIN(tst_RdfCorpus)
#include "tst_rdfcorpus.moc"
