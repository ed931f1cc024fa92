#include <Orvane/parsercollectionimpl.h>

#include <QHash>

#include <atomic>

// What every ParserCollectionImpl shares. The process-wide collection and its formats are put
// together above the formats (builtinformats.cpp), not here.
namespace Orvane {
namespace Internal {

quint64 newParserCollectionId()
{
    static std::atomic<quint64> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

ErrorCode &threadLastError(quint64 collectionId)
{
    // A slot is made NoError (ErrorCode()) on first use; a thread's slots go with the thread.
    thread_local QHash<quint64, ErrorCode> lastErrors;
    return lastErrors[collectionId];
}

} // namespace Internal
} // namespace Orvane
