#ifndef ORVANE_JSONFEEDMAPPER_P_H
#define ORVANE_JSONFEEDMAPPER_P_H

#include <Orvane/feed.h>
#include <Orvane/mapper.h>

namespace Orvane {

/// Wraps a valid JSON Feed document into the format-independent model.
class JSONFeedMapper : public Mapper<Feed>
{
public:
    /// Null for anything but a JSONFeed::Document.
    FeedPtr map(SpecificDocumentPtr document) override;
};

} // namespace Orvane

#endif
