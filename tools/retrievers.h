#ifndef ORVANE_TOOL_RETRIEVERS_H
#define ORVANE_TOOL_RETRIEVERS_H

#include <Orvane/dataretriever.h>

#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// What a retrieval left behind for the tool: the loader deletes the retriever as soon as it has
// answered, so the bytes, the final address and a readable error are kept here.
struct Fetch
{
    QByteArray data;
    QUrl finalUrl;
    QString error;
};

// Reads a local file, or standard input for an empty path.
class FileRetriever : public Orvane::DataRetriever
{
    Q_OBJECT

public:
    FileRetriever(const QString &path, Fetch *fetch);
    void retrieveData(const QUrl &url) override;
    int errorCode() const override;
    void abort() override;

private:
    QString m_path;
    Fetch *m_fetch;
    int m_error = 0;
};

// Hands out bytes fetched before, so that a page can be looked at again under another address.
class BufferRetriever : public Orvane::DataRetriever
{
    Q_OBJECT

public:
    explicit BufferRetriever(const QByteArray &data);
    void retrieveData(const QUrl &url) override;
    int errorCode() const override;
    void abort() override;

private:
    QByteArray m_data;
};

// Fetches over HTTP(S). Redirects are followed by hand, only to http and https and at most
// MaxRedirects times. errorCode() is the HTTP status of a failed answer, else the network error.
class HttpRetriever : public Orvane::DataRetriever
{
    Q_OBJECT

public:
    static constexpr int MaxRedirects = 10;

    HttpRetriever(QNetworkAccessManager *manager, int timeoutMs, Fetch *fetch);
    ~HttpRetriever() override;
    void retrieveData(const QUrl &url) override;
    int errorCode() const override;
    void abort() override;

private:
    void get(const QUrl &url);
    void finished();
    void fail(int code, const QString &error);

    QNetworkAccessManager *m_manager;
    int m_timeoutMs;
    Fetch *m_fetch;
    QPointer<QNetworkReply> m_reply;
    int m_redirects = 0;
    int m_error = 0;
};

#endif
