#include "feedjob.h"

#include "commandline.h"
#include "console.h"

#include <Orvane/documentsource.h>
#include <Orvane/feed.h>
#include <Orvane/loader.h>
#include <Orvane/network/retriever.h>
#include <Orvane/parsercollection.h>

#include <QMetaEnum>
#include <QTimer>

using namespace Orvane;

namespace {

QString errorName(ErrorCode error)
{
    const char *name = QMetaEnum::fromType<ErrorCode>().valueToKey(error);
    return name ? QString::fromLatin1(name) : QString::number(int(error));
}

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool defaultCategory = !context.category || qstrcmp(context.category, "default") == 0;
    if (defaultCategory && (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg))
        return;
    Console::instance().clearProgress();
    Console::instance().raw((QLatin1String(context.category ? context.category : "default") + QLatin1String(": ")
                             + terminalSafe(message, Layout::KeepLines) + QLatin1Char('\n'))
                                .toUtf8());
}

} // namespace

void installMessageHandler()
{
    qInstallMessageHandler(messageHandler);
}

struct FeedJob::Outcome
{
    FeedPtr feed;
    ErrorCode error = NoError;
    QUrl discovered;
    Fetch fetch;
    QStringList repairs;
    PollingHint nextPoll;
    QUrl movedPermanentlyTo;
};

namespace {

// Where a document the library could not read went wrong, from the library's own reader. The
// loader's source is gone, so the bytes are read again: linear, and refused just as fast.
QString whyNotAFeed(ErrorCode error, const QByteArray &data)
{
    if (error == MalformedXml && data.trimmed().isEmpty())
        return QStringLiteral("empty input");
    QString message = errorName(error);
    if (error != MalformedXml)
        return message;
    const DocumentSource document(data, QString());
    if (document.asDomDocument().isNull() && !document.errorString().isEmpty())
        message += QStringLiteral(" (line %1, column %2: %3)")
                       .arg(document.errorLine())
                       .arg(document.errorColumn())
                       .arg(document.errorString());
    return message;
}

QString originName(Origin origin)
{
    return origin == Origin::Network ? QStringLiteral("the network") : QStringLiteral("standard input");
}

} // namespace

FeedJob::FeedJob(const Source &source, const LoadSettings &settings)
    : m_settings(settings)
{
    m_result.source = source;
}

FeedJob::~FeedJob()
{
    if (m_loader) {
        m_loader->disconnect(this);
        m_loader->abort();
    }
}

void FeedJob::start()
{
    load(m_result.source, [this](const Outcome &outcome) { sourceLoaded(outcome); });
}

void FeedJob::load(const Source &source, const Continuation &then)
{
    // With a format hint the document is parsed again anyway; the loader stays strict then, so
    // that it looks for a page's feed link in the same documents as it would without one.
    const bool lenient = m_settings.lenient && m_settings.formatHint.isNull();
    if (source.origin != Origin::Network)
        return loadWith(source.url, new FileRetriever(source.path, m_settings.maxSize), lenient, then);
    auto *retriever = new Network::Retriever;
    retriever->setUserAgent("orvane/" ORVANE_TOOL_VERSION);
    retriever->setStallTimeout(m_settings.stallTimeoutMs);
    retriever->setTotalTimeout(m_settings.totalTimeoutMs);
    retriever->setMaxSize(m_settings.maxSize);
    retriever->setPublicAddressesOnly(m_settings.publicOnly);
    loadWith(source.url, retriever, lenient, then);
}

void FeedJob::loadWith(const QUrl &url, DataRetriever *retriever, bool lenient, const Continuation &then)
{
    // Connected before the loader connects, so this runs first, while the retriever still exists.
    const QSharedPointer<Fetch> fetch(new Fetch);
    fetch->url = url;
    connect(retriever, &DataRetriever::dataRetrieved, this, [fetch, retriever, url](const QByteArray &data, bool) {
        fetch->data = data;
        fetch->finalUrl = retriever->finalUrl().isEmpty() ? url : retriever->finalUrl();
        fetch->error = retriever->errorString();
        // A server may answer 304 even to a request without validators; it gives no reason then.
        if (fetch->error.isEmpty() && retriever->httpStatus() == 304)
            fetch->error = QStringLiteral("not modified (HTTP 304), and nothing to show");
        fetch->charset = retriever->declaredCharset();
        fetch->httpStatus = retriever->httpStatus();
        fetch->headers = retriever->responseHeaders();
        fetch->answeredAt = QDateTime::currentDateTimeUtc();
    });
    Loader *loader = Loader::create();
    loader->setLenient(lenient);
    loader->setParseOptions(m_settings.parseOptions);
    m_loader = loader;
    connect(loader, &Loader::loadingComplete, this, [this, fetch, then](Loader *done, FeedPtr feed, ErrorCode error) {
        Outcome outcome;
        outcome.feed = feed;
        outcome.error = error;
        outcome.discovered = done->discoveredFeedURL();
        outcome.repairs = done->repairs();
        outcome.nextPoll = done->pollingHint();
        outcome.movedPermanentlyTo = done->movedPermanentlyTo();
        outcome.fetch = *fetch;
        m_loader = nullptr;
        // Continue outside the loader's emission: it deletes itself when the emission returns.
        QTimer::singleShot(0, this, [then, outcome] { then(outcome); });
    });
    loader->loadFrom(url, retriever);
}

// The loader reads the document under the address it was asked for, with the charset the server
// declared, leniently unless told otherwise. The same bytes are parsed again for a format to try
// first, and after a redirect when the charset is not UTF-8: read then under the final address,
// against which a JSON Feed resolves its links.
void FeedJob::parseAgainIfAsked(Outcome *outcome) const
{
    const Fetch &fetch = outcome->fetch;
    const QByteArray charset = fetch.charset.toLower();
    const bool foreignCharset = !charset.isEmpty() && charset != "utf-8" && charset != "utf8";
    if (m_settings.formatHint.isNull() && !(foreignCharset && fetch.finalUrl != fetch.url))
        return;
    DocumentSource source(fetch.data, fetch.finalUrl.url());
    source.setLenient(m_settings.lenient);
    source.setEncodingHint(fetch.charset);
    outcome->feed = parse(source, m_settings.parseOptions, m_settings.formatHint);
    ParserCollection<Feed> *collection = parserCollection();
    outcome->error = collection ? collection->lastError() : NoParserAccepted;
    outcome->repairs = source.repairs();
    // The feed's own schedule counts as well, now that there is a feed to read it from.
    outcome->nextPoll = pollingHint(outcome->feed, fetch.httpStatus, fetch.headers, fetch.answeredAt);
}

// A server that is overloaded or rate-limits says when to come back; other failures say nothing.
void FeedJob::retrievalFailed(const Outcome &loaded, const QString &name)
{
    if (loaded.fetch.httpStatus == 429 || loaded.fetch.httpStatus == 503)
        m_result.nextPoll = loaded.nextPoll;
    m_result.movedPermanentlyTo = loaded.movedPermanentlyTo;
    fail(RetrievalFailed, QStringLiteral("cannot retrieve %1: %2").arg(name, loaded.fetch.error));
}

void FeedJob::sourceLoaded(const Outcome &loaded)
{
    const Source &source = m_result.source;
    if (loaded.error == RetrieverFailed)
        return retrievalFailed(loaded, source.name);

    Outcome outcome = loaded;
    parseAgainIfAsked(&outcome);
    m_result.finalUrl = outcome.fetch.finalUrl;
    if (outcome.feed)
        return succeed(outcome);
    m_result.error = outcome.error;
    m_page.reset(new Outcome(outcome));
    if (!outcome.fetch.finalUrl.isEmpty() && outcome.fetch.finalUrl != source.url) {
        // After a redirect the page's links are relative to where it really was. Read strictly:
        // the loader looks for a feed link only in what it could not read.
        return loadWith(outcome.fetch.finalUrl, new BufferRetriever(outcome.fetch.data), false,
                        [this](const Outcome &again) {
                            m_page->discovered = again.discovered;
                            pageExamined(*m_page);
                        });
    }
    pageExamined(outcome);
}

void FeedJob::pageExamined(const Outcome &page)
{
    const Source &source = m_result.source;
    m_result.discovered = page.discovered;
    if (m_settings.allLinks) {
        // Relative links are relative to where the page was finally fetched from.
        const QList<FeedLink> links = findFeedLinks(page.fetch.data, page.fetch.finalUrl.isEmpty() ? source.url : page.fetch.finalUrl,
                                                    page.fetch.charset);
        for (const FeedLink &link : links) {
            if (mayLeadTo(source.origin, link.url))
                m_result.links.append(link);
            else
                m_result.notes << unsafeLinkNote(link.url);
        }
        if (m_result.links.isEmpty())
            return fail(NotAFeed, QStringLiteral("no feed link found in %1").arg(source.name));
        return succeed(Outcome());
    }
    if (page.discovered.isEmpty()) {
        return fail(NotAFeed, m_settings.discoverOnly
                                  ? QStringLiteral("no feed link found in %1").arg(source.name)
                                  : QStringLiteral("%1 is not a usable feed: %2")
                                        .arg(source.name, whyNotAFeed(page.error, page.fetch.data)));
    }
    // What discover prints is what show would follow.
    if (m_settings.discoverOnly) {
        if (!mayLeadTo(source.origin, page.discovered))
            return fail(NotAFeed, unsafeLinkNote(page.discovered));
        return succeed(Outcome());
    }

    const QString link = page.discovered.toString();
    if (!m_settings.follow)
        return fail(NotAFeed, QStringLiteral("%1 is a web page linking to the feed %2 (not followed: --no-follow)")
                                  .arg(source.name, link));
    if (!mayLeadTo(source.origin, page.discovered))
        return fail(NotAFeed, unsafeLinkNote(page.discovered));
    m_result.notes << QStringLiteral("%1 is a web page; following its feed link %2").arg(source.name, link);
    m_result.followedUrl = page.discovered;
    load(sourceFromUrl(page.discovered), [this](const Outcome &outcome) { linkLoaded(outcome); });
}

QString FeedJob::unsafeLinkNote(const QUrl &link) const
{
    const Source &source = m_result.source;
    return QStringLiteral("%1 is a web page linking to %2, which is not %3: a page from %4 may lead only to http and https")
        .arg(source.name, link.toString(), m_settings.discoverOnly ? QStringLiteral("shown") : QStringLiteral("followed"),
             originName(source.origin));
}

void FeedJob::linkLoaded(const Outcome &loaded)
{
    const QString link = m_result.followedUrl.toString();
    if (loaded.error == RetrieverFailed)
        return retrievalFailed(loaded, link);
    Outcome outcome = loaded;
    parseAgainIfAsked(&outcome);
    m_result.finalUrl = outcome.fetch.finalUrl;
    m_result.error = outcome.error;
    if (!outcome.feed)
        return fail(NotAFeed, QStringLiteral("%1 is not a usable feed: %2")
                                  .arg(link, whyNotAFeed(outcome.error, outcome.fetch.data)));
    succeed(outcome);
}

void FeedJob::fail(int exitCode, const QString &message)
{
    m_result.exitCode = exitCode;
    m_result.failure = message;
    m_result.notes << message;
    m_page.reset();
    emit finished();
}

void FeedJob::succeed(const Outcome &outcome)
{
    m_result.feed = outcome.feed;
    m_result.repairs = outcome.repairs;
    m_result.nextPoll = outcome.nextPoll;
    m_result.movedPermanentlyTo = outcome.movedPermanentlyTo;
    // One line per repair; with several sources each names the one it is about.
    for (const QString &repair : outcome.repairs)
        m_result.notes << (m_settings.nameSources ? QStringLiteral("repaired: %1 (in %2)").arg(repair, m_result.source.name)
                                                  : QStringLiteral("repaired: %1").arg(repair));
    m_result.error = NoError;
    m_page.reset();
    emit finished();
}

SourceRunner::SourceRunner(const QList<Source> &sources, const LoadSettings &settings, int parallel,
                           const Deliver &deliver)
    : m_sources(sources), m_settings(settings), m_parallel(parallel), m_deliver(deliver),
      m_jobs(sources.size(), nullptr), m_done(sources.size(), false)
{
}

SourceRunner::~SourceRunner()
{
    qDeleteAll(m_jobs);
}

void SourceRunner::run()
{
    if (m_sources.isEmpty())
        return;
    QTimer::singleShot(0, this, [this] { startMore(); });
    m_loop.exec();
    Console::instance().clearProgress();
}

void SourceRunner::startMore()
{
    while (!m_stopped && m_started < m_sources.size() && m_started - m_finished < m_parallel) {
        const int index = m_started++;
        FeedJob *job = new FeedJob(m_sources.at(index), m_settings);
        m_jobs[index] = job;
        connect(job, &FeedJob::finished, this, [this, index] { jobFinished(index); });
        job->start();
    }
    showProgress();
}

void SourceRunner::jobFinished(int index)
{
    m_done[index] = true;
    ++m_finished;
    if (m_jobs.at(index)->result().exitCode != Success)
        ++m_failed;
    // Hand over in the order of the sources: everything done up to the first still running.
    while (!m_stopped && m_delivered < m_started && m_done.at(m_delivered)) {
        FeedJob *job = m_jobs.at(m_delivered);
        Console::instance().clearProgress();
        if (!m_deliver(job->result()))
            m_stopped = true;
        // The result is out: let the feed go.
        job->deleteLater();
        m_jobs[m_delivered] = nullptr;
        ++m_delivered;
    }
    if (m_stopped || m_delivered == m_sources.size()) {
        m_loop.quit();
        return;
    }
    startMore();
}

void SourceRunner::showProgress()
{
    if (m_sources.size() < 2)
        return;
    QString line = QStringLiteral("%1 of %2 sources read").arg(m_finished).arg(m_sources.size());
    if (m_failed)
        line += QStringLiteral(", %1 failed").arg(m_failed);
    if (m_finished < m_started)
        line += QStringLiteral("; reading %1").arg(m_sources.at(firstRunning()).name);
    Console::instance().showProgress(line);
}

int SourceRunner::firstRunning() const
{
    for (int i = m_delivered; i < m_started; ++i) {
        if (!m_done.at(i))
            return i;
    }
    return 0;
}
