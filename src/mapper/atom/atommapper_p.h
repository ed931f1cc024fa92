#ifndef ORVANE_ATOMMAPPER_P_H
#define ORVANE_ATOMMAPPER_P_H

#include <Orvane/feed.h>
#include <Orvane/mapper.h>

namespace Orvane {

/// Wraps a valid Atom feed document into the format-independent model.
class AtomMapper : public Mapper<Feed>
{
public:
    /// Null for anything but an Atom::FeedDocument (the Atom parser hands out no other valid one).
    FeedPtr map(SpecificDocumentPtr document) override;
};

} // namespace Orvane

#endif
