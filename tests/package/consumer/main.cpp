/*
 * Parses the feed file named by the first argument and prints its title and the running Qt
 * version. Each way to fail has its own exit code: 1 for a parse error, 2 for no argument, 3 for
 * an unreadable file and 4 for a new retriever that already reports a failure.
 */
#include <Orvane/orvane.h>

#ifdef CONSUMER_HAS_NETWORK
#include <Orvane/network/retriever.h>
#endif

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
#ifdef CONSUMER_HAS_NETWORK
    // Built and linked against the installed Orvane::Network.
    const Orvane::Network::Retriever retriever;
    if (retriever.errorCode() != Orvane::Network::Retriever::NoFailure)
        return 4;
#endif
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
    out << feed->title() << "\n" << "Qt " << qVersion() << "\n";
    return 0;
}
