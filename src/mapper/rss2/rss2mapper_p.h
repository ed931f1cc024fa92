#ifndef ORVANE_RSS2MAPPER_P_H
#define ORVANE_RSS2MAPPER_P_H

#include <Orvane/feed.h>
#include <Orvane/mapper.h>

namespace Orvane {

/// Maps an RSS2::Document onto the format-independent model. Registered under "rss2", so it
/// is only ever handed documents of RSS2::Parser.
class RSS2Mapper : public Mapper<Feed>
{
public:
    FeedPtr map(SpecificDocumentPtr document) override;
};

} // namespace Orvane

#endif
