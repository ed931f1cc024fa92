#include <Orvane/documentsource.h>
#include <Orvane/feed.h>
#include <Orvane/parsercollection.h>
#include <Orvane/rdf/model.h>
#include <Orvane/rdf/modelmaker.h>
#include <Orvane/rdf/sequence.h>

#include "core/qtcompat_p.h"
#include "feeddiscoveryreference.h"
#include "feedtraversal.h"
#include "loading/feeddiscovery_p.h"

#include <QDir>
#include <QtTest>

using namespace Orvane;

// Every input with which a fuzzer once found a fault, read the way the fuzzers read it: parsed,
// every accessor and both dumps of the feed, and feed discovery over the bytes. Under the
// sanitizer build this replays what the fuzzer saw.
class tst_FuzzRegressions : public QObject
{
    Q_OBJECT

private slots:
    void replay_data()
    {
        QTest::addColumn<QString>("path");
        const QString folder = QFINDTESTDATA("testdata");
        QVERIFY(!folder.isEmpty());
        const QDir dir(folder);
        const QStringList names = dir.entryList(QDir::Files, QDir::Name);
        QVERIFY(!names.isEmpty());
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << dir.filePath(name);
    }

    void replay()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();

        // The warning of a document that is not well-formed is expected here.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        const FeedPtr feed = parse(DocumentSource(bytes, QStringLiteral("http://example.org/feed")));
        qInstallMessageHandler(nullptr);
        QCOMPARE(!feed, parserCollection()->lastError() != NoError);
        if (feed) {
            const FeedTraversal traversal = FeedTraversal::of(*feed, FeedTraversal::WithDumps);
            QVERIFY2(traversal.faults.isEmpty(), qPrintable(traversal.faults.join(QLatin1String("; "))));
        }
        const QUrl page(QStringLiteral("http://example.org/blog/index.html"));
        QCOMPARE(findFeedLink(bytes, page), unboundedFeedLink(bytes, page));
    }

    // A sequence may list itself, directly or through other sequences; all of them must still
    // be freed with the model, and keep their members while it lives.
    void sequenceRingsAreFreed_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("members");
        QTest::newRow("lists itself") << QStringLiteral(
            "<rdf:Seq rdf:about='s'><rdf:li rdf:resource='s'/><rdf:li rdf:resource='i'/></rdf:Seq>") << 2;
        QTest::newRow("through an anonymous sequence") << QStringLiteral(
            "<rdf:Seq rdf:about='s'><rdf:li><rdf:Seq><rdf:li rdf:resource='s'/></rdf:Seq></rdf:li></rdf:Seq>") << 1;
        QTest::newRow("two list each other") << QStringLiteral(
            "<rdf:Seq rdf:about='t'/><rdf:Seq rdf:about='s'><rdf:li rdf:resource='t'/></rdf:Seq>"
            "<rdf:Seq rdf:about='t'><rdf:li rdf:resource='s'/></rdf:Seq>") << 1;
        QTest::newRow("no ring, shared member") << QStringLiteral(
            "<rdf:Seq rdf:about='t'/><rdf:Seq rdf:about='s'><rdf:li rdf:resource='t'/><rdf:li rdf:resource='t'/>"
            "</rdf:Seq>") << 2;
    }

    void sequenceRingsAreFreed()
    {
        QFETCH(QString, body);
        QFETCH(int, members);
        QDomDocument dom;
        QVERIFY(Orvane::QtCompat::setDomContent(dom, QStringLiteral("<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>")
                                   + body + QStringLiteral("</rdf:RDF>")));
        QWeakPointer<RDF::Sequence> weak;
        {
            RDF::ModelMaker maker;
            RDF::Model model = maker.createFromXML(dom);
            const RDF::SequencePtr sequence = model.createSequence(QStringLiteral("s"));
            QCOMPARE(sequence->items().size(), members);
            weak = sequence;
        }
        QVERIFY(weak.isNull());
    }
};

QTEST_GUILESS_MAIN(tst_FuzzRegressions)
#include "tst_fuzzregressions.moc"
