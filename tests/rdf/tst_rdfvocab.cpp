/*
 * Checks that the vocabulary singletons hand out nodes with the right URIs. A data table pairs a
 * getter for each listed term with its expected URI and whether it should be a property, and one
 * test body runs every row. Most expected URIs are built from namespace strings spelled out here
 * rather than read from the library, so a changed library constant makes the comparison fail. Two
 * more tests cover the namespace strings and the property and class lists of the RSS 0.9
 * vocabulary.
 */
#include <Orvane/constants.h>
#include <Orvane/rdf/contentvocab.h>
#include <Orvane/rdf/dublincorevocab.h>
#include <Orvane/rdf/property.h>
#include <Orvane/rdf/rdfvocab.h>
#include <Orvane/rdf/resource.h>
#include <Orvane/rdf/rss09vocab.h>
#include <Orvane/rdf/rssvocab.h>
#include <Orvane/rdf/syndicationvocab.h>

#include <QStringList>
#include <QtTest>

#include <functional>

using namespace Orvane::RDF;

// Hides the vocabulary class and the accessor's return type behind one signature, so accessors of
// every vocabulary fit the same table column.
typedef std::function<ResourcePtr()> TermGetter;
Q_DECLARE_METATYPE(TermGetter)

class tst_RdfVocab : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs terms_data() with terms() by name, so both must be renamed together or the
    // rows no longer reach the test.
    void terms_data();
    void terms();
    void namespaces();
    void rss09Lists();
};

namespace {

const QString rdfNs = QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#");
const QString rssNs = QStringLiteral("http://purl.org/rss/1.0/");
const QString rss09Ns = QStringLiteral("http://my.netscape.com/rdf/simple/0.9/");
const QString dcNs = QStringLiteral("http://purl.org/dc/elements/1.1/");
const QString synNs = QStringLiteral("http://purl.org/rss/1.0/modules/syndication/");
const QString contentNs = QStringLiteral("http://purl.org/rss/1.0/modules/content/");

// V and P are deduced from the accessor. The expected property flag comes from the declared return
// type: PropertyPtr gives true, anything else false. The test thus checks that the node's runtime
// answer agrees with the accessor's signature. For "rss" and "title" the row is named "rss title"
// and expects rssNs followed by "title".
template<typename V, typename P>
void addRow(const char *vocab, const QString &ns, const char *local, P (V::*accessor)() const)
{
    QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(vocab), QLatin1String(local))))
        << TermGetter([accessor] { return ResourcePtr((V::self()->*accessor)()); }) << ns + QLatin1String(local)
        << std::is_same<P, PropertyPtr>::value;
}

// Same as addRow(), but for non-const accessors. The RDFVocab ones are not const member functions,
// so their pointers do not match the parameter type of addRow().
template<typename P>
void addRdfRow(const char *local, P (RDFVocab::*accessor)())
{
    QTest::newRow(qPrintable(QStringLiteral("rdf %1").arg(QLatin1String(local))))
        << TermGetter([accessor] { return ResourcePtr((RDFVocab::self()->*accessor)()); })
        << rdfNs + QLatin1String(local) << std::is_same<P, PropertyPtr>::value;
}

} // namespace

void tst_RdfVocab::terms_data()
{
    QTest::addColumn<TermGetter>("term");
    QTest::addColumn<QString>("uri");
    QTest::addColumn<bool>("isProperty");

    // The local name is case-sensitive and goes into the URI as written, so it is "Seq" although
    // the accessor is seq().
    addRdfRow("Seq", &RDFVocab::seq);
    addRdfRow("type", &RDFVocab::type);
    addRdfRow("li", &RDFVocab::li);

    addRow("rss", rssNs, "title", &RSSVocab::title);
    addRow("rss", rssNs, "link", &RSSVocab::link);
    addRow("rss", rssNs, "description", &RSSVocab::description);
    addRow("rss", rssNs, "name", &RSSVocab::name);
    addRow("rss", rssNs, "url", &RSSVocab::url);
    addRow("rss", rssNs, "image", &RSSVocab::image);
    addRow("rss", rssNs, "textinput", &RSSVocab::textinput);
    addRow("rss", rssNs, "items", &RSSVocab::items);
    addRow("rss", rssNs, "channel", &RSSVocab::channel);
    addRow("rss", rssNs, "item", &RSSVocab::item);

    addRow("rss09", rss09Ns, "title", &RSS09Vocab::title);
    addRow("rss09", rss09Ns, "link", &RSS09Vocab::link);
    addRow("rss09", rss09Ns, "description", &RSS09Vocab::description);
    addRow("rss09", rss09Ns, "name", &RSS09Vocab::name);
    addRow("rss09", rss09Ns, "url", &RSS09Vocab::url);
    addRow("rss09", rss09Ns, "image", &RSS09Vocab::image);
    addRow("rss09", rss09Ns, "textinput", &RSS09Vocab::textinput);
    addRow("rss09", rss09Ns, "item", &RSS09Vocab::item);
    addRow("rss09", rss09Ns, "channel", &RSS09Vocab::channel);

    addRow("dc", dcNs, "contributor", &DublinCoreVocab::contributor);
    addRow("dc", dcNs, "coverage", &DublinCoreVocab::coverage);
    addRow("dc", dcNs, "creator", &DublinCoreVocab::creator);
    addRow("dc", dcNs, "date", &DublinCoreVocab::date);
    addRow("dc", dcNs, "description", &DublinCoreVocab::description);
    addRow("dc", dcNs, "format", &DublinCoreVocab::format);
    addRow("dc", dcNs, "identifier", &DublinCoreVocab::identifier);
    addRow("dc", dcNs, "language", &DublinCoreVocab::language);
    addRow("dc", dcNs, "publisher", &DublinCoreVocab::publisher);
    addRow("dc", dcNs, "relation", &DublinCoreVocab::relation);
    addRow("dc", dcNs, "rights", &DublinCoreVocab::rights);
    addRow("dc", dcNs, "source", &DublinCoreVocab::source);
    addRow("dc", dcNs, "subject", &DublinCoreVocab::subject);
    addRow("dc", dcNs, "title", &DublinCoreVocab::title);
    addRow("dc", dcNs, "type", &DublinCoreVocab::type);

    addRow("syn", synNs, "updatePeriod", &SyndicationVocab::updatePeriod);
    addRow("syn", synNs, "updateFrequency", &SyndicationVocab::updateFrequency);
    addRow("syn", synNs, "updateBase", &SyndicationVocab::updateBase);

    addRow("content", contentNs, "encoded", &ContentVocab::encoded);
}

void tst_RdfVocab::terms()
{
    QFETCH(TermGetter, term);
    QFETCH(QString, uri);
    QFETCH(bool, isProperty);

    const ResourcePtr node = term();
    QCOMPARE(node->uri(), uri);
    QCOMPARE(node->isProperty(), isProperty);
    QVERIFY(!node->isAnon());
    QVERIFY(node->id() != 0);
    // One node per term, however often it is asked for.
    QCOMPARE(term(), node);
}

void tst_RdfVocab::namespaces()
{
    // Two calls must give the same pointer, which is what makes the nodes of a vocabulary unique.
    QCOMPARE(RDFVocab::self(), RDFVocab::self());
    QCOMPARE(RSSVocab::self(), RSSVocab::self());
    QCOMPARE(RDFVocab::self()->namespaceURI(), rdfNs);
    QCOMPARE(RSSVocab::self()->namespaceURI(), rssNs);
    QCOMPARE(RSS09Vocab::self()->namespaceURI(), rss09Ns);
    // Dublin Core is compared with the library's own constant here; its literal spelling is
    // covered by the dc rows of terms_data(), which use dcNs. The content namespace is compared
    // with both.
    QCOMPARE(DublinCoreVocab::self()->namespaceURI(), Orvane::dublinCoreNamespace());
    QCOMPARE(SyndicationVocab::self()->namespaceURI(), synNs);
    QCOMPARE(ContentVocab::self()->namespaceURI(), Orvane::contentNameSpace());
    QCOMPARE(ContentVocab::self()->namespaceURI(), contentNs);
}

void tst_RdfVocab::rss09Lists()
{
    RSS09Vocab *vocab = RSS09Vocab::self();
    // List comparison depends on order, so this pins the sequence as well as the members. The
    // terms item and channel must be absent here because they are reported as classes.
    QCOMPARE(vocab->properties(),
             (QStringList{vocab->title()->uri(), vocab->link()->uri(), vocab->description()->uri(), vocab->name()->uri(),
                          vocab->url()->uri(), vocab->image()->uri(), vocab->textinput()->uri()}));
    QCOMPARE(vocab->classes(), (QStringList{rss09Ns + QLatin1String("item"), rss09Ns + QLatin1String("channel")}));
}

QTEST_GUILESS_MAIN(tst_RdfVocab)
#include "tst_rdfvocab.moc"
