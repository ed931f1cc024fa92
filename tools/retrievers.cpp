#include "retrievers.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <cstdio>

FileRetriever::FileRetriever(const QString &path, Fetch *fetch)
    : m_path(path), m_fetch(fetch)
{
}

void FileRetriever::retrieveData(const QUrl &url)
{
    m_fetch->finalUrl = url;
    QFile file;
    bool opened;
    if (m_path.isEmpty())
        opened = file.open(stdin, QIODevice::ReadOnly);
    else {
        file.setFileName(m_path);
        opened = file.open(QIODevice::ReadOnly);
    }
    if (opened)
        m_fetch->data = file.readAll();
    m_error = file.error();
    const bool success = opened && file.error() == QFileDevice::NoError;
    if (!success)
        m_fetch->error = file.errorString();
    // The loader deletes this retriever during the emission: nothing may follow it.
    emit dataRetrieved(m_fetch->data, success);
}

int FileRetriever::errorCode() const
{
    return m_error;
}

void FileRetriever::abort()
{
}

BufferRetriever::BufferRetriever(const QByteArray &data)
    : m_data(data)
{
}

void BufferRetriever::retrieveData(const QUrl &)
{
    emit dataRetrieved(m_data, true);
}

int BufferRetriever::errorCode() const
{
    return 0;
}

void BufferRetriever::abort()
{
}

HttpRetriever::HttpRetriever(QNetworkAccessManager *manager, int timeoutMs, Fetch *fetch)
    : m_manager(manager), m_timeoutMs(timeoutMs), m_fetch(fetch)
{
}

HttpRetriever::~HttpRetriever()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void HttpRetriever::retrieveData(const QUrl &url)
{
    get(url);
}

void HttpRetriever::get(const QUrl &url)
{
    m_fetch->finalUrl = url;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("orvane/" ORVANE_TOOL_VERSION));
    request.setTransferTimeout(m_timeoutMs);
    m_reply = m_manager->get(request);
    connect(m_reply.data(), &QNetworkReply::finished, this, &HttpRetriever::finished);
}

void HttpRetriever::finished()
{
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (status >= 300 && status < 400 && location.isValid() && !location.isEmpty()) {
        const QUrl target = reply->url().resolved(location);
        if (target.scheme() != QLatin1String("http") && target.scheme() != QLatin1String("https"))
            return fail(status, QStringLiteral("HTTP %1 redirects to %2, which is not an http or https address")
                                    .arg(status).arg(target.toString()));
        if (++m_redirects > MaxRedirects)
            return fail(status, QStringLiteral("more than %1 redirects").arg(MaxRedirects));
        get(target);
        return;
    }
    if (status >= 400) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return fail(status, QStringLiteral("HTTP %1 %2").arg(status).arg(reason).trimmed());
    }
    if (reply->error() != QNetworkReply::NoError)
        return fail(reply->error(), QStringLiteral("network error %1: %2").arg(int(reply->error())).arg(reply->errorString()));

    m_fetch->data = reply->readAll();
    // The loader deletes this retriever during the emission: nothing may follow it.
    emit dataRetrieved(m_fetch->data, true);
}

void HttpRetriever::fail(int code, const QString &error)
{
    m_error = code;
    m_fetch->error = error;
    emit dataRetrieved(QByteArray(), false);
}

int HttpRetriever::errorCode() const
{
    return m_error;
}

void HttpRetriever::abort()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
}
