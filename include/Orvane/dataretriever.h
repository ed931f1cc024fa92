#ifndef ORVANE_DATARETRIEVER_H
#define ORVANE_DATARETRIEVER_H

#include "orvane_global.h"

#include <QByteArray>
#include <QObject>
#include <QUrl>

namespace Orvane {

/**
 * Fetches the bytes behind a URL for a Loader, by whatever means the client has: a network
 * transfer, a local file, a cache. The library does no input of its own.
 *
 * A Loader calls retrieveData() once and then waits for dataRetrieved(), which must be emitted
 * exactly once, from the event loop or from within retrieveData(). The loader deletes the
 * retriever in its own thread as soon as the signal arrives, so an implementation must not
 * touch its members after emitting.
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

Q_SIGNALS:
    /// The retrieval has ended; data is what was fetched, success whether the fetch worked.
    void dataRetrieved(const QByteArray &data, bool success);
};

} // namespace Orvane

#endif
