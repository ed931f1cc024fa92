#include <Orvane/loader.h>

#include <Orvane/dataretriever.h>
#include <Orvane/documentsource.h>
#include <Orvane/feed.h>
#include "feeddiscovery_p.h"
#include <Orvane/parsercollection.h>

#include <QLoggingCategory>

namespace Orvane {

// Debug output is off unless the logging rules switch it on.
Q_LOGGING_CATEGORY(lcOrvane, "tessel.orvane", QtInfoMsg)

class LoaderPrivate
{
public:
    DataRetriever *retriever = nullptr;
    ErrorCode lastError = NoError;
    int retrieverError = 0;
    QUrl discoveredFeedURL;
    QUrl url;
};

Loader::Loader()
    : d(new LoaderPrivate)
{
}

Loader::~Loader()
{
    // Only when destroyed in mid-load, e.g. at program end.
    delete d->retriever;
}

Loader *Loader::create()
{
    return new Loader;
}

Loader *Loader::create(QObject *object, const char *slot)
{
    Loader *loader = create();
    connect(loader, SIGNAL(loadingComplete(Orvane::Loader *, Orvane::FeedPtr, Orvane::ErrorCode)),
            object, slot);
    return loader;
}

void Loader::loadFrom(const QUrl &url, DataRetriever *retriever)
{
    if (d->retriever)
        return;
    d->url = url;
    d->retriever = retriever;
    connect(retriever, &DataRetriever::dataRetrieved, this, &Loader::slotRetrieverDone, Qt::AutoConnection);
    retriever->retrieveData(url);
}

void Loader::abort()
{
    if (d->retriever) {
        d->retriever->abort();
        delete d->retriever;
        d->retriever = nullptr;
    }
    d->lastError = Aborted;
    emit loadingComplete(this, FeedPtr(), Aborted);
    delete this;
}

ErrorCode Loader::errorCode() const
{
    return d->lastError;
}

int Loader::retrieverError() const
{
    return d->retrieverError;
}

QUrl Loader::discoveredFeedURL() const
{
    return d->discoveredFeedURL;
}

void Loader::slotRetrieverDone(const QByteArray &retrieved, bool success)
{
    // A retriever that answers twice, or after an abort, finds nobody listening.
    if (!d->retriever)
        return;
    // The retriever is deleted next, and the bytes are often one of its own members, passed by
    // reference through a direct connection: keep a copy (it shares the data, it copies nothing).
    const QByteArray data = retrieved;
    d->retrieverError = d->retriever->errorCode();
    delete d->retriever;
    d->retriever = nullptr;

    FeedPtr feed;
    ErrorCode outcome = NoError;
    if (!success) {
        qCDebug(lcOrvane) << "Retriever error:" << d->retrieverError;
        outcome = RetrieverFailed;
    } else {
        const DocumentSource source(data, d->url.url());
        ParserCollection<Feed> *collection = parserCollection();
        if (collection) {
            feed = collection->parse(source);
            outcome = collection->lastError();
        } else {
            // The application object is gone and the collection with it: nothing can parse.
            outcome = NoParserAccepted;
        }
        if (outcome != NoError) {
            feed.reset();
            const QUrl link = findFeedLink(data, d->url);
            if (!link.isEmpty())
                d->discoveredFeedURL = link;
        }
    }

    d->lastError = outcome;
    emit loadingComplete(this, feed, outcome);
    delete this;
}

} // namespace Orvane
