#include <Orvane/documentsource.h>
#include <Orvane/documentvisitor.h>
#include <Orvane/feed.h>
#include <Orvane/item.h>
#include <Orvane/parsercollection.h>
#include <Orvane/specificdocument.h>

#include "corpus.h"
#include "feedtraversal.h"
#include "warningcounter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QMetaEnum>
#include <QSaveFile>
#include <QSet>
#include <QtTest>

#include <cstdio>

using namespace Orvane;

// Every file of the shared corpus, well-formed or not, goes through parse() and, when it yields a
// feed, a walk over every accessor and both dumps. Its outcome (the family found, or the error)
// and its item count are compared with the reviewed table expected-outcomes.tsv, so that any
// change in what the library accepts shows up here. Run under AddressSanitizer for the full value.
//
// "tst_corpussweep --write FILE" writes the table from what the library does now instead; see
// scripts/gen-corpus-outcomes.sh.
namespace {

struct FamilyOf : DocumentVisitor
{
    QString family;
    bool visitRSS2Document(RSS2::Document *) override { return set("rss2"); }
    bool visitRDFDocument(RDF::Document *) override { return set("rdf"); }
    bool visitAtomFeedDocument(Atom::FeedDocument *) override { return set("atom"); }
    bool visitAtomEntryDocument(Atom::EntryDocument *) override { return set("atom"); }

private:
    bool set(const char *name)
    {
        family = QLatin1String(name);
        return true;
    }
};

QString errorName(ErrorCode code)
{
    return QString::fromLatin1(QMetaEnum::fromType<ErrorCode>().valueToKey(code));
}

struct Outcome
{
    QString outcome;
    int items = 0;
    QStringList faults;
    int warnings = 0;
};

Outcome parseFile(const QString &path)
{
    Outcome result;
    QFile file(CorpusManifest::filePath(path));
    if (!file.open(QIODevice::ReadOnly)) {
        result.outcome = QStringLiteral("unreadable: ") + file.errorString();
        return result;
    }
    const DocumentSource source(file.readAll(), path);
    const WarningCounter warnings;
    const FeedPtr feed = Orvane::parse(source);
    if (!feed) {
        result.outcome = errorName(parserCollection()->lastError());
        result.warnings = warnings.count();
        return result;
    }
    const FeedTraversal traversal = FeedTraversal::of(*feed, FeedTraversal::WithDumps);
    result.faults = traversal.faults;
    result.items = traversal.items;
    const SpecificDocumentPtr document = feed->specificDocument();
    if (document) {
        FamilyOf family;
        family.visit(document.data());
        result.outcome = family.family.isEmpty() ? QStringLiteral("unknown family") : family.family;
        if (document->debugInfo().isEmpty())
            result.faults << QStringLiteral("empty document dump");
    } else {
        result.outcome = QStringLiteral("no document");
    }
    result.warnings = warnings.count();
    return result;
}

// The corpus files in manifest order, or an empty list without a usable manifest.
QStringList corpusFiles()
{
    QStringList paths;
    const QVector<CorpusFile> files = CorpusManifest().files();
    for (const CorpusFile &file : files)
        paths << file.path;
    return paths;
}

struct Expected
{
    QString outcome;
    int items = 0;
};

QMap<QString, Expected> readTable(QString *error)
{
    QMap<QString, Expected> table;
    for (const ExpectedOutcome &row : readExpectedOutcomes(QFINDTESTDATA("expected-outcomes.tsv"), error))
        table.insert(row.path, {row.outcome, row.items});
    return table;
}

int writeTable(const QString &fileName)
{
    const QStringList paths = corpusFiles();
    if (paths.isEmpty()) {
        std::fprintf(stderr, "the shared feed corpus is not available\n");
        return 1;
    }
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(fileName));
        return 1;
    }
    // The parser's warnings on malformed files are not wanted on the terminal here.
    const WarningCounter quiet;
    out.write("# path\toutcome (family or error)\titems\n"
              "# Written by scripts/gen-corpus-outcomes.sh, then reviewed: see docs/conformance.md.\n");
    for (const QString &path : paths) {
        const Outcome outcome = parseFile(path);
        out.write(QStringLiteral("%1\t%2\t%3\n").arg(path, outcome.outcome).arg(outcome.items).toUtf8());
    }
    return out.commit() ? 0 : 1;
}

} // namespace

class tst_CorpusSweep : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sweep_data();
    void sweep();

private:
    QMap<QString, Expected> m_table;
};

void tst_CorpusSweep::initTestCase()
{
    const CorpusManifest manifest;
    if (!manifest.isAvailable())
        QSKIP("the shared feed corpus is not available");
    QVERIFY2(manifest.errorString().isEmpty(), qPrintable(manifest.errorString()));
    QString error;
    m_table = readTable(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_CorpusSweep::sweep_data()
{
    ORVANE_CORPUS_DATA({}, [](const CorpusFile &) { return true; }, "file");
    const QStringList paths = corpusFiles();
    // Table and corpus must cover the same files, or the table is stale.
    QStringList missing;
    for (const QString &path : paths) {
        if (!m_table.contains(path))
            missing << path;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in the table: ") + missing.join(QLatin1Char(' '))));
    const QSet<QString> inCorpus(paths.cbegin(), paths.cend());
    QStringList extra;
    for (auto it = m_table.cbegin(); it != m_table.cend(); ++it) {
        if (!inCorpus.contains(it.key()))
            extra << it.key();
    }
    QVERIFY2(extra.isEmpty(), qPrintable(QStringLiteral("not in the corpus: ") + extra.join(QLatin1Char(' '))));
}

void tst_CorpusSweep::sweep()
{
    QFETCH(QString, path);

    const Outcome outcome = parseFile(path);
    QVERIFY2(outcome.faults.isEmpty(), qPrintable(outcome.faults.join(QLatin1String("; "))));
    // The only warning the library writes is the one for bytes that are not well-formed.
    QCOMPARE(outcome.warnings, outcome.outcome == QLatin1String("MalformedXml") ? 1 : 0);
    const Expected expected = m_table.value(path);
    QCOMPARE(outcome.outcome, expected.outcome);
    QCOMPARE(outcome.items, expected.items);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--write") == 0)
        return writeTable(QString::fromLocal8Bit(argv[2]));
    tst_CorpusSweep test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_corpussweep.moc"
