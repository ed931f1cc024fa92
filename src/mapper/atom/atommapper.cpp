/*
 * Casts a generic document to an Atom feed document and wraps the result in a FeedAtomImpl.
 */
#include "atommapper_p.h"

#include "feedatomimpl_p.h"

namespace Orvane {

FeedPtr AtomMapper::map(SpecificDocumentPtr document)
{
    const QSharedPointer<Atom::FeedDocument> feedDocument = document.dynamicCast<Atom::FeedDocument>();
    // FeedAtomImpl dereferences its document unchecked, so a failed cast has to stop here.
    if (!feedDocument)
        return FeedPtr();
    return FeedPtr(new FeedAtomImpl(feedDocument));
}

} // namespace Orvane
