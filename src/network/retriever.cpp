#include <Orvane/network/retriever.h>

#include "core/qtcompat_p.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace Orvane {
namespace Network {

namespace {

constexpr int DefaultMaxRedirects = 10;
constexpr int DefaultStallTimeout = 30000;
constexpr qint64 DefaultMaxSize = 64 * 1024 * 1024;

bool isHttp(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// "30", or "0.5" for times under a second, as a user would write them.
QString seconds(int milliseconds)
{
    return QString::number(milliseconds / 1000.0);
}

// The value of one parameter of a header such as Content-Type, unquoted; null when absent.
QString headerParameter(const QString &header, QLatin1String name)
{
    const QStringList parts = header.split(QLatin1Char(';'));
    for (int i = 1; i < parts.size(); ++i) {
        const QString part = parts.at(i).trimmed();
        const int equals = part.indexOf(QLatin1Char('='));
        if (equals < 0 || part.left(equals).trimmed().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QString value = part.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return QString();
}

} // namespace

class RetrieverPrivate
{
public:
    explicit RetrieverPrivate(Retriever *retriever) : q(retriever) {}

    void start(const QUrl &url);
    void get(const QUrl &url);
    void readBody();
    void replyFinished();
    void succeed();
    void fail(Retriever::Failure failure, const QString &message);
    void finish(bool success);
    void dropReply();
    void readResponseHeaders(QNetworkReply *reply);

    Retriever *q;
    QNetworkAccessManager *manager = nullptr;
    QPointer<QNetworkReply> reply;
    QTimer *stallTimer = nullptr;
    QTimer *totalTimer = nullptr;

    int maxRedirects = DefaultMaxRedirects;
    int stallTimeout = DefaultStallTimeout;
    int totalTimeout = 0;
    qint64 maxSize = DefaultMaxSize;
    QByteArray userAgent = QByteArrayLiteral("Orvane");
    QByteArray requestETag;
    QByteArray requestLastModified;

    bool started = false;
    bool finished = false;
    bool aborted = false;
    int redirects = 0;
    QByteArray body;
    Retriever::Failure failure = Retriever::NoFailure;
    QString errorString;
    QUrl finalUrl;
    int httpStatus = 0;
    QString contentType;
    QString charset;
    QByteArray eTag;
    QByteArray lastModified;
};

void RetrieverPrivate::start(const QUrl &url)
{
    started = true;
    finalUrl = url;
    if (!isHttp(url)) {
        fail(Retriever::UnsupportedUrl,
             QStringLiteral("%1 is not an http or https address").arg(url.toDisplayString()));
        return;
    }
    if (totalTimeout > 0)
        totalTimer->start(totalTimeout);
    get(url);
}

void RetrieverPrivate::get(const QUrl &url)
{
    finalUrl = url;
    body.clear();
    QNetworkRequest request(url);
    // Redirects are followed by hand, so that each target's scheme is checked before it is asked.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader(QByteArrayLiteral("User-Agent"), userAgent);
    if (!requestETag.isEmpty())
        request.setRawHeader(QByteArrayLiteral("If-None-Match"), requestETag);
    if (!requestLastModified.isEmpty())
        request.setRawHeader(QByteArrayLiteral("If-Modified-Since"), requestLastModified);
    // No Accept-Encoding of our own: Qt then asks for gzip and deflate and inflates the body;
    // the size limit here bounds what it inflates, a gzip bomb included.
    QtCompat::leaveDecompressionToCaller(request);

    QNetworkReply *newReply = manager->get(request);
    reply = newReply;
    QObject::connect(newReply, &QNetworkReply::readyRead, q, [this] { readBody(); });
    QObject::connect(newReply, &QNetworkReply::downloadProgress, q, [this] {
        if (stallTimer->isActive())
            stallTimer->start();
    });
    QObject::connect(newReply, &QNetworkReply::finished, q, [this] { replyFinished(); });
    if (stallTimeout > 0)
        stallTimer->start(stallTimeout);
}

void RetrieverPrivate::readBody()
{
    if (!reply || finished)
        return;
    if (stallTimer->isActive())
        stallTimer->start();
    body += reply->readAll();
    if (maxSize > 0 && body.size() > maxSize)
        fail(Retriever::SizeFailure, QStringLiteral("the body is larger than the limit of %1 bytes").arg(maxSize));
}

void RetrieverPrivate::readResponseHeaders(QNetworkReply *answer)
{
    httpStatus = answer->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString type = QString::fromLatin1(answer->rawHeader(QByteArrayLiteral("Content-Type")));
    contentType = type.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    charset = headerParameter(type, QLatin1String("charset"));
    eTag = answer->rawHeader(QByteArrayLiteral("ETag"));
    lastModified = answer->rawHeader(QByteArrayLiteral("Last-Modified"));
}

void RetrieverPrivate::replyFinished()
{
    if (!reply || finished)
        return;
    QNetworkReply *answer = reply;
    readBody();
    if (finished)
        return;
    readResponseHeaders(answer);
    const QNetworkReply::NetworkError error = answer->error();
    const QString reason = answer->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    const QString networkMessage = answer->errorString();
    dropReply();

    if (httpStatus == 304)
        return fail(Retriever::NotModified, QString());
    if (httpStatus >= 300 && httpStatus < 400) {
        const QByteArray location = answer->rawHeader(QByteArrayLiteral("Location"));
        if (location.trimmed().isEmpty())
            return fail(Retriever::HttpFailure,
                        QStringLiteral("HTTP %1 without a Location header").arg(httpStatus));
        const QUrl target = finalUrl.resolved(QUrl::fromEncoded(location.trimmed()));
        if (!isHttp(target))
            return fail(Retriever::RedirectFailure,
                        QStringLiteral("HTTP %1 redirects to %2, which is not an http or https address")
                            .arg(httpStatus)
                            .arg(target.toDisplayString()));
        if (++redirects > maxRedirects)
            return fail(Retriever::RedirectFailure, QStringLiteral("more than %1 redirects").arg(maxRedirects));
        get(target);
        return;
    }
    if (httpStatus >= 400)
        return fail(Retriever::HttpFailure, QStringLiteral("HTTP %1 %2").arg(httpStatus).arg(reason).trimmed());
    if (error != QNetworkReply::NoError) {
        // A connection that ends after the headers (a cut chunked body, a short Content-Length)
        // is a truncated transfer rather than a failure to reach the server.
        const bool truncated = httpStatus != 0
            && (error == QNetworkReply::RemoteHostClosedError || error == QNetworkReply::UnknownNetworkError
                || error == QNetworkReply::ProtocolFailure);
        if (truncated)
            return fail(Retriever::TruncatedFailure,
                        QStringLiteral("the transfer ended before the whole body arrived (%1)").arg(networkMessage));
        return fail(Retriever::NetworkFailure, networkMessage);
    }
    if (httpStatus == 0)
        return fail(Retriever::NetworkFailure, QStringLiteral("no HTTP answer"));
    // Qt Network can take a connection that closes together with the last bytes it sent for the
    // end of the body, so the length is checked here too. An inflated body has no Content-Length
    // left (Qt removes it with Content-Encoding), and a chunked one never had one.
    bool declared = false;
    const qint64 contentLength = answer->rawHeader(QByteArrayLiteral("Content-Length")).trimmed().toLongLong(&declared);
    if (declared && answer->rawHeader(QByteArrayLiteral("Content-Encoding")).isEmpty() && body.size() < contentLength)
        return fail(Retriever::TruncatedFailure,
                    QStringLiteral("the transfer ended before the whole body arrived (%1 of %2 bytes)")
                        .arg(body.size())
                        .arg(contentLength));
    succeed();
}

void RetrieverPrivate::succeed()
{
    failure = Retriever::NoFailure;
    errorString.clear();
    finish(true);
}

void RetrieverPrivate::fail(Retriever::Failure reason, const QString &message)
{
    if (finished)
        return;
    dropReply();
    body.clear();
    failure = reason;
    errorString = message;
    finish(false);
}

// The answer always leaves through the event loop: never inside retrieveData(), and never inside
// a signal of the reply, which a receiver that deletes this retriever (and its manager) would
// otherwise destroy in mid-emission.
void RetrieverPrivate::finish(bool success)
{
    finished = true;
    stallTimer->stop();
    totalTimer->stop();
    QMetaObject::invokeMethod(
        q,
        [this, success] {
            if (aborted)
                return; // aborted after the answer was queued
            const QByteArray data = body;
            emit q->dataRetrieved(data, success);
        },
        Qt::QueuedConnection);
}

void RetrieverPrivate::dropReply()
{
    if (!reply)
        return;
    QNetworkReply *old = reply;
    reply = nullptr;
    old->disconnect(q);
    if (old->isRunning())
        old->abort();
    old->deleteLater();
}

Retriever::Retriever(QNetworkAccessManager *manager)
    : d(new RetrieverPrivate(this))
{
    d->manager = manager ? manager : new QNetworkAccessManager(this);
    d->stallTimer = new QTimer(this);
    d->stallTimer->setSingleShot(true);
    d->stallTimer->setTimerType(Qt::PreciseTimer);
    d->totalTimer = new QTimer(this);
    d->totalTimer->setSingleShot(true);
    d->totalTimer->setTimerType(Qt::PreciseTimer);
    connect(d->stallTimer, &QTimer::timeout, this, [this] {
        d->fail(TimeoutFailure, QStringLiteral("no data for %1 s").arg(seconds(d->stallTimeout)));
    });
    connect(d->totalTimer, &QTimer::timeout, this, [this] {
        d->fail(TimeoutFailure, QStringLiteral("timed out after %1 s").arg(seconds(d->totalTimeout)));
    });
}

Retriever::~Retriever()
{
    d->dropReply();
}

void Retriever::setMaxRedirects(int count)
{
    d->maxRedirects = qMax(0, count);
}

int Retriever::maxRedirects() const
{
    return d->maxRedirects;
}

void Retriever::setStallTimeout(int milliseconds)
{
    d->stallTimeout = qMax(0, milliseconds);
}

int Retriever::stallTimeout() const
{
    return d->stallTimeout;
}

void Retriever::setTotalTimeout(int milliseconds)
{
    d->totalTimeout = qMax(0, milliseconds);
}

int Retriever::totalTimeout() const
{
    return d->totalTimeout;
}

void Retriever::setMaxSize(qint64 bytes)
{
    d->maxSize = qMax<qint64>(0, bytes);
}

qint64 Retriever::maxSize() const
{
    return d->maxSize;
}

void Retriever::setUserAgent(const QByteArray &userAgent)
{
    d->userAgent = userAgent;
}

QByteArray Retriever::userAgent() const
{
    return d->userAgent;
}

void Retriever::setETag(const QByteArray &eTag)
{
    d->requestETag = eTag;
}

void Retriever::setLastModified(const QByteArray &lastModified)
{
    d->requestLastModified = lastModified;
}

void Retriever::retrieveData(const QUrl &url)
{
    if (d->started) {
        qWarning("Orvane::Network::Retriever: retrieveData() called twice; the second call is ignored");
        return;
    }
    d->start(url);
}

int Retriever::errorCode() const
{
    return d->failure;
}

void Retriever::abort()
{
    d->dropReply();
    d->stallTimer->stop();
    d->totalTimer->stop();
    d->body.clear();
    d->started = true;
    d->finished = true;
    // An answer queued before the abort must not arrive either.
    d->aborted = true;
}

QString Retriever::errorString() const
{
    return d->errorString;
}

QUrl Retriever::finalUrl() const
{
    return d->finalUrl;
}

int Retriever::httpStatus() const
{
    return d->httpStatus;
}

QString Retriever::contentType() const
{
    return d->contentType;
}

QByteArray Retriever::declaredCharset() const
{
    return d->charset.toLatin1();
}

QString Retriever::charset() const
{
    return d->charset;
}

QByteArray Retriever::eTag() const
{
    return d->eTag;
}

QByteArray Retriever::lastModified() const
{
    return d->lastModified;
}

} // namespace Network
} // namespace Orvane
