/*
 * Passes a document on to a FeedJSONFeedImpl if the dynamic cast recognises it, and otherwise
 * gives a null feed.
 */
#include "jsonfeedmapper_p.h"

#include "feedjsonfeedimpl_p.h"

namespace Orvane {

FeedPtr JSONFeedMapper::map(SpecificDocumentPtr document)
{
    const QSharedPointer<JSONFeed::Document> jsonDocument = document.dynamicCast<JSONFeed::Document>();
    if (!jsonDocument)
        return FeedPtr();
    return FeedPtr(new FeedJSONFeedImpl(jsonDocument));
}

} // namespace Orvane
