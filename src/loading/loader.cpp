#include <Orvane/loader.h>

#include <Orvane/dataretriever.h>
#include <Orvane/documentsource.h>
#include <Orvane/feed.h>
#include "../mapper/common/htmltextfeed_p.h"
#include "feeddiscovery_p.h"
#include <Orvane/newfeedurl.h>
#include <Orvane/parsercollection.h>

#include <QLoggingCategory>

namespace Orvane {

// Debug output is off unless the logging rules switch it on.
Q_LOGGING_CATEGORY(lcOrvane, "tessel.orvane", QtInfoMsg)

// What the retriever says about its answer, read once when it answers. A further fact of the
// transport is one member here, one line in of() and one accessor on the loader.
struct RetrieverReport
{
    int errorCode = 0;
    QString errorString;
    QUrl finalUrl;
    QByteArray declaredCharset;
    QByteArray eTag;
    QByteArray lastModified;
    int httpStatus = 0;
    QString contentType;
    HttpHeaders headers;
    QUrl movedPermanentlyTo;
    // When the answer came, from which the polling hint counts.
    QDateTime answeredAt;

    static RetrieverReport of(const DataRetriever &retriever)
    {
        RetrieverReport report;
        report.errorCode = retriever.errorCode();
        report.errorString = retriever.errorString();
        report.finalUrl = retriever.finalUrl();
        report.declaredCharset = retriever.declaredCharset();
        report.eTag = retriever.eTag();
        report.lastModified = retriever.lastModified();
        report.httpStatus = retriever.httpStatus();
        report.contentType = retriever.contentType();
        report.headers = retriever.responseHeaders();
        report.movedPermanentlyTo = retriever.movedPermanentlyTo();
        report.answeredAt = QDateTime::currentDateTimeUtc();
        return report;
    }
};

class LoaderPrivate
{
public:
    enum State {
        Idle,      // created, no load yet
        Loading,   // the retriever is working
        Answered,  // the retriever has answered; the outcome is announced from the event loop
        Done       // announced (or aborted): nothing more happens
    };

    State state = Idle;
    // From loadFrom() until the announcement has returned (or the abort).
    DataRetriever *retriever = nullptr;
    ErrorCode lastError = NoError;
    RetrieverReport report;
    QUrl discoveredFeedURL;
    QUrl url;
    QUrl finalUrl;
    QByteArray data;
    QStringList repairs;
    PollingLimits pollingLimits;
    PollingHint pollingHint;
    QUrl movedPermanentlyTo;
    bool success = false;
    bool lenient = false;
    ParseOptions parseOptions;
};

Loader::Loader()
    : d(new LoaderPrivate)
{
}

Loader::~Loader()
{
    // Only when destroyed in mid-load, e.g. at program end.
    if (d->retriever) {
        d->retriever->disconnect(this);
        delete d->retriever;
    }
}

Loader *Loader::create()
{
    return new Loader;
}

Loader *Loader::create(QObject *object, const char *slot)
{
    Loader *loader = create();
    if (!connect(loader, SIGNAL(loadingComplete(Orvane::Loader *, Orvane::FeedPtr, Orvane::ErrorCode)), object, slot))
        qWarning("Orvane::Loader::create: cannot connect loadingComplete to %s; write the slot's argument types "
                 "in full (Orvane::Loader *, Orvane::FeedPtr, Orvane::ErrorCode) or use the functor form",
                 slot ? slot : "a null slot");
    loader->abortWhenDestroyed(object);
    return loader;
}

void Loader::abortWhenDestroyed(QObject *receiver)
{
    if (!receiver)
        return;
    connect(receiver, &QObject::destroyed, this, [this, receiver] {
        // The receiver is half destroyed: it must not hear the announcement.
        disconnect(this, nullptr, receiver, nullptr);
        abort();
    });
}

void Loader::loadFrom(const QUrl &url, DataRetriever *retriever)
{
    if (d->state != LoaderPrivate::Idle) {
        qWarning("Orvane::Loader::loadFrom: a loader serves one load; the second call is refused and its "
                 "retriever deleted");
        if (retriever && retriever != d->retriever)
            retriever->deleteLater();
        return;
    }
    d->url = url;
    d->finalUrl = url;
    d->state = LoaderPrivate::Loading;
    if (!retriever) {
        qWarning("Orvane::Loader::loadFrom: no retriever");
        d->state = LoaderPrivate::Answered;
        QMetaObject::invokeMethod(this, &Loader::announce, Qt::QueuedConnection);
        return;
    }
    d->retriever = retriever;
    connect(retriever, &DataRetriever::dataRetrieved, this, &Loader::slotRetrieverDone, Qt::AutoConnection);
    retriever->retrieveData(url);
}

// Disconnects first, so that a retriever that emits from abort() or from its destructor speaks
// to nobody, and releases it from the event loop, never inside its own emission.
void Loader::releaseRetriever(bool abortIt)
{
    DataRetriever *retriever = d->retriever;
    if (!retriever)
        return;
    d->retriever = nullptr;
    retriever->disconnect(this);
    if (abortIt)
        retriever->abort();
    retriever->deleteLater();
}

void Loader::abort()
{
    if (d->state == LoaderPrivate::Done)
        return;
    // A retriever that has answered has nothing left to stop.
    const bool retrieving = d->state == LoaderPrivate::Loading;
    d->state = LoaderPrivate::Done;
    releaseRetriever(retrieving);
    d->data.clear();
    d->lastError = Aborted;
    emit loadingComplete(this, FeedPtr(), Aborted);
    deleteLater();
}

ErrorCode Loader::errorCode() const
{
    return d->lastError;
}

int Loader::retrieverError() const
{
    return d->report.errorCode;
}

QByteArray Loader::data() const
{
    return d->data;
}

QByteArray Loader::eTag() const
{
    return d->report.eTag;
}

QByteArray Loader::lastModified() const
{
    return d->report.lastModified;
}

int Loader::httpStatus() const
{
    return d->report.httpStatus;
}

QString Loader::contentType() const
{
    return d->report.contentType;
}

HttpHeaders Loader::responseHeaders() const
{
    return d->report.headers;
}

void Loader::setPollingLimits(const PollingLimits &limits)
{
    d->pollingLimits = limits;
}

PollingLimits Loader::pollingLimits() const
{
    return d->pollingLimits;
}

PollingHint Loader::pollingHint() const
{
    return d->pollingHint;
}

QUrl Loader::movedPermanentlyTo() const
{
    return d->movedPermanentlyTo;
}

void Loader::setLenient(bool lenient)
{
    d->lenient = lenient;
}

bool Loader::isLenient() const
{
    return d->lenient;
}

void Loader::setParseOptions(ParseOptions options)
{
    d->parseOptions = options;
}

ParseOptions Loader::parseOptions() const
{
    return d->parseOptions;
}

QStringList Loader::repairs() const
{
    return d->repairs;
}

QString Loader::retrieverErrorString() const
{
    return d->report.errorString;
}

QUrl Loader::url() const
{
    return d->url;
}

QUrl Loader::finalUrl() const
{
    return d->finalUrl;
}

QUrl Loader::discoveredFeedURL() const
{
    return d->discoveredFeedURL;
}

void Loader::slotRetrieverDone(const QByteArray &data, bool success)
{
    // A retriever that answers twice, or after an abort, finds nobody listening.
    if (d->state != LoaderPrivate::Loading || !d->retriever)
        return;
    d->state = LoaderPrivate::Answered;
    // The bytes are often a member of the retriever: the copy shares them and copies nothing.
    d->data = data;
    d->success = success;
    d->report = RetrieverReport::of(*d->retriever);
    if (!d->report.finalUrl.isEmpty())
        d->finalUrl = d->report.finalUrl;
    // A second answer finds nobody listening; the retriever itself stays for the announcement,
    // whose slots may still read it.
    d->retriever->disconnect(this);
    // Also when the retriever answered inside retrieveData(): the outcome never arrives inside
    // loadFrom().
    QMetaObject::invokeMethod(this, &Loader::announce, Qt::QueuedConnection);
}

// The publisher's word (itunes:new-feed-url) outweighs the server's redirects, unless it names
// where the feed already is.
QUrl Loader::movedTo(const FeedPtr &feed) const
{
    const QUrl declared = newFeedUrl(feed);
    if (!declared.isEmpty() && declared.adjusted(QUrl::NormalizePathSegments) != d->finalUrl.adjusted(QUrl::NormalizePathSegments))
        return declared;
    return d->report.movedPermanentlyTo;
}

void Loader::announce()
{
    if (d->state != LoaderPrivate::Answered)
        return; // aborted in between
    const QByteArray data = d->data;

    FeedPtr feed;
    ErrorCode outcome = NoError;
    if (!d->success) {
        qCDebug(lcOrvane) << "Retriever error:" << d->report.errorCode;
        outcome = RetrieverFailed;
    } else {
        DocumentSource source(data, d->finalUrl.url());
        source.setLenient(d->lenient);
        source.setEncodingHint(d->report.declaredCharset);
        ParserCollection<Feed> *collection = parserCollection();
        if (collection) {
            feed = collection->parse(source);
            outcome = collection->lastError();
            d->repairs = source.repairs();
        } else {
            // The application object is gone and the collection with it: nothing can parse.
            outcome = NoParserAccepted;
        }
        if (outcome == NoError) {
            feed = withHtmlTreatment(feed, d->parseOptions, d->finalUrl);
        } else {
            feed.reset();
            // A document some parser took for its own is a broken feed, not a page.
            const QUrl link = outcome == InvalidDocument
                ? QUrl()
                : findFeedLink(data, d->finalUrl, d->report.declaredCharset);
            if (!link.isEmpty())
                d->discoveredFeedURL = link;
        }
    }

    d->pollingHint = Orvane::pollingHint(feed, d->report.httpStatus, d->report.headers, d->report.answeredAt,
                                         d->pollingLimits);
    d->movedPermanentlyTo = movedTo(feed);
    d->lastError = outcome;
    d->state = LoaderPrivate::Done;
    emit loadingComplete(this, feed, outcome);
    releaseRetriever(false);
    deleteLater();
}

} // namespace Orvane
