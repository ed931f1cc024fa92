/*
 * Wraps an RDF document as a Feed; the static cast checks nothing at run time.
 */
#include "rdfmapper_p.h"

#include "feedrdfimpl_p.h"

#include <Orvane/rdf/document.h>

namespace Orvane {

FeedPtr RDFMapper::map(SpecificDocumentPtr document)
{
    return FeedPtr(new FeedRDFImpl(document.staticCast<RDF::Document>()));
}

} // namespace Orvane
