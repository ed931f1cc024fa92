/*
 * Default answers for retrievers with nothing to report; an empty final URL makes Loader keep the
 * requested one.
 */
#include <Orvane/dataretriever.h>

namespace Orvane {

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

} // namespace Orvane
