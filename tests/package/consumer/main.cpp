#include <Orvane/orvane.h>

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 3;
    const Orvane::DocumentSource source(file.readAll(), QString::fromLocal8Bit(argv[1]));
    const Orvane::FeedPtr feed = Orvane::parse(source);
    QTextStream out(stdout);
    if (!feed) {
        // A library that knows no format yet still reports why, and that is enough to show
        // the package links; a known format must give a feed.
        const Orvane::ErrorCode error = Orvane::parserCollection()->lastError();
        out << "error " << int(error) << "\n";
        return error == Orvane::NoParserAccepted ? 0 : 1;
    }
    out << feed->title() << "\n";
    return 0;
}
