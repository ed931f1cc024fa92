// The vocabularies die with the application object and are rebuilt on later use. This needs
// two application objects in turn, so the test brings its own main().
#include <Orvane/rdf/contentvocab.h>
#include <Orvane/rdf/dublincorevocab.h>
#include <Orvane/rdf/property.h>
#include <Orvane/rdf/rdfvocab.h>
#include <Orvane/rdf/resource.h>
#include <Orvane/rdf/rss09vocab.h>
#include <Orvane/rdf/rssvocab.h>
#include <Orvane/rdf/syndicationvocab.h>

#include <QCoreApplication>
#include <QtTest>

using namespace Orvane::RDF;

namespace {

// Terms taken from the vocabularies of the first application object, one per vocabulary.
QList<ResourcePtr> firstTerms;

QList<ResourcePtr> currentTerms()
{
    return {RDFVocab::self()->type(), RSSVocab::self()->title(), RSS09Vocab::self()->channel(),
            DublinCoreVocab::self()->creator(), SyndicationVocab::self()->updatePeriod(),
            ContentVocab::self()->encoded()};
}

} // namespace

class tst_RdfVocabLifetime : public QObject
{
    Q_OBJECT

private slots:
    void rebuiltAfterApplicationObject();
};

void tst_RdfVocabLifetime::rebuiltAfterApplicationObject()
{
    const QList<ResourcePtr> terms = currentTerms();
    QCOMPARE(terms.size(), firstTerms.size());
    for (int i = 0; i < terms.size(); ++i) {
        // A new node for the same term: same URI, new id. The old node is still usable.
        QCOMPARE(terms.at(i)->uri(), firstTerms.at(i)->uri());
        QVERIFY(terms.at(i)->id() > firstTerms.at(i)->id());
        QVERIFY(*terms.at(i) == *firstTerms.at(i));
    }
    QCOMPARE(currentTerms(), terms);
}

int main(int argc, char **argv)
{
    {
        QCoreApplication first(argc, argv);
        firstTerms = currentTerms();
    }
    QCoreApplication app(argc, argv);
    tst_RdfVocabLifetime test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_rdfvocablifetime.moc"
