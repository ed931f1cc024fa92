#include <Orvane/dataretriever.h>

namespace Orvane {

DataRetriever::DataRetriever()
    : QObject(nullptr)
{
}

DataRetriever::~DataRetriever() = default;

} // namespace Orvane
