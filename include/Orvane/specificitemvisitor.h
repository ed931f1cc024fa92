/*
 * Gives each feed format's item class its own operation, so code holding a SpecificItem pointer
 * can handle the concrete class without casts.
 */
#ifndef ORVANE_SPECIFICITEMVISITOR_H
#define ORVANE_SPECIFICITEMVISITOR_H

#include "orvane_global.h"

namespace Orvane {

namespace RSS2 { class Item; }
namespace RDF { class Item; }
namespace Atom { class Entry; }
namespace JSONFeed { class Item; }

/// Double dispatch over format items, as DocumentVisitor does for documents.
class ORVANE_EXPORT SpecificItemVisitor
{
public:
    virtual ~SpecificItemVisitor();
    virtual bool visit(SpecificItem *item);
    // The item classes are only forward-declared here, so an override that uses its item needs
    // that class's header.
    virtual bool visitRSS2Item(RSS2::Item *item);
    virtual bool visitRDFItem(RDF::Item *item);
    virtual bool visitAtomEntry(Atom::Entry *item);
    virtual bool visitJSONFeedItem(JSONFeed::Item *item);
};

} // namespace Orvane

#endif
