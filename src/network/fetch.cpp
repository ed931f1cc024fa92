#include "network/fetch_p.h"

#include "core/qtcompat_p.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace Orvane {
namespace Network {

void Fetch::progress()
{
    if (onProgress)
        onProgress();
}

void Fetch::finish(Outcome outcome, const QString &message)
{
    if (m_outcome != Pending)
        return;
    m_outcome = outcome;
    m_message = message;
    if (outcome != Answered)
        m_body.clear();
    abort();
    if (onFinished)
        onFinished();
}

void Fetch::finishTooLarge()
{
    finish(TooLarge, QStringLiteral("the body is larger than the limit of %1 bytes").arg(m_request.maxSize));
}

bool Fetch::appendBody(const QByteArray &bytes)
{
    if (m_request.maxSize > 0 && m_body.size() + qint64(bytes.size()) > m_request.maxSize) {
        finishTooLarge();
        return false;
    }
    m_body += bytes;
    return true;
}

QtNetworkFetch::QtNetworkFetch(QNetworkAccessManager *manager, const Request &request)
    : Fetch(request)
{
    QNetworkRequest get(request.url);
    // Redirects are followed by the retriever, so that each target's scheme is checked first.
    get.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    get.setRawHeader(QByteArrayLiteral("User-Agent"), request.userAgent);
    if (!request.eTag.isEmpty())
        get.setRawHeader(QByteArrayLiteral("If-None-Match"), request.eTag);
    if (!request.lastModified.isEmpty())
        get.setRawHeader(QByteArrayLiteral("If-Modified-Since"), request.lastModified);
    // No Accept-Encoding of our own: Qt then asks for gzip and deflate and inflates the body;
    // the cap here bounds what it inflates, a gzip bomb included.
    QtCompat::leaveDecompressionToCaller(get);

    m_reply = manager->get(get);
    connect(m_reply, &QNetworkReply::readyRead, this, [this] { readBody(); });
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this] { progress(); });
    connect(m_reply, &QNetworkReply::finished, this, [this] { replyFinished(); });
}

QtNetworkFetch::~QtNetworkFetch()
{
    QtNetworkFetch::abort();
}

void QtNetworkFetch::abort()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    if (reply->isRunning())
        reply->abort();
    reply->deleteLater();
}

void QtNetworkFetch::readBody()
{
    if (!m_reply)
        return;
    progress();
    appendBody(m_reply->readAll());
}

void QtNetworkFetch::readResponseHead()
{
    m_status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_reason = m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().toLatin1();
    m_headers = m_reply->rawHeaderPairs();
}

void QtNetworkFetch::replyFinished()
{
    if (!m_reply)
        return;
    readBody();
    if (outcome() != Pending)
        return;
    readResponseHead();
    const QNetworkReply::NetworkError error = m_reply->error();
    const QString networkMessage = m_reply->errorString();
    // Redirects and error statuses are judged on their head alone.
    if (m_status >= 300)
        return finish(Answered);
    if (error != QNetworkReply::NoError) {
        // A connection that ends after the headers (a cut chunked body, a short Content-Length)
        // is a truncated transfer rather than a failure to reach the server.
        const bool truncated = m_status != 0
            && (error == QNetworkReply::RemoteHostClosedError || error == QNetworkReply::UnknownNetworkError
                || error == QNetworkReply::ProtocolFailure);
        if (truncated)
            return finish(Truncated, truncationMessage(networkMessage));
        return finish(Failed, networkMessage);
    }
    if (m_status == 0)
        return finish(Failed, QStringLiteral("no HTTP answer"));
    // Qt Network can take a connection that closes together with the last bytes it sent for the
    // end of the body, so the length is checked here too. An inflated body has no Content-Length
    // left (Qt removes it with Content-Encoding), and a chunked one never had one.
    bool declared = false;
    const qint64 contentLength = header(QByteArrayLiteral("Content-Length")).trimmed().toLongLong(&declared);
    if (declared && header(QByteArrayLiteral("Content-Encoding")).isEmpty() && m_body.size() < contentLength)
        return finish(Truncated, truncationMessage(QStringLiteral("%1 of %2 bytes").arg(m_body.size()).arg(contentLength)));
    finish(Answered);
}

} // namespace Network
} // namespace Orvane
