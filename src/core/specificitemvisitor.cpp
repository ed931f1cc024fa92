/*
 * visit() passes the visitor to the item, and each per-format method returns false by default, so
 * a subclass overrides just the formats it handles.
 */
#include <Orvane/specificitemvisitor.h>

#include <Orvane/specificitem.h>

namespace Orvane {

SpecificItemVisitor::~SpecificItemVisitor() = default;

// The item must not be null.
bool SpecificItemVisitor::visit(SpecificItem *item)
{
    return item->accept(this);
}

bool SpecificItemVisitor::visitRSS2Item(RSS2::Item *)
{
    return false;
}

bool SpecificItemVisitor::visitRDFItem(RDF::Item *)
{
    return false;
}

bool SpecificItemVisitor::visitAtomEntry(Atom::Entry *)
{
    return false;
}

bool SpecificItemVisitor::visitJSONFeedItem(JSONFeed::Item *)
{
    return false;
}

} // namespace Orvane
