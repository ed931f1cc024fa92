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
        out << "error " << int(Orvane::parserCollection()->lastError()) << "\n";
        return 1;
    }
    out << feed->title() << "\n";
    return 0;
}
