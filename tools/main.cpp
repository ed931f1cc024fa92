// orvane: shows a feed or finds the feed a page links to, from a file, standard input or the web.
#include "jsondump.h"
#include "retrievers.h"

#include <Orvane/feed.h>
#include <Orvane/loader.h>
#include <Orvane/parsercollection.h>
#include <Orvane/documentsource.h>
#include <Orvane/specificdocument.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QStringList>

#include <cstdio>

using namespace Orvane;

namespace {

enum ExitCode { Success = 0, UsageError = 2, RetrievalFailed = 3, NotAFeed = 4 };

const char Usage[] =
    "usage: orvane show [--specific | --json] [--format rss2|atom|rdf] [--no-follow] [--timeout SECONDS] SOURCE\n"
    "       orvane discover [--timeout SECONDS] SOURCE\n"
    "       orvane --help | --version\n";

const char Help[] =
    "\n"
    "Reads a web feed (RSS 0.9x/2.0, RSS 1.0/0.90 or Atom) and prints it.\n"
    "\n"
    "SOURCE is a file path, - for standard input, a file: URL, or an http: or https: URL.\n"
    "\n"
    "  show SOURCE            print the feed in the format-independent model\n"
    "  show --specific SOURCE print the format-specific document\n"
    "  show --json SOURCE     print the format-independent model as JSON\n"
    "  --format FORMAT        try the parser of FORMAT (rss2, atom or rdf) first\n"
    "  --no-follow            when SOURCE is a page that links to a feed, report the link\n"
    "                         instead of loading it\n"
    "  --timeout SECONDS      give up a network transfer that stalls this long (default 30)\n"
    "  discover SOURCE        print the feed link found in a page, without loading it\n"
    "\n"
    "A page from the network or from standard input leads only to http and https feeds.\n"
    "\n"
    "Exit status: 0 success, 2 usage error, 3 the source could not be retrieved,\n"
    "4 the document is not a usable feed (or, for discover, names none).\n";

void out(const QByteArray &bytes)
{
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

void err(const QString &message)
{
    const QByteArray bytes = QStringLiteral("orvane: %1\n").arg(message).toLocal8Bit();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

int usage(const QString &problem)
{
    if (!problem.isEmpty())
        err(problem);
    fputs(Usage, stderr);
    return UsageError;
}

enum class Origin { LocalFile, StandardInput, Network };

struct Source
{
    Origin origin = Origin::LocalFile;
    QUrl url;        // empty for standard input
    QString path;    // local files only
    QString name;    // how messages call it
};

bool sourceFromArgument(const QString &argument, Source *source, QString *problem)
{
    if (argument == QLatin1String("-")) {
        source->origin = Origin::StandardInput;
        source->name = QStringLiteral("standard input");
        return true;
    }
    const QUrl url(argument, QUrl::StrictMode);
    const QString scheme = url.isValid() ? url.scheme().toLower() : QString();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        source->origin = Origin::Network;
        source->url = url;
    } else if (scheme == QLatin1String("file")) {
        source->url = url;
        source->path = url.toLocalFile();
    } else if (scheme.size() > 1 && argument.contains(QLatin1String("://"))) {
        *problem = QStringLiteral("unsupported source %1: use a file, -, a file: URL or an http(s): URL").arg(argument);
        return false;
    } else {
        source->path = argument;
        source->url = QUrl::fromLocalFile(QFileInfo(argument).absoluteFilePath());
    }
    source->name = argument;
    return true;
}

Source sourceFromUrl(const QUrl &url)
{
    Source source;
    source.url = url;
    source.name = url.toString();
    if (url.isLocalFile())
        source.path = url.toLocalFile();
    else
        source.origin = Origin::Network;
    return source;
}

struct Outcome
{
    FeedPtr feed;
    ErrorCode error = NoError;
    QUrl discovered;
    Fetch fetch;
};

// One load through a Loader, run to its end.
Outcome loadOnce(const QUrl &url, DataRetriever *retriever, Fetch *fetch)
{
    Outcome outcome;
    QEventLoop loop;
    bool done = false;
    Loader *loader = Loader::create();
    QObject::connect(loader, &Loader::loadingComplete, [&](Loader *finished, FeedPtr feed, ErrorCode error) {
        outcome.feed = feed;
        outcome.error = error;
        outcome.discovered = finished->discoveredFeedURL();
        done = true;
        loop.quit();
    });
    loader->loadFrom(url, retriever);
    if (!done)
        loop.exec();
    if (fetch)
        outcome.fetch = *fetch;
    return outcome;
}

Outcome load(const Source &source, QNetworkAccessManager *network, int timeoutMs, const QString &formatHint)
{
    Fetch fetch;
    DataRetriever *retriever;
    if (source.origin == Origin::Network)
        retriever = new HttpRetriever(network, timeoutMs, &fetch);
    else
        retriever = new FileRetriever(source.path, &fetch);
    Outcome outcome = loadOnce(source.url, retriever, &fetch);
    if (outcome.error == RetrieverFailed)
        return outcome;

    if (!formatHint.isNull()) {
        // The loader parses without a hint; with one, the same bytes are parsed again, the hinted
        // parser first.
        outcome.feed = parse(DocumentSource(outcome.fetch.data, source.url.url()), formatHint);
        ParserCollection<Feed> *collection = parserCollection();
        outcome.error = collection ? collection->lastError() : NoParserAccepted;
    }

    if (!outcome.feed && outcome.fetch.finalUrl != source.url && !outcome.fetch.finalUrl.isEmpty()) {
        // After a redirect the page's links are relative to where it really was.
        const Outcome again = loadOnce(outcome.fetch.finalUrl, new BufferRetriever(outcome.fetch.data), nullptr);
        outcome.discovered = again.discovered;
    }
    return outcome;
}

QString errorName(ErrorCode error)
{
    switch (error) {
    case NoError: return QStringLiteral("NoError");
    case Aborted: return QStringLiteral("Aborted");
    case RetrieverFailed: return QStringLiteral("RetrieverFailed");
    case MalformedXml: return QStringLiteral("MalformedXml");
    case NoParserAccepted: return QStringLiteral("NoParserAccepted");
    case InvalidDocument: return QStringLiteral("InvalidDocument");
    }
    return QString::number(int(error));
}

// Where a document the library could not read went wrong, from the library's own reader. The
// loader's source is gone, so the bytes are read again: linear, and refused just as fast.
QString notAFeed(const Source &source, const Outcome &outcome)
{
    QString message = QStringLiteral("%1 is not a usable feed: %2").arg(source.name, errorName(outcome.error));
    if (outcome.error != MalformedXml)
        return message;
    const DocumentSource document(outcome.fetch.data, QString());
    if (document.asDomDocument().isNull() && !document.errorString().isEmpty())
        message += QStringLiteral(" (line %1, column %2: %3)")
                       .arg(document.errorLine())
                       .arg(document.errorColumn())
                       .arg(document.errorString());
    return message;
}

// A page may lead to a feed on the web; only a page that is itself a local file may lead to
// another local file.
bool mayFollow(const Source &page, const QUrl &link)
{
    const QString scheme = link.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("file") && page.origin == Origin::LocalFile;
}

int printFeed(const FeedPtr &feed, bool specific, bool json)
{
    if (json) {
        out(feedToJson(feed));
    } else if (specific) {
        const SpecificDocumentPtr document = feed->specificDocument();
        out((document ? document->debugInfo() : QString()).toUtf8());
    } else {
        out(feed->debugInfo().toUtf8());
    }
    return Success;
}

struct Options
{
    QString mode;
    bool specific = false;
    bool json = false;
    bool noFollow = false;
    QString format;
    int timeoutSeconds = 30;
    QString source;
};

int run(const Options &options)
{
    Source source;
    QString problem;
    if (!sourceFromArgument(options.source, &source, &problem))
        return usage(problem);

    QNetworkAccessManager network;
    const int timeoutMs = options.timeoutSeconds * 1000;
    const Outcome outcome = load(source, &network, timeoutMs, options.format);
    if (outcome.error == RetrieverFailed) {
        err(QStringLiteral("cannot retrieve %1: %2").arg(source.name, outcome.fetch.error));
        return RetrievalFailed;
    }

    if (options.mode == QLatin1String("discover")) {
        if (outcome.feed) {
            err(QStringLiteral("%1 is itself a feed").arg(source.name));
            out((source.url.isEmpty() ? source.name : source.url.toString()).toUtf8() + '\n');
            return Success;
        }
        if (outcome.discovered.isEmpty()) {
            err(QStringLiteral("no feed link found in %1").arg(source.name));
            return NotAFeed;
        }
        out(outcome.discovered.toString().toUtf8() + '\n');
        return Success;
    }

    if (outcome.feed)
        return printFeed(outcome.feed, options.specific, options.json);

    err(notAFeed(source, outcome));
    if (outcome.discovered.isEmpty())
        return NotAFeed;
    const QString link = outcome.discovered.toString();
    if (options.noFollow) {
        err(QStringLiteral("it links to the feed %1 (not followed: --no-follow)").arg(link));
        return NotAFeed;
    }
    if (!mayFollow(source, outcome.discovered)) {
        err(QStringLiteral("it links to %1, which is not followed: a page from %2 may lead only to http and https")
                .arg(link, source.origin == Origin::Network ? QStringLiteral("the network")
                                                             : QStringLiteral("standard input")));
        return NotAFeed;
    }
    err(QStringLiteral("following its feed link %1").arg(link));

    const Source feedSource = sourceFromUrl(outcome.discovered);
    const Outcome followed = load(feedSource, &network, timeoutMs, options.format);
    if (followed.error == RetrieverFailed) {
        err(QStringLiteral("cannot retrieve %1: %2").arg(feedSource.name, followed.fetch.error));
        return RetrievalFailed;
    }
    if (!followed.feed) {
        err(notAFeed(feedSource, followed));
        return NotAFeed;
    }
    return printFeed(followed.feed, options.specific, options.json);
}

// The library warns through Qt's default category about bytes that are not XML; the tool reports
// that itself, with the position, so those messages are dropped. Named categories (such as the
// loader's, when QT_LOGGING_RULES enables it) still reach standard error.
void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool defaultCategory = !context.category || qstrcmp(context.category, "default") == 0;
    if (defaultCategory && (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg))
        return;
    const QByteArray bytes = (QLatin1String(context.category ? context.category : "default") + QLatin1String(": ")
                              + message + QLatin1Char('\n')).toLocal8Bit();
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(messageHandler);
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments();
    arguments.removeFirst();

    if (arguments.isEmpty())
        return usage(QString());
    if (arguments.first() == QLatin1String("--help") || arguments.first() == QLatin1String("-h")) {
        fputs(Usage, stdout);
        fputs(Help, stdout);
        return Success;
    }
    if (arguments.first() == QLatin1String("--version")) {
        fputs("orvane " ORVANE_TOOL_VERSION "\n", stdout);
        return Success;
    }

    Options options;
    options.mode = arguments.takeFirst();
    if (options.mode != QLatin1String("show") && options.mode != QLatin1String("discover"))
        return usage(QStringLiteral("unknown command %1").arg(options.mode));
    const bool show = options.mode == QLatin1String("show");

    QStringList sources;
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            fputs(Usage, stdout);
            fputs(Help, stdout);
            return Success;
        }
        if (show && argument == QLatin1String("--specific")) {
            options.specific = true;
        } else if (show && argument == QLatin1String("--json")) {
            options.json = true;
        } else if (show && argument == QLatin1String("--no-follow")) {
            options.noFollow = true;
        } else if ((show && (argument == QLatin1String("--format") || argument.startsWith(QLatin1String("--format="))))
                   || argument == QLatin1String("--timeout") || argument.startsWith(QLatin1String("--timeout="))) {
            const int equals = argument.indexOf(QLatin1Char('='));
            const QString name = equals < 0 ? argument : argument.left(equals);
            if (equals < 0 && arguments.isEmpty())
                return usage(QStringLiteral("%1 needs a value").arg(name));
            const QString value = equals < 0 ? arguments.takeFirst() : argument.mid(equals + 1);
            if (name == QLatin1String("--format")) {
                if (value != QLatin1String("rss2") && value != QLatin1String("atom") && value != QLatin1String("rdf"))
                    return usage(QStringLiteral("unknown format %1").arg(value));
                options.format = value;
            } else {
                bool ok = false;
                options.timeoutSeconds = value.toInt(&ok);
                if (!ok || options.timeoutSeconds <= 0 || options.timeoutSeconds > 24 * 3600)
                    return usage(QStringLiteral("--timeout needs a number of seconds"));
            }
        } else if (argument.startsWith(QLatin1String("--"))) {
            return usage(QStringLiteral("unknown option %1 for %2").arg(argument, options.mode));
        } else {
            sources.append(argument);
        }
    }
    if (options.specific && options.json)
        return usage(QStringLiteral("--specific and --json exclude each other"));
    if (sources.size() != 1)
        return usage(sources.isEmpty() ? QStringLiteral("no SOURCE given") : QStringLiteral("one SOURCE only"));
    options.source = sources.first();
    return run(options);
}
