#ifndef ORVANE_NETWORK_RETRIEVER_H
#define ORVANE_NETWORK_RETRIEVER_H

#include "orvane_network_export.h"

#include <Orvane/dataretriever.h>

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QScopedPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

namespace Orvane {
namespace Network {

class RetrieverPrivate;

/**
 * A DataRetriever over Qt Network: fetches an http or https URL with GET, for a Loader or on its
 * own. Part of the optional library Orvane::Network (link Orvane::Network; the core library does
 * no input of its own).
 *
 *     auto *retriever = new Orvane::Network::Retriever;   // or (&manager): through Qt Network
 *     retriever->setUserAgent("myreader/1.0");
 *     retriever->setTotalTimeout(60000);
 *     retriever->setETag(savedETag);                               // conditional GET
 *     loader->loadFrom(url, retriever);
 *
 * Two ways to fetch:
 * - without a manager (the default), by the library's own HTTP/1.1 reader, one connection per
 *   request, over TCP or TLS (QSslSocket, with Qt's default certificate checks). It honours the
 *   application proxy (QNetworkProxy::applicationProxy()) and sends the URL's user name and
 *   password as Basic credentials. It checks every body's framing itself, so a body cut off is
 *   always a TruncatedFailure, whether it had a Content-Length, was chunked or was compressed;
 * - through a QNetworkAccessManager the caller supplies, for its cookies, cache, proxy factory,
 *   HTTP/2 or connection reuse. It must outlive the retriever and live in the retriever's thread.
 *   Qt Network decides where a body ends, and Qt 5 misses some chunked bodies cut off (below).
 *
 * Settings, all optional, made before retrieveData():
 * - maxRedirects (10): redirects are followed by hand, only to http and https addresses;
 * - stallTimeout (30 s): the longest time without any data arriving;
 * - totalTimeout (none): the longest time for the whole retrieval, redirects included;
 * - maxSize (64 MiB): the cap on the body, counted on the decoded bytes, so a small gzip body
 *   that inflates past it fails too; 0 means no cap;
 * - userAgent ("Orvane"): the User-Agent header;
 * - eTag and lastModified: validators from an earlier answer, sent as If-None-Match and
 *   If-Modified-Since;
 * - publicAddressesOnly (off): fetch only from the public internet (below).
 *
 * gzip and deflate bodies are asked for and decoded.
 *
 * Outcome. dataRetrieved() is emitted exactly once, from the event loop, never inside
 * retrieveData(), and nothing of the retriever is touched after it:
 * - the body arrived: dataRetrieved(body, true); errorCode() is NoFailure;
 * - the server answered "304 Not Modified" to a conditional GET: dataRetrieved(empty, false) with
 *   errorCode() NotModified and an empty errorString(). It is not a failure: the copy the client
 *   holds is still current. Through a Loader it arrives as RetrieverFailed with
 *   Loader::retrieverError() == Retriever::NotModified, which a poller tests first;
 * - anything else: dataRetrieved(empty, false), errorCode() one of the Failure values and
 *   errorString() a sentence such as "HTTP 404 Not Found", "timed out after 60 s" or "the body
 *   is larger than the limit of 1048576 bytes".
 *
 * A transfer cut short is a TruncatedFailure. Through a manager, a body shorter than its
 * Content-Length is always caught, but a chunked body cut off only when Qt Network reports the
 * early close, which Qt 5 misses when it reads the close together with the last bytes, or after
 * a chunk size it cannot read (it then hands on the part as a whole body). The own reader has
 * no such gap. An answer that breaks HTTP/1.x framing (a chunk size that is not a number, two
 * different Content-Lengths, headers over 64 KiB) is a NetworkFailure.
 *
 * After the answer, finalUrl() is the address the body came from (after redirects), and
 * httpStatus(), contentType(), charset(), eTag() and lastModified() describe the last response.
 * The charset is the Content-Type parameter as sent; the bytes are handed on undecoded, so the
 * XML reader still sees them as they were. responseHeaders() are the last response's fields;
 * redirects() lists the redirects followed, and movedPermanentlyTo() is the address reached
 * through permanent ones (301, 308) only, up to the first temporary one (302, 303, 307).
 *
 * Address policy. A crawler that fetches the URLs its users submit must not be steered at its
 * own network. With setPublicAddressesOnly(true) the own reader refuses, with AddressRefused and
 * a message such as "refused: loopback address", every host whose address is loopback, private,
 * link-local, multicast, unspecified or reserved, however the URL spells it (2130706433, 0x7f.1,
 * the IPv4-mapped \::ffff:127.0.0.1). It resolves each host itself (or through setResolver()),
 * checks every address the name has, on the first request and on each redirect, and connects
 * only to the address it checked, sending the name as Host and as the TLS peer name. Through a
 * proxy the target is checked just the same and the proxy is asked for a tunnel (CONNECT) to the
 * checked address, for plain http too, so the proxy resolves nothing; a proxy that opens tunnels
 * only to TLS ports then refuses plain http. The proxy itself, which the application chose, is
 * not checked. A retriever with a QNetworkAccessManager
 * cannot pin the address, so with the policy on it refuses every URL. docs/crawling.md has the
 * ranges.
 */
class ORVANE_NETWORK_EXPORT Retriever : public Orvane::DataRetriever
{
    Q_OBJECT

public:
    /// errorCode() values.
    enum Failure {
        NoFailure = 0,
        /// The server said 304 Not Modified; not a failure, see above.
        NotModified = 1,
        /// A transport error (host not found, connection refused, TLS, an answer that is not HTTP/1.x).
        NetworkFailure = 2,
        /// An answer with a status of 400 or more, or a 3xx without a usable Location.
        HttpFailure = 3,
        /// A redirect to a scheme other than http and https, or too many redirects.
        RedirectFailure = 4,
        /// No data for stallTimeout, or the whole retrieval took longer than totalTimeout.
        TimeoutFailure = 5,
        /// The body (decoded) is larger than maxSize.
        SizeFailure = 6,
        /// The connection ended before the whole body arrived.
        TruncatedFailure = 7,
        /// The URL is not an http or https address.
        UnsupportedUrl = 8,
        /// The address policy forbids the host's address (or the manager cannot keep to it).
        AddressRefused = 9
    };
    Q_ENUM(Failure)

    /// One redirect that was followed.
    struct Redirect
    {
        QUrl from;
        QUrl to;
        int status = 0;
        /// 301 and 308 say the resource has moved for good; 302, 303 and 307 that it has not.
        bool isPermanent() const { return status == 301 || status == 308; }
    };

    /// Maps a host name to its addresses, in place of the system's resolver (QHostInfo).
    using Resolver = std::function<QList<QHostAddress>(const QString &hostName)>;

    /// Fetches through manager, or, when it is null, by the library's own HTTP/1.1 reader.
    explicit Retriever(QNetworkAccessManager *manager = nullptr);
    ~Retriever() override;

    void setMaxRedirects(int count);
    int maxRedirects() const;
    /// Milliseconds without data after which the retrieval fails; 0 waits for ever.
    void setStallTimeout(int milliseconds);
    int stallTimeout() const;
    /// Milliseconds for the whole retrieval; 0 (the default) sets no limit.
    void setTotalTimeout(int milliseconds);
    int totalTimeout() const;
    /// Bytes of decoded body at most; 0 sets no cap.
    void setMaxSize(qint64 bytes);
    qint64 maxSize() const;
    void setUserAgent(const QByteArray &userAgent);
    QByteArray userAgent() const;
    /// The ETag of an earlier answer, sent as If-None-Match.
    void setETag(const QByteArray &eTag);
    /// The Last-Modified of an earlier answer, sent as If-Modified-Since.
    void setLastModified(const QByteArray &lastModified);
    /// Fetch only from public addresses (see the address policy above); off by default.
    void setPublicAddressesOnly(bool publicOnly);
    bool publicAddressesOnly() const;
    /**
     * Resolves host names for the address policy, called from the event loop with the host
     * in ACE form; a null resolver (the default) asks the system through QHostInfo. Used only
     * while publicAddressesOnly() is on.
     */
    void setResolver(const Resolver &resolver);

    void retrieveData(const QUrl &url) override;
    /// A Failure value.
    int errorCode() const override;
    /// Stops the retrieval without emitting dataRetrieved().
    void abort() override;
    QString errorString() const override;
    QUrl finalUrl() const override;
    /// charset() as bytes, so that the loader hands it to the document as its encoding hint.
    QByteArray declaredCharset() const override;

    /// The status of the last response, 0 before any.
    int httpStatus() const override;
    /// The media type of the body without its parameters, e.g. "application/rss+xml".
    QString contentType() const override;
    /// The charset parameter of Content-Type, null when there is none.
    QString charset() const;
    /// The validators of the last response, for the next conditional GET.
    QByteArray eTag() const override;
    QByteArray lastModified() const override;
    HttpHeaders responseHeaders() const override;
    /// The redirects followed by the last retrieval, in order.
    QList<Redirect> redirects() const;
    /**
     * The address reached through permanent redirects only; empty without one, and when no
     * server answered at the end (the target was refused or unreachable, or there were too many
     * redirects).
     */
    QUrl movedPermanentlyTo() const override;

private:
    Q_DISABLE_COPY(Retriever)
    friend class RetrieverPrivate;
    QScopedPointer<RetrieverPrivate> d;
};

} // namespace Network
} // namespace Orvane

#endif
