#ifndef ORVANE_LOADER_H
#define ORVANE_LOADER_H

#include "dataretriever.h"
#include "feed.h"
#include "orvane_global.h"
#include "parseoptions.h"
#include "pollinghint.h"

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <type_traits>

namespace Orvane {

class DataRetriever;
class LoaderPrivate;

/**
 * Loads one feed from a URL through a client's DataRetriever, parses it with the process-wide
 * parser collection and announces the outcome once through loadingComplete(). When the bytes are
 * a page rather than a feed, the loader looks in them for a feed link and reports it as
 * discoveredFeedURL(), so that the client can load that address instead. A broken feed is no
 * page: a document whose root element is a feed's (even one that is not well-formed), or that a
 * parser accepted and found invalid, has no feed link.
 *
 *     Orvane::Loader *loader = Orvane::Loader::create(this, &Reader::loaded);
 *     loader->loadFrom(url, new Orvane::Network::Retriever);
 *
 * Lifetime. A loader serves exactly one load. The outcome is always announced from the event
 * loop, never inside loadFrom(), even when the retriever answers from within retrieveData().
 * Once the announcement has returned (or after abort()) the loader releases itself and its
 * retriever with deleteLater(): both stay valid until control returns to the event loop, so a
 * slot connected directly may read errorCode(), discoveredFeedURL() and the rest through the
 * loader, and the retriever too, and may call abort() (which does nothing then). Never delete a
 * loader yourself. A loader created for a receiver is aborted, without calling that receiver,
 * when the receiver is destroyed.
 *
 * What a reader keeps between polls is offered here, readable in the slot whatever the
 * retriever: the bytes (data()), and the retriever's validators and response facts (eTag(),
 * lastModified(), httpStatus(), contentType()), which are empty for a retriever that has none,
 * when to poll again (pollingHint()) and the address to keep (movedPermanentlyTo()).
 *
 *     void Reader::loaded(Orvane::Loader *loader, Orvane::FeedPtr feed, Orvane::ErrorCode error)
 *     {
 *         if (error == Orvane::RetrieverFailed && loader->retrieverError() == Orvane::Network::Retriever::NotModified)
 *             return;                          // unchanged since the last poll
 *         m_eTag = loader->eTag();             // for the next poll's setETag()
 *         m_lastModified = loader->lastModified();
 *     }
 *
 * Threads. A loader lives in the thread that created it and parses there. FeedPtr and ErrorCode
 * are registered meta-types, so loadingComplete() may be connected with a queued connection to an
 * object in another thread; such a slot uses the feed and the error only, since the loader may
 * be gone by the time it runs.
 */
class ORVANE_EXPORT Loader : public QObject
{
    Q_OBJECT

public:
    /// A new loader without a parent.
    static Loader *create();
    /**
     * A new loader whose loadingComplete() is already connected to slot of object, the slot given
     * in the form Qt's SLOT() macro produces, its types written in full
     * ("Orvane::Loader *, Orvane::FeedPtr, Orvane::ErrorCode") whatever namespaces are in use; a
     * slot that does not match is reported by a warning. Prefer the functor form.
     */
    static Loader *create(QObject *object, const char *slot);
    /**
     * A new loader whose loadingComplete() is connected to slot, a member function of receiver or
     * a functor run in receiver's thread: create(this, &Reader::loaded).
     */
    template <typename Receiver, typename Slot,
              typename = std::enable_if_t<std::is_base_of<QObject, Receiver>::value
                                          && !std::is_convertible<Slot, const char *>::value>>
    static Loader *create(Receiver *receiver, Slot slot)
    {
        Loader *loader = create();
        connect(loader, &Loader::loadingComplete, receiver, slot);
        loader->abortWhenDestroyed(receiver);
        return loader;
    }

    /**
     * Starts loading url and takes ownership of retriever, which must not be null. A loader
     * serves one load: a second call is refused with a warning, and its retriever is deleted.
     */
    void loadFrom(const QUrl &url, DataRetriever *retriever);
    /**
     * Stops the retrieval, if any, and announces Aborted at once; the loader is then released.
     * Does nothing once the outcome has been announced, also from a slot connected to it.
     */
    void abort();

    ErrorCode errorCode() const;
    /// The retriever's errorCode() once it has answered; 0 before.
    int retrieverError() const;
    /// The retriever's errorString() once it has answered; null before or when it gave none.
    QString retrieverErrorString() const;
    /// The URL given to loadFrom().
    QUrl url() const;
    /**
     * Where the bytes came from: the retriever's finalUrl() after redirects, or url() when the
     * retriever reports none. Feed links in a page are resolved against it.
     */
    QUrl finalUrl() const;
    /// A feed link found in a document that was not a feed, resolved against finalUrl().
    QUrl discoveredFeedURL() const;

    /// The bytes the retriever delivered, as they were parsed; empty before it answered.
    QByteArray data() const;
    /// The retriever's eTag() once it has answered: the validator for the next If-None-Match.
    QByteArray eTag() const;
    /// The retriever's lastModified() once it has answered, as sent, for the next If-Modified-Since.
    QByteArray lastModified() const;
    /// The retriever's httpStatus() once it has answered; 0 before, or for a retriever without one.
    int httpStatus() const;
    /// The retriever's contentType() once it has answered, e.g. "application/rss+xml".
    QString contentType() const;
    /// The retriever's responseHeaders() once it has answered.
    HttpHeaders responseHeaders() const;

    /// The bounds of pollingHint(); set them before loadFrom(). PollingLimits has the defaults.
    void setPollingLimits(const PollingLimits &limits);
    PollingLimits pollingLimits() const;
    /**
     * When to load the feed again, from the feed and the response (see Orvane::pollingHint()),
     * counted from the time the retriever answered; null before. It is given after a failure too,
     * where a 429 or 503 answer's Retry-After decides it.
     */
    PollingHint pollingHint() const;
    /**
     * The address to store from now on instead of url(): the feed's newFeedUrl() when it names
     * another address than finalUrl(), else the retriever's movedPermanentlyTo() (the address
     * reached through permanent redirects only). Empty when the feed has not moved.
     */
    QUrl movedPermanentlyTo() const;

    /**
     * Lenient reading of the fetched document (see DocumentSource::setLenient), off by default;
     * set it before loadFrom(). The retriever's declaredCharset() is the document's encoding
     * hint either way.
     */
    void setLenient(bool lenient);
    bool isLenient() const;
    /// What lenient reading repaired in the document, one line each; empty when nothing was.
    QStringList repairs() const;

    /**
     * What the parse does to the feed's HTML text (see ParseOption), none by default; set it
     * before loadFrom(). setParseOptions(Orvane::SafeHtml) hands out HTML that is safe to show,
     * its relative links resolved against Item::baseUrl(), or finalUrl() where that is empty.
     */
    void setParseOptions(ParseOptions options);
    ParseOptions parseOptions() const;

Q_SIGNALS:
    /// Emitted exactly once per loader; feed is null unless error is NoError.
    void loadingComplete(Orvane::Loader *loader, Orvane::FeedPtr feed, Orvane::ErrorCode error);

private Q_SLOTS:
    void slotRetrieverDone(const QByteArray &data, bool success);

private:
    Loader();
    ~Loader() override;
    Q_DISABLE_COPY(Loader)

    void abortWhenDestroyed(QObject *receiver);
    void announce();
    void releaseRetriever(bool abortIt);
    QUrl movedTo(const FeedPtr &feed) const;

    QScopedPointer<LoaderPrivate> d;
};

} // namespace Orvane

#endif
