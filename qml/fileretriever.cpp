/*
 * Reads a local file in one go inside retrieveData() and emits the answer before returning, so
 * abort() has nothing to cancel.
 */
#include "fileretriever.h"

#include <QFile>

namespace Orvane {

namespace {

QString pathOf(const QUrl &url)
{
    // QFile finds resources under a leading colon, so qrc:/a.xml becomes :/a.xml.
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    return url.isLocalFile() ? url.toLocalFile() : url.toString();
}

} // namespace

void FileRetriever::retrieveData(const QUrl &url)
{
    m_url = url;
    QFile file(pathOf(url));
    QByteArray data;
    if (file.open(QIODevice::ReadOnly))
        data = file.readAll();
    // Stored before the signal, because a slot may ask for the error at once.
    m_error = file.error();
    m_errorString = m_error == QFileDevice::NoError ? QString() : QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
    Q_EMIT dataRetrieved(data, m_error == QFileDevice::NoError);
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

} // namespace Orvane
