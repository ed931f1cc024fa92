#ifndef ORVANE_LOADER_H
#define ORVANE_LOADER_H

#include "feed.h"
#include "orvane_global.h"

#include <QObject>
#include <QUrl>

namespace Orvane {

class DataRetriever;
class LoaderPrivate;

/**
 * Loads one feed from a URL through a client's DataRetriever, parses it with the process-wide
 * parser collection and announces the outcome once through loadingComplete(). When the bytes are
 * not a feed, the loader looks in them for a feed link and reports it as discoveredFeedURL(), so
 * that the client can load that address instead.
 *
 * A loader serves exactly one load and deletes itself right after announcing the outcome: the
 * pointer is valid until the end of the loadingComplete() emission, so connect to the signal
 * directly, in the loader's thread, and never delete the loader yourself.
 */
class ORVANE_EXPORT Loader : public QObject
{
    Q_OBJECT

public:
    /// A new loader without a parent.
    static Loader *create();
    /**
     * A new loader whose loadingComplete() is already connected to slot of object, the slot given
     * in the form Qt's SLOT() macro produces.
     */
    static Loader *create(QObject *object, const char *slot);

    /**
     * Starts loading url and takes ownership of retriever, which must not be null. Ignored (the
     * retriever is not taken) while a load is already under way.
     */
    void loadFrom(const QUrl &url, DataRetriever *retriever);
    /// Stops the retrieval, if any, announces Aborted and deletes the loader.
    void abort();

    ErrorCode errorCode() const;
    /// The retriever's errorCode() once it has answered; 0 before.
    int retrieverError() const;
    /// A feed link found in a document that was not a feed, resolved against its URL.
    QUrl discoveredFeedURL() const;

Q_SIGNALS:
    /// Emitted exactly once per loader; feed is null unless error is NoError.
    void loadingComplete(Orvane::Loader *loader, Orvane::FeedPtr feed, Orvane::ErrorCode error);

private Q_SLOTS:
    void slotRetrieverDone(const QByteArray &data, bool success);

private:
    Loader();
    ~Loader() override;
    Q_DISABLE_COPY(Loader)

    QScopedPointer<LoaderPrivate> d;
};

} // namespace Orvane

#endif
