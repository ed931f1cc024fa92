// The smallest client: parse a feed file and print the format-independent dump.
#include <Orvane/orvane.h>

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

// Parses one feed file named on the command line and dumps it to standard output. Each failure has
// its own exit code: 2 for wrong usage, 3 for an unreadable file, 4 when parsing yields no feed.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: orvane-example FEED-FILE\n";
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "cannot read " << path << ": " << file.errorString() << "\n";
        return 3;
    }
    const Orvane::FeedPtr feed = Orvane::parse(Orvane::DocumentSource(file.readAll(), path));
    if (!feed) {
        // The error code is kept by the shared collection, so it is read before another parse.
        err << "not a usable feed, error code " << int(Orvane::parserCollection()->lastError()) << "\n";
        return 4;
    }
    QTextStream(stdout) << feed->debugInfo();
    return 0;
}
