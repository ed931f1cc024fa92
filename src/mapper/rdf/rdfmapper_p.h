#ifndef ORVANE_RDFMAPPER_P_H
#define ORVANE_RDFMAPPER_P_H

#include <Orvane/feed.h>
#include <Orvane/mapper.h>

namespace Orvane {

/// Maps the documents of the "rdf" parser (RSS 1.0 and RSS 0.90) onto the feed model.
class RDFMapper : public Mapper<Feed>
{
public:
    /// The document must be an RDF::Document; the collection hands over only those.
    FeedPtr map(SpecificDocumentPtr document) override;
};

} // namespace Orvane

#endif
