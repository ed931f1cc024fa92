#ifndef ORVANE_DATARETRIEVER_H
#define ORVANE_DATARETRIEVER_H

#include "orvane_global.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

namespace Orvane {

/// HTTP header fields in the order they came, names as written.
using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

/**
 * Fetches the bytes behind a URL for a Loader, by whatever means the client has: a network
 * transfer, a local file, a cache. The library does no input of its own.
 *
 * A Loader calls retrieveData() once and then waits for dataRetrieved(), which must be emitted
 * exactly once, from the event loop or from within retrieveData(), at any point of it. The
 * loader reads what the retriever reports (errorCode(), errorString(), finalUrl() and the
 * response facts below) when the signal arrives, offers the same through its own accessors, and
 * releases the retriever with deleteLater() once the loadingComplete() emission has returned, in
 * the loader's thread: a slot may still read the retriever. The retriever must belong to that
 * thread; it may fetch elsewhere and emit from another thread.
 *
 * The response facts describe the answer for a client that polls: validators for the next
 * conditional request, the status, the media type. Each has an empty default, so a retriever
 * that is not HTTP-based reports none, and the loading code knows no transport.
 *
 * Orvane::Network::Retriever (library Orvane::Network) is a ready-made one over Qt Network.
 */
class ORVANE_EXPORT DataRetriever : public QObject
{
    Q_OBJECT

public:
    DataRetriever();
    ~DataRetriever() override;

    /// Starts fetching url.
    virtual void retrieveData(const QUrl &url) = 0;
    /// The retriever's own code for the last retrieval; the loader only passes it on.
    virtual int errorCode() const = 0;
    /// Stops the retrieval under way without emitting dataRetrieved().
    virtual void abort() = 0;
    /// A readable reason for a failed retrieval, such as "HTTP 404 Not Found"; null by default.
    virtual QString errorString() const;
    /**
     * The address the data finally came from, after redirects, against which feed links in it
     * are resolved; empty by default, which stands for the requested URL.
     */
    virtual QUrl finalUrl() const;
    /**
     * The charset the transport declared for the data, such as the charset parameter of an HTTP
     * Content-Type; empty by default. The loader hands it to the document as its encoding hint,
     * used only when the document declares no encoding itself.
     */
    virtual QByteArray declaredCharset() const;
    /// The ETag of the answer, to send as If-None-Match next time; empty by default.
    virtual QByteArray eTag() const;
    /// The Last-Modified of the answer as sent, to send as If-Modified-Since next time; empty by default.
    virtual QByteArray lastModified() const;
    /// The HTTP status of the last response; 0 by default, for none.
    virtual int httpStatus() const;
    /// The media type of the data without its parameters, such as "application/rss+xml"; null by default.
    virtual QString contentType() const;
    /// The header fields of the last response, as sent; empty by default. The polling hint
    /// reads Cache-Control, Expires, Age, Date and Retry-After from them.
    virtual HttpHeaders responseHeaders() const;
    /**
     * The address a subscriber should store from now on because the server said the feed moved
     * for good (a 301 or 308 redirect); empty by default, and when it has not moved.
     */
    virtual QUrl movedPermanentlyTo() const;

Q_SIGNALS:
    /// The retrieval has ended; data is what was fetched, success whether the fetch worked.
    void dataRetrieved(const QByteArray &data, bool success);
};

} // namespace Orvane

#endif
