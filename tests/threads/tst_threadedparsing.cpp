// Separate documents parsed on separate threads at once must each give exactly what a serial
// parse gives: the outcome, every accessor of the feed (folded into the traversal checksum) and
// both dumps. The threads start together, so the first use of the process-wide collection and of
// the vocabularies is contended too. `make check-tsan` runs this under the thread sanitizer.
#include <Orvane/documentsource.h>
#include <Orvane/feed.h>
#include <Orvane/parsercollection.h>
#include <Orvane/specificdocument.h>

#include "corpus.h"
#include "feedtraversal.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

using namespace Orvane;

namespace {

constexpr int ThreadCount = 8;
constexpr int Rounds = 2;
// Corpus files per outcome (family or error); enough to reach every model path under the thread
// sanitizer without making it slow.
constexpr int CorpusFilesPerOutcome = 12;

struct Sample
{
    QString name;
    QByteArray bytes;
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bundled examples and JSON Feed test files (every family), and a spread of the corpus by its
// recorded outcome.
QList<Sample> samples()
{
    QList<Sample> result;
    const QString examplesFolder = QFINDTESTDATA("../../examples");
    if (examplesFolder.isEmpty())
        return result;
    const QDir examples(examplesFolder);
    for (const QString &name : examples.entryList({QStringLiteral("*.xml"), QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        result.append({name, readFile(examples.filePath(name))});
    // JSON Feed has no bundled example; its test files stand in.
    const QString jsonFeedsFolder = QFINDTESTDATA("../jsonfeed/testdata");
    if (!jsonFeedsFolder.isEmpty()) {
        const QDir jsonFeeds(jsonFeedsFolder);
        for (const QString &name : jsonFeeds.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
            result.append({name, readFile(jsonFeeds.filePath(name))});
    }

    const QDir corpus(CorpusManifest::folder());
    if (!corpus.exists())
        return result;
    QString unreadable; // without the table the sample is the bundled files alone, as without the corpus
    QMap<QString, QStringList> byOutcome;
    for (const ExpectedOutcome &row : readExpectedOutcomes(QFINDTESTDATA("../corpus/expected-outcomes.tsv"), &unreadable))
        byOutcome[row.outcome].append(row.path);
    for (const QStringList &paths : qAsConst(byOutcome)) {
        const int step = qMax(1, int(paths.size() / CorpusFilesPerOutcome));
        for (int i = 0; i < paths.size() && i / step < CorpusFilesPerOutcome; i += step)
            result.append({paths.at(i), readFile(corpus.filePath(paths.at(i)))});
    }
    return result;
}

// Anonymous RDF resources are named by fresh UUIDs, which differ from parse to parse.
QString withoutUuids(QString dump)
{
    static const QRegularExpression uuid(QStringLiteral("\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}"));
    return dump.replace(uuid, QStringLiteral("{uuid}"));
}

// Everything a parse gives, as text: the outcome this thread sees, the traversal and both dumps.
QString outcomeOf(const Sample &sample)
{
    const FeedPtr feed = parse(DocumentSource(sample.bytes, sample.name));
    const ErrorCode error = parserCollection()->lastError();
    QString text = QString::fromLatin1(QMetaEnum::fromType<ErrorCode>().valueToKey(error)) + QLatin1Char('\n');
    if (feed.isNull() != (error != NoError))
        text += QStringLiteral("a feed and an error disagree\n");
    if (feed) {
        const FeedTraversal traversal = FeedTraversal::of(*feed);
        text += QStringLiteral("checksum %1, %2 items, faults: %3\n")
                    .arg(traversal.checksum)
                    .arg(traversal.items)
                    .arg(traversal.faults.join(QLatin1String("; ")));
        text += feed->debugInfo();
        if (feed->specificDocument())
            text += feed->specificDocument()->debugInfo();
    }
    return withoutUuids(text);
}

std::atomic<int> s_warnings{0};

void countWarnings(QtMsgType type, const QMessageLogContext &, const QString &)
{
    if (type == QtWarningMsg)
        s_warnings.fetch_add(1, std::memory_order_relaxed);
}

// Lets every thread begin at once.
class StartingGate
{
public:
    void waitForAll(int count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (++m_arrived == count)
            m_open.notify_all();
        else
            m_open.wait(lock, [&] { return m_arrived == count; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_open;
    int m_arrived = 0;
};

} // namespace

class tst_ThreadedParsing : public QObject
{
    Q_OBJECT

private slots:
    void threadsGiveTheSerialResult();
};

void tst_ThreadedParsing::threadsGiveTheSerialResult()
{
    const QList<Sample> all = samples();
    QVERIFY(all.size() >= 7);
    const int count = all.size();

    const QtMessageHandler previous = qInstallMessageHandler(countWarnings);

    // First on threads, so that the first parses of the process race each other.
    std::vector<std::vector<QString>> threaded(ThreadCount, std::vector<QString>(size_t(count * Rounds)));
    std::vector<std::thread> threads;
    StartingGate gate;
    for (int t = 0; t < ThreadCount; ++t) {
        threads.emplace_back([&, t] {
            gate.waitForAll(ThreadCount);
            // Each thread walks the samples from its own starting point, so that different
            // families are parsed at the same moment.
            for (int round = 0; round < Rounds; ++round) {
                for (int k = 0; k < count; ++k) {
                    const int index = (k + t * count / ThreadCount) % count;
                    threaded[size_t(t)][size_t(round * count + index)] = outcomeOf(all.at(index));
                }
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    const int threadedWarnings = s_warnings.exchange(0);

    QStringList serial;
    for (const Sample &sample : all)
        serial.append(outcomeOf(sample));
    const int serialWarnings = s_warnings.exchange(0);
    qInstallMessageHandler(previous);

    QMap<QString, int> outcomes;
    for (const QString &outcome : qAsConst(serial))
        ++outcomes[outcome.section(QLatin1Char('\n'), 0, 0)];
    QStringList tally;
    for (auto it = outcomes.cbegin(); it != outcomes.cend(); ++it)
        tally.append(QStringLiteral("%1 %2").arg(it.value()).arg(it.key()));
    qInfo("%d samples on %d threads, %d rounds: %s", count, ThreadCount, Rounds, qPrintable(tally.join(QLatin1String(", "))));
    // The examples alone hold every family.
    QVERIFY(outcomes.value(QStringLiteral("NoError")) >= 7);

    for (int t = 0; t < ThreadCount; ++t) {
        for (int i = 0; i < count * Rounds; ++i) {
            const QString &got = threaded[size_t(t)][size_t(i)];
            const QString &expected = serial.at(i % count);
            if (got != expected)
                QFAIL(qPrintable(QStringLiteral("thread %1, %2: differs from the serial parse\n--- serial\n%3\n--- thread\n%4")
                                     .arg(t)
                                     .arg(all.at(i % count).name, expected.left(2000), got.left(2000))));
        }
    }
    QCOMPARE(threadedWarnings, serialWarnings * ThreadCount * Rounds);
}

QTEST_GUILESS_MAIN(tst_ThreadedParsing)
#include "tst_threadedparsing.moc"
