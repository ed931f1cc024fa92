#ifndef ORVANE_DOCUMENTVISITOR_H
#define ORVANE_DOCUMENTVISITOR_H

#include "orvane_global.h"

namespace Orvane {

namespace RSS2 { class Document; }
namespace RDF { class Document; }
namespace Atom { class FeedDocument; class EntryDocument; }
namespace JSONFeed { class Document; }

/**
 * Double dispatch over format documents, for clients that need the format-specific document
 * behind Feed::specificDocument(). Override the visit operations of the formats you handle and
 * return true from them; visit() returns false for every other format.
 */
class ORVANE_EXPORT DocumentVisitor
{
public:
    virtual ~DocumentVisitor();
    virtual bool visit(SpecificDocument *document);
    virtual bool visitRSS2Document(RSS2::Document *document);
    virtual bool visitRDFDocument(RDF::Document *document);
    virtual bool visitAtomFeedDocument(Atom::FeedDocument *document);
    virtual bool visitAtomEntryDocument(Atom::EntryDocument *document);
    virtual bool visitJSONFeedDocument(JSONFeed::Document *document);
};

} // namespace Orvane

#endif
