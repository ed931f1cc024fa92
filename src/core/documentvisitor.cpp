#include <Orvane/documentvisitor.h>

#include <Orvane/abstractparser.h>
#include <Orvane/specificdocument.h>
#include <Orvane/specificitem.h>

namespace Orvane {

// The interfaces' out-of-line destructors live here, so that their virtual tables are emitted
// once, in the library.
AbstractParser::~AbstractParser() = default;
SpecificDocument::~SpecificDocument() = default;
SpecificItem::~SpecificItem() = default;

DocumentVisitor::~DocumentVisitor() = default;

bool DocumentVisitor::visit(SpecificDocument *document)
{
    return document->accept(this);
}

bool DocumentVisitor::visitRSS2Document(RSS2::Document *)
{
    return false;
}

bool DocumentVisitor::visitRDFDocument(RDF::Document *)
{
    return false;
}

bool DocumentVisitor::visitAtomFeedDocument(Atom::FeedDocument *)
{
    return false;
}

bool DocumentVisitor::visitAtomEntryDocument(Atom::EntryDocument *)
{
    return false;
}

bool DocumentVisitor::visitJSONFeedDocument(JSONFeed::Document *)
{
    return false;
}

} // namespace Orvane
