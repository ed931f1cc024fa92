#ifndef ORVANE_NETWORK_FETCH_P_H
#define ORVANE_NETWORK_FETCH_P_H

#include "network/contentdecoder_p.h"
#include "network/responseparser_p.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QScopedPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkProxy;
class QNetworkReply;
class QTcpSocket;

namespace Orvane {
namespace Network {

/**
 * One GET of one URL. The retriever follows redirects and judges the answer; a fetch only
 * reports what came back and how the transfer ended.
 *
 * A fetch is a QObject so that the connections it makes die with it; it has no signals of its
 * own. The callbacks run from the event loop and may drop the fetch, which must then be
 * released with deleteLater().
 */
class Fetch : public QObject
{
public:
    enum Outcome {
        Pending,
        /// A response arrived whole (of any status).
        Answered,
        /// The connection ended inside the body.
        Truncated,
        /// The decoded body grew past the cap.
        TooLarge,
        /// No usable response: the connection, TLS or the response itself failed.
        Failed,
        /// The address policy forbids the host's address; nothing was sent.
        Refused
    };

    /// Maps a host name to its addresses, in place of the system's resolver.
    using Resolver = std::function<QList<QHostAddress>(const QString &hostName)>;

    struct Request
    {
        QUrl url;
        QByteArray userAgent;
        QByteArray eTag;
        QByteArray lastModified;
        qint64 maxSize = 0;
        /// Connect only to public addresses, and only to the one that was checked.
        bool publicOnly = false;
        Resolver resolver;
    };

    std::function<void()> onProgress;
    std::function<void()> onFinished;

    /// Stops the transfer; no callback follows.
    virtual void abort() = 0;

    Outcome outcome() const { return m_outcome; }
    /// Why the outcome is not Answered, as a sentence.
    QString message() const { return m_message; }
    int status() const { return m_status; }
    QByteArray reason() const { return m_reason; }
    /// A response header by name in any case; repeated fields joined with ", ".
    QByteArray header(const QByteArray &name) const { return headerValue(m_headers, name); }
    HeaderFields headers() const { return m_headers; }
    QByteArray body() const { return m_body; }

protected:
    explicit Fetch(const Request &request) : m_request(request) {}

    void progress();
    void finish(Outcome outcome, const QString &message = QString());
    /// Finishes as TooLarge, naming the cap.
    void finishTooLarge();
    /// Appends decoded body bytes; false (and TooLarge) once they pass the cap.
    bool appendBody(const QByteArray &bytes);

    Request m_request;
    int m_status = 0;
    QByteArray m_reason;
    HeaderFields m_headers;
    QByteArray m_body;

private:
    Outcome m_outcome = Pending;
    QString m_message;
};

/// A fetch through a QNetworkAccessManager, for callers that bring their own.
class QtNetworkFetch : public Fetch
{
public:
    QtNetworkFetch(QNetworkAccessManager *manager, const Request &request);
    ~QtNetworkFetch() override;
    void abort() override;

private:
    void readBody();
    void replyFinished();
    void readResponseHead();

    QPointer<QNetworkReply> m_reply;
};

/**
 * A fetch by the library's own HTTP/1.1 reader over a TCP or TLS socket, one connection per
 * request. Unlike Qt Network it always notices a body cut off, whatever its framing.
 */
class HttpFetch : public Fetch
{
public:
    explicit HttpFetch(const Request &request);
    ~HttpFetch() override;
    void abort() override;

private:
    static QByteArray requestBytes(const Request &request, const QNetworkProxy &proxy);
    void start();
    void resolved(const QList<QHostAddress> &addresses);
    void connectTo(const QHostAddress &pinned);
    void readAvailable();
    void connectionEnded();
    void socketFailed();
    void judge(ResponseParser::State state);
    QString contentEncoding() const;

    QTcpSocket *m_socket = nullptr;
    ResponseParser m_parser;
    QScopedPointer<ContentDecoder> m_decoder;
    QString m_tlsError;
    int m_lookupId = -1;
};

} // namespace Network
} // namespace Orvane

#endif
