#include "network/fetch_p.h"

#include "network/addresspolicy_p.h"

#include <QHostInfo>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QSslError>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

namespace Orvane {
namespace Network {

namespace {

// The most taken from the socket in one read, 262144 bytes; a larger backlog takes several rounds
// of the loop in readAvailable().
constexpr int ReadPiece = 256 * 1024;

bool isHttps(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

int defaultPort(const QUrl &url)
{
    return isHttps(url) ? 443 : 80;
}

// The host as DNS and the Host header take it: ACE for international names, bare for IPv6.
QString hostName(const QUrl &url)
{
    return url.host(QUrl::EncodeUnicode);
}

QByteArray hostHeader(const QUrl &url)
{
    QByteArray host = hostName(url).toLatin1();
    // A colon here means an IPv6 literal, which needs brackets to keep its colons apart from the
    // port's: ::1 on port 8080 becomes [::1]:8080.
    if (host.contains(':'))
        host = '[' + host + ']';
    // -1 stands for a URL that names no port. A port is left out only if it is the scheme's own:
    // 443 is dropped for https but kept for http.
    const int port = url.port(-1);
    if (port != -1 && port != defaultPort(url))
        host += ':' + QByteArray::number(port);
    return host;
}

// A caller's value that would end the header line early is not sent at all.
void addField(QByteArray *request, const char *name, const QByteArray &value)
{
    if (value.isEmpty() || value.contains('\r') || value.contains('\n') || value.contains('\0'))
        return;
    *request += name;
    *request += ": ";
    *request += value;
    *request += "\r\n";
}

bool isHttpProxy(const QNetworkProxy &proxy)
{
    return proxy.type() == QNetworkProxy::HttpProxy || proxy.type() == QNetworkProxy::HttpCachingProxy;
}

// The proxy that Qt's settings choose for the URL (the application proxy factory, which may ask
// the system configuration and so http_proxy, https_proxy and no_proxy, else the application
// proxy): the first of them this reader can go through, or none.
QNetworkProxy proxyFor(const QUrl &url)
{
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url));
    for (const QNetworkProxy &proxy : proxies) {
        switch (proxy.type()) {
        case QNetworkProxy::NoProxy:
        case QNetworkProxy::DefaultProxy:
            return QNetworkProxy(QNetworkProxy::NoProxy);
        case QNetworkProxy::HttpProxy:
        case QNetworkProxy::HttpCachingProxy:
        case QNetworkProxy::Socks5Proxy:
            return proxy;
        case QNetworkProxy::FtpCachingProxy:
            break;
        }
    }
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

// The proxy a socket tunnels through: an HTTP proxy with CONNECT (which Qt's socket does itself,
// for any kind of HTTP proxy), or SOCKS.
QNetworkProxy tunnelOf(QNetworkProxy proxy)
{
    if (proxy.type() == QNetworkProxy::HttpCachingProxy)
        proxy.setType(QNetworkProxy::HttpProxy);
    return proxy;
}

} // namespace

// The timer is tied to this object, so a fetch deleted before the event loop turns never starts.
HttpFetch::HttpFetch(const Request &request)
    : Fetch(request)
{
    // Started from the event loop, so that a failure to start still arrives after retrieveData().
    QTimer::singleShot(0, this, [this] { start(); });
}

HttpFetch::~HttpFetch()
{
    HttpFetch::abort();
}

// Through an HTTP proxy a plain http request names the whole URL, as RFC 9112 asks of a request
// to a proxy; otherwise only the path and query.
QByteArray HttpFetch::requestBytes(const Request &request, const QNetworkProxy &proxy)
{
    QByteArray target;
    if (isHttpProxy(proxy)) {
        target = request.url.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
        if (request.url.path().isEmpty())
            target += '/';
    } else {
        target = request.url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
        if (!target.startsWith('/'))
            target.prepend('/');
    }
    QByteArray bytes = "GET " + target + " HTTP/1.1\r\n";
    addField(&bytes, "Host", hostHeader(request.url));
    addField(&bytes, "User-Agent", request.userAgent);
    addField(&bytes, "Accept",
             "application/rss+xml, application/atom+xml, application/rdf+xml, application/feed+json, "
             "application/xml;q=0.9, text/xml;q=0.9, */*;q=0.8");
    addField(&bytes, "Accept-Encoding", "gzip, deflate");
    if (!request.url.userName().isEmpty()) {
        const QByteArray credentials = request.url.userName(QUrl::FullyDecoded).toUtf8() + ':'
            + request.url.password(QUrl::FullyDecoded).toUtf8();
        addField(&bytes, "Authorization", "Basic " + credentials.toBase64());
    }
    if (isHttpProxy(proxy) && !proxy.user().isEmpty()) {
        const QByteArray credentials = proxy.user().toUtf8() + ':' + proxy.password().toUtf8();
        addField(&bytes, "Proxy-Authorization", "Basic " + credentials.toBase64());
    }
    addField(&bytes, "If-None-Match", request.eTag);
    addField(&bytes, "If-Modified-Since", request.lastModified);
    // One request per connection: the end of the body is then never in doubt when it has no length.
    addField(&bytes, "Connection", "close");
    bytes += "\r\n";
    return bytes;
}

void HttpFetch::start()
{
    if (outcome() != Pending)
        return;
    const QString host = hostName(m_request.url);
    if (host.isEmpty())
        return finish(Failed, QStringLiteral("%1 has no host").arg(m_request.url.toDisplayString()));
    if (!m_request.publicOnly)
        return connectTo(QHostAddress());
    const QHostAddress literal = literalAddress(host);
    if (!literal.isNull())
        return resolved({literal});
    if (m_request.resolver)
        return resolved(m_request.resolver(host));
    m_lookupId = QHostInfo::lookupHost(host, this, [this](const QHostInfo &info) {
        m_lookupId = -1;
        if (outcome() == Pending)
            resolved(info.addresses());
    });
}

// The policy holds for every address the name has: one of them forbidden refuses the name, since
// the socket would otherwise choose among them. The first is then the only one connected to.
void HttpFetch::resolved(const QList<QHostAddress> &addresses)
{
    if (addresses.isEmpty())
        return finish(Failed, QStringLiteral("Host %1 not found").arg(hostName(m_request.url)));
    for (const QHostAddress &address : addresses) {
        const AddressKind kind = addressKind(address);
        if (kind != AddressKind::Public)
            return finish(Refused, refusal(kind));
    }
    connectTo(addresses.first());
}

// Connects by name, or to pinned when it is not null: then the name still goes in the Host
// header and serves as the TLS peer name, and a proxy is asked for the address.
void HttpFetch::connectTo(const QHostAddress &pinned)
{
    const QUrl &url = m_request.url;
    const QString host = hostName(url);
    const quint16 port = quint16(url.port(defaultPort(url)));
    const QNetworkProxy proxy = proxyFor(url);
    // Plain http goes to an HTTP proxy as a request for the whole URL; everything else (TLS
    // through CONNECT, SOCKS) is a tunnel, which Qt's socket opens itself. A checked address
    // goes through a tunnel to it in every case: a proxy given the URL would resolve the name
    // again, and one given the address would send it on as the Host.
    const bool toProxy = !isHttps(url) && isHttpProxy(proxy) && pinned.isNull();
    const QNetworkProxy requestProxy = toProxy ? proxy : QNetworkProxy(QNetworkProxy::NoProxy);
    const auto sendRequest = [this, requestProxy] { m_socket->write(requestBytes(m_request, requestProxy)); };
    if (isHttps(url)) {
        if (!QSslSocket::supportsSsl())
            return finish(Failed, QStringLiteral("TLS is not available to Qt Network (no OpenSSL found)"));
        auto *socket = new QSslSocket(this);
        m_socket = socket;
        socket->setPeerVerifyName(host);
        connect(socket, &QSslSocket::encrypted, this, sendRequest);
        connect(socket, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), this,
                [this](const QList<QSslError> &errors) {
                    if (!errors.isEmpty())
                        m_tlsError = errors.first().errorString();
                });
    } else {
        m_socket = new QTcpSocket(this);
        connect(m_socket, &QTcpSocket::connected, this, sendRequest);
    }
    // The socket is never left to choose a proxy of its own: it would tunnel plain http too.
    m_socket->setProxy(toProxy ? QNetworkProxy(QNetworkProxy::NoProxy) : tunnelOf(proxy));
    connect(m_socket, &QTcpSocket::readyRead, this, [this] { readAvailable(); });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] { connectionEnded(); });
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [this] { socketFailed(); });
    if (auto *tls = qobject_cast<QSslSocket *>(m_socket)) {
        if (pinned.isNull())
            tls->connectToHostEncrypted(host, port);
        else
            tls->connectToHostEncrypted(pinned.toString(), port, host);
    } else if (toProxy) {
        m_socket->connectToHost(proxy.hostName(), proxy.port());
    } else if (pinned.isNull()) {
        m_socket->connectToHost(host, port);
    } else {
        m_socket->connectToHost(pinned, port);
    }
}

void HttpFetch::abort()
{
    if (m_lookupId >= 0) {
        QHostInfo::abortHostLookup(m_lookupId);
        m_lookupId = -1;
    }
    if (!m_socket)
        return;
    QTcpSocket *socket = m_socket;
    m_socket = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void HttpFetch::readAvailable()
{
    // Tested again each round, since judge() can finish the fetch and thereby clear m_socket.
    while (m_socket && outcome() == Pending && m_socket->bytesAvailable() > 0) {
        const QByteArray bytes = m_socket->read(ReadPiece);
        if (bytes.isEmpty())
            break;
        progress();
        QByteArray encoded;
        // The call that completes the head may already return body bytes in encoded, so the change
        // is detected here and the decoder is created before those bytes are decoded.
        const bool hadHead = m_parser.headReceived();
        const ResponseParser::State state = m_parser.feed(bytes.constData(), bytes.size(), &encoded);
        if (!hadHead && m_parser.headReceived()) {
            m_status = m_parser.status();
            m_reason = m_parser.reason();
            m_headers = m_parser.headers();
            // Redirects and error statuses are judged on their head alone; their bodies are dropped.
            if (m_status >= 300)
                return finish(Answered);
            m_decoder.reset(new ContentDecoder(header("Content-Encoding"), m_request.maxSize));
            if (!m_decoder->isSupported())
                return finish(Failed, QStringLiteral("the server used an unsupported Content-Encoding (%1)").arg(contentEncoding()));
        }
        if (!encoded.isEmpty() && m_decoder) {
            QByteArray decoded;
            switch (m_decoder->write(encoded.constData(), encoded.size(), &decoded)) {
            case ContentDecoder::Ok:
                break;
            case ContentDecoder::TooLarge:
                return finishTooLarge();
            case ContentDecoder::Corrupt:
                return finish(Failed, QStringLiteral("the body's %1 data is corrupt").arg(contentEncoding()));
            }
            m_body += decoded; // the decoder holds it to the cap
        }
        // Judged only after decoding, because isComplete() must have seen the last bytes of the
        // body.
        judge(state);
    }
}

QString HttpFetch::contentEncoding() const
{
    return QString::fromLatin1(header("Content-Encoding"));
}

// The socket can still hold unread bytes when it disconnects, and they may complete the response.
// They are read first; only then is the parser told that no more will come.
void HttpFetch::connectionEnded()
{
    if (!m_socket || outcome() != Pending)
        return;
    readAvailable();
    if (outcome() == Pending)
        judge(m_parser.finishInput());
}

void HttpFetch::socketFailed()
{
    if (!m_socket || outcome() != Pending)
        return;
    // The server closing the connection is how a body without a length ends; whether anything
    // is missing is the parser's to say.
    if (m_socket->error() == QAbstractSocket::RemoteHostClosedError)
        return connectionEnded();
    if (m_socket->error() == QAbstractSocket::SslHandshakeFailedError && !m_tlsError.isEmpty())
        return finish(Failed, QStringLiteral("TLS handshake failed: %1").arg(m_tlsError));
    finish(Failed, m_socket->errorString());
}

void HttpFetch::judge(ResponseParser::State state)
{
    switch (state) {
    case ResponseParser::ReadingHead:
    case ResponseParser::ReadingBody:
        return;
    case ResponseParser::Complete:
        // The framing can be whole while the compressed data inside it is not: all 500 bytes of a
        // declared 500 may arrive and still stop short of the gzip stream's end.
        if (m_decoder && !m_decoder->isComplete())
            return finish(Truncated, truncationMessage(QStringLiteral("the %1 data stops early").arg(contentEncoding())));
        return finish(Answered);
    case ResponseParser::Malformed:
        return finish(Failed, m_parser.error());
    case ResponseParser::Truncated:
        // Without a complete head there is no response to call truncated, so that case counts as a
        // failure.
        return finish(m_parser.headReceived() ? Truncated : Failed, m_parser.error());
    }
}

} // namespace Network
} // namespace Orvane
