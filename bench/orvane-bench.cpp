// Times one way of reading a feed file, repeated in one process:
//   tree   DocumentSource::asDomDocument: bytes to tree by the library's own reader, no family
//          code; the floor every parse stands on
//   qtdom  QDomDocument::setContent with namespace processing: Qt's own reader, for comparison
//   parse  Orvane::parse to a Feed
//   full   parse, then read every accessor of the feed as a feed reader would
// and prints one line of key=value pairs: items, bytes, seconds, MB/s and peak memory.

#include <Orvane/documentsource.h>
#include <Orvane/feedwriter.h>
#include <Orvane/feed.h>
#include <Orvane/parsercollection.h>

#include "core/qtcompat_p.h"
#include "feedtraversal.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <sys/resource.h>

#include <cstdio>

namespace {

enum class Mode { Tree, QtDom, Parse, Full, Write };

// Peak resident memory of this process in KiB. Linux keeps ru_maxrss across fork and exec, so
// a child of a big parent (the Python driver) would report the parent's peak; the high-water
// mark of the process's own address space, VmHWM, is read instead where /proc has it.
long peakMemoryKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = status.readAll().split('\n');
        for (const QByteArray &line : lines) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss; // KiB on Linux
}

int usage()
{
    std::fprintf(stderr, "usage: orvane-bench --mode tree|qtdom|parse|full|write FILE [REPEAT]\n");
    return 2;
}

// Item and entry elements anywhere in the tree: a sanity count for the tree modes, taken untimed.
int countItemElements(const QDomDocument &document)
{
    int count = 0;
    QDomNode node = document.documentElement();
    while (!node.isNull()) {
        const QString name = node.localName();
        if (name == QLatin1String("item") || name == QLatin1String("entry"))
            ++count;
        if (node.hasChildNodes()) {
            node = node.firstChild();
            continue;
        }
        while (!node.isNull() && node.nextSibling().isNull())
            node = node.parentNode();
        if (!node.isNull())
            node = node.nextSibling();
    }
    return count;
}

struct Result
{
    int items = 0;
    quint64 checksum = 0;
};

// One round; everything it builds is freed before it returns, so rounds never add up in memory.
// Only the untimed round asks for the item count, which costs a walk of its own outside full mode.
Result runOnce(Mode mode, const QByteArray &bytes, const QString &path, QString *error, bool countItems)
{
    Result result;
    if (mode == Mode::QtDom) {
        QDomDocument document;
        QString message;
        int line = 0;
        int column = 0;
        if (!Orvane::QtCompat::setDomContent(document, bytes, &message, &line, &column))
            *error = QStringLiteral("not well-formed: %1 on line %2, column %3").arg(message).arg(line).arg(column);
        else if (countItems)
            result.items = countItemElements(document);
        return result;
    }
    if (mode == Mode::Tree) {
        const Orvane::DocumentSource source(bytes, path);
        const QDomDocument document = source.asDomDocument();
        if (document.isNull())
            *error = QStringLiteral("not well-formed: %1 on line %2, column %3")
                         .arg(source.errorString())
                         .arg(source.errorLine())
                         .arg(source.errorColumn());
        else if (countItems)
            result.items = countItemElements(document);
        return result;
    }
    if (mode == Mode::Write) {
        // The feed is read once, outside the rounds; a round writes it in the three formats.
        static const Orvane::FeedPtr parsed = Orvane::parse(Orvane::DocumentSource(bytes, path));
        if (!parsed) {
            *error = QStringLiteral("parse failed: error %1").arg(int(Orvane::parserCollection()->lastError()));
            return result;
        }
        for (const Orvane::FeedFormat format :
             {Orvane::FeedFormat::RSS2, Orvane::FeedFormat::Atom, Orvane::FeedFormat::JSONFeed})
            result.checksum += quint64(Orvane::writeFeed(parsed, format).size());
        if (countItems)
            result.items = parsed->items().size();
        return result;
    }
    const Orvane::FeedPtr feed = Orvane::parse(Orvane::DocumentSource(bytes, path));
    if (!feed) {
        *error = QStringLiteral("parse failed: error %1").arg(int(Orvane::parserCollection()->lastError()));
        return result;
    }
    if (mode == Mode::Full) {
        const FeedTraversal traversal = FeedTraversal::of(*feed);
        if (!traversal.faults.isEmpty())
            *error = QStringLiteral("model fault: ") + traversal.faults.first();
        result.items = traversal.items;
        result.checksum = traversal.checksum;
    } else if (countItems) {
        result.items = feed->items().size();
    }
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3 || args.size() > 4 || args.at(0) != QLatin1String("--mode"))
        return usage();

    Mode mode;
    if (args.at(1) == QLatin1String("tree"))
        mode = Mode::Tree;
    else if (args.at(1) == QLatin1String("qtdom"))
        mode = Mode::QtDom;
    else if (args.at(1) == QLatin1String("parse"))
        mode = Mode::Parse;
    else if (args.at(1) == QLatin1String("full"))
        mode = Mode::Full;
    else if (args.at(1) == QLatin1String("write"))
        mode = Mode::Write;
    else
        return usage();

    const QString path = args.at(2);
    int repeat = 1;
    if (args.size() == 4) {
        bool ok = false;
        repeat = args.at(3).toInt(&ok);
        if (!ok || repeat < 1)
            return usage();
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return 1;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // What the process holds before the first parse: the libraries and the bytes of the file.
    const long baseKiB = peakMemoryKiB();

    // One untimed round first: it pays for the lazily built singletons, gives the item count
    // and the checksum, and reports a failed parse before any timing starts.
    QString error;
    const Result first = runOnce(mode, bytes, path, &error, true);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(error));
        return 1;
    }

    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < repeat; ++round) {
        const Result result = runOnce(mode, bytes, path, &error, false);
        if (!error.isEmpty() || result.checksum != first.checksum) {
            std::fprintf(stderr, "%s: round %d read something else than the first: %s\n", qPrintable(path),
                         round + 1, qPrintable(error));
            return 1;
        }
    }
    const qint64 nanoseconds = timer.nsecsElapsed();

    const double seconds = double(nanoseconds) / 1e9;
    const double megabytes = double(bytes.size()) * repeat / 1e6;
    std::printf("mode=%s items=%d bytes=%d repeat=%d seconds=%.6f mbps=%.3f peak_kib=%ld base_kib=%ld",
                qPrintable(args.at(1)), first.items, int(bytes.size()), repeat, seconds, megabytes / seconds,
                peakMemoryKiB(), baseKiB);
    if (mode == Mode::Full)
        std::printf(" checksum=%016llx", static_cast<unsigned long long>(first.checksum));
    std::printf("\n");
    return 0;
}
