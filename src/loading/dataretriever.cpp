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

QUrl DataRetriever::finalUrl() const
{
    return QUrl();
}

} // namespace Orvane
