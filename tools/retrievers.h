#ifndef ORVANE_TOOL_RETRIEVERS_H
#define ORVANE_TOOL_RETRIEVERS_H

#include <Orvane/dataretriever.h>

#include <QString>

// Reads a local file, or standard input for an empty path, up to maxSize bytes: a source such
// as /dev/zero must not take all memory.
class FileRetriever : public Orvane::DataRetriever
{
    Q_OBJECT

public:
    FileRetriever(const QString &path, qint64 maxSize);
    void retrieveData(const QUrl &url) override;
    int errorCode() const override;
    void abort() override;
    QString errorString() const override;
    QUrl finalUrl() const override;

private:
    QString m_path;
    qint64 m_maxSize;
    QUrl m_url;
    int m_error = 0;
    QString m_errorString;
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

#endif
