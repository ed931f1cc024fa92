#ifndef ORVANE_TOOL_FEEDJOB_H
#define ORVANE_TOOL_FEEDJOB_H

#include "retrievers.h"
#include "sources.h"

#include <Orvane/feedlinks.h>
#include <Orvane/orvane_global.h>
#include <Orvane/parseoptions.h>
#include <Orvane/pollinghint.h>

#include <QByteArray>
#include <QDateTime>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include <functional>

namespace Orvane { class Loader; }

// What a retrieval left behind: the loader deletes the retriever as soon as it has answered.
struct Fetch
{
    QUrl url;             // as asked for
    QByteArray data;
    QUrl finalUrl;
    QString error;
    QByteArray charset;   // the retriever's declaredCharset(): of an HTTP Content-Type
    int httpStatus = 0;
    Orvane::HttpHeaders headers;
    QDateTime answeredAt; // from when a polling hint counts
};

struct LoadSettings
{
    int stallTimeoutMs = 30000;
    int totalTimeoutMs = 180000;
    qint64 maxSize = 64 << 20;
    QString formatHint;
    bool lenient = true;       // repair documents that are not well-formed
    Orvane::ParseOptions parseOptions; // what the parse does to the feed's HTML text
    bool nameSources = false;  // several sources: say which one a repair note is about
    bool follow = true;        // load the feed a page links to
    bool discoverOnly = false; // stop after the first document: discover mode
    bool allLinks = false;     // discover every feed link of a page, not the loader's one
    bool publicOnly = false;   // the network retriever's address policy
};

// How one source ended: the feed, or the exit code and the messages that explain why not.
struct Result
{
    Source source;
    Orvane::FeedPtr feed;
    int exitCode = 0;
    Orvane::ErrorCode error = Orvane::NoError;
    QUrl finalUrl;       // where the shown document finally came from, after redirects
    QUrl followedUrl;    // the feed link followed from a page, if one was
    QUrl discovered;     // the feed link found in a document that is no feed
    QList<Orvane::FeedLink> links;   // every feed link of the page, when asked for
    QStringList repairs; // what the lenient reader repaired in the shown document
    Orvane::PollingHint nextPoll; // for a feed, and for a 429 or 503 answer
    QUrl movedPermanentlyTo;      // the address to store from now on, when the feed moved
    QString failure;     // the last message of a failed source, for machine-readable output
    QStringList notes;   // for standard error, in order
};

// Loads one source through Orvane::Loader, following a page's feed link once when allowed.
// Asynchronous: several jobs run at once on the event loop.
class FeedJob : public QObject
{
    Q_OBJECT

public:
    FeedJob(const Source &source, const LoadSettings &settings);
    ~FeedJob() override;

    void start();
    const Result &result() const { return m_result; }

Q_SIGNALS:
    void finished();

private:
    struct Outcome;
    using Continuation = std::function<void(const Outcome &)>;

    void load(const Source &source, const Continuation &then);
    void loadWith(const QUrl &url, Orvane::DataRetriever *retriever, bool lenient, const Continuation &then);
    void parseAgainIfAsked(Outcome *outcome) const;
    void succeed(const Outcome &outcome);
    void retrievalFailed(const Outcome &outcome, const QString &name);
    void sourceLoaded(const Outcome &outcome);
    void pageExamined(const Outcome &outcome);
    void linkLoaded(const Outcome &outcome);
    QString unsafeLinkNote(const QUrl &link) const;
    void fail(int exitCode, const QString &message);

    Result m_result;
    LoadSettings m_settings;
    QPointer<Orvane::Loader> m_loader;
    QSharedPointer<Outcome> m_page;
};

// Runs the jobs of many sources, at most `parallel` at a time, and hands the results over in
// the order of the sources, each as soon as it and all before it are done.
class SourceRunner : public QObject
{
    Q_OBJECT

public:
    // Returns false to stop the run (the output cannot be written).
    using Deliver = std::function<bool(const Result &)>;

    SourceRunner(const QList<Source> &sources, const LoadSettings &settings, int parallel, const Deliver &deliver);
    ~SourceRunner() override;
    void run();

private:
    void startMore();
    void jobFinished(int index);
    void showProgress();
    int firstRunning() const;

    QList<Source> m_sources;
    LoadSettings m_settings;
    int m_parallel;
    Deliver m_deliver;
    QVector<FeedJob *> m_jobs;
    QVector<bool> m_done;
    int m_started = 0;
    int m_finished = 0;
    int m_failed = 0;
    int m_delivered = 0;
    bool m_stopped = false;
    QEventLoop m_loop;
};

// The library warns through Qt's default category about bytes that are not XML; the tool reports
// that itself, with the position, so those messages are dropped. Named categories (such as the
// loader's, when QT_LOGGING_RULES enables it) still reach standard error, made terminal-safe.
void installMessageHandler();

#endif
