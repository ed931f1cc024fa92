/*
 * Supplies neutral answers for what a retrieval can report besides its data: empty strings, URLs
 * and headers, and 0 as the status, so asking for a detail that was not provided is no error.
 */
#include <Orvane/dataretriever.h>

namespace Orvane {

// Has no QObject parent that would delete it.
DataRetriever::DataRetriever()
    : QObject(nullptr)
{
}

DataRetriever::~DataRetriever() = default;

QString DataRetriever::errorString() const
{
    return QString();
}

QByteArray DataRetriever::declaredCharset() const
{
    return QByteArray();
}

QUrl DataRetriever::finalUrl() const
{
    return QUrl();
}

QByteArray DataRetriever::eTag() const
{
    return QByteArray();
}

QByteArray DataRetriever::lastModified() const
{
    return QByteArray();
}

int DataRetriever::httpStatus() const
{
    return 0;
}

QString DataRetriever::contentType() const
{
    return QString();
}

HttpHeaders DataRetriever::responseHeaders() const
{
    return HttpHeaders();
}

QUrl DataRetriever::movedPermanentlyTo() const
{
    return QUrl();
}

} // namespace Orvane
