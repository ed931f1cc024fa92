#include "rss2mapper_p.h"

#include "feedrss2impl_p.h"

namespace Orvane {

FeedPtr RSS2Mapper::map(SpecificDocumentPtr document)
{
    // The collection pairs this mapper with RSS2::Parser only, so no type check is needed.
    return FeedPtr(new FeedRSS2Impl(document.staticCast<RSS2::Document>()));
}

} // namespace Orvane
