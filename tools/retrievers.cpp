/*
 * Supplies feed bytes from a file, standard input or memory through the dataRetrieved signal. Both
 * retrievers do all their work inside retrieveData() and emit once, before it returns, which
 * leaves abort() nothing to stop.
 */
#include "retrievers.h"

#include <QFile>

#include <cstdio>

FileRetriever::FileRetriever(const QString &path, qint64 maxSize)
    : m_path(path), m_maxSize(maxSize)
{
}

void FileRetriever::retrieveData(const QUrl &url)
{
    m_url = url;
    QFile file;
    bool opened;
    if (m_path.isEmpty())
        opened = file.open(stdin, QIODevice::ReadOnly);
    else {
        file.setFileName(m_path);
        opened = file.open(QIODevice::ReadOnly);
    }
    QByteArray data;
    if (opened)
        data = file.read(m_maxSize + 1);   // one byte more tells that there is more
    // The error state is stored before the signal goes out, so that a receiver can query it during
    // the emission. A null m_errorString marks success: with a limit of 10, reading 11 bytes sets
    // a message and drops the data.
    m_error = file.error();
    m_errorString = file.error() != QFileDevice::NoError || !opened ? file.errorString() : QString();
    if (m_errorString.isNull() && data.size() > m_maxSize) {
        m_error = -1;
        m_errorString = QStringLiteral("the input is larger than the limit of %1 bytes").arg(m_maxSize);
        data.clear();
    }
    // The loader deletes this retriever during the emission: nothing may follow it.
    emit dataRetrieved(data, m_errorString.isNull());
}

int FileRetriever::errorCode() const
{
    return m_error;
}

void FileRetriever::abort()
{
}

QString FileRetriever::errorString() const
{
    return m_errorString;
}

QUrl FileRetriever::finalUrl() const
{
    return m_url;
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
