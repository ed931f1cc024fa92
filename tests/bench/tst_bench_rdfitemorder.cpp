// Cost of RDF::Document::items() per item, for a small and a very large channel. Ordering finds
// each item's place in the sequence through a hash, so the time per item should barely grow.
#include <Orvane/documentsource.h>
#include <Orvane/rdf/document.h>
#include <Orvane/rdf/parser.h>

#include <QtTest>

using namespace Orvane;

class tst_BenchRdfItemOrder : public QObject
{
    Q_OBJECT

private slots:
    void items_data();
    void items();
};

void tst_BenchRdfItemOrder::items_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("500") << 500;
    QTest::newRow("50000") << 50000;
}

void tst_BenchRdfItemOrder::items()
{
    QFETCH(int, count);

    // The sequence lists the items in reverse URI order, so the final sort has work to do.
    QByteArray xml = "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'"
                     " xmlns='http://purl.org/rss/1.0/'><channel rdf:about='urn:c'><items><rdf:Seq>";
    for (int i = count - 1; i >= 0; --i)
        xml += "<rdf:li rdf:resource='urn:i:" + QByteArray::number(i) + "'/>";
    xml += "</rdf:Seq></items></channel>";
    for (int i = 0; i < count; ++i)
        xml += "<item rdf:about='urn:i:" + QByteArray::number(i) + "'><title>t</title></item>";
    xml += "</rdf:RDF>";

    const RDF::DocumentPtr document
        = RDF::Parser().parse(DocumentSource(xml, QString())).staticCast<RDF::Document>();
    QList<RDF::Item> items;
    QBENCHMARK {
        items = document->items();
    }
    QCOMPARE(items.count(), count);
    QCOMPARE(items.first().resource()->uri(), QStringLiteral("urn:i:%1").arg(count - 1));
}

QTEST_GUILESS_MAIN(tst_BenchRdfItemOrder)
#include "tst_bench_rdfitemorder.moc"
