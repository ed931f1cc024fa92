/*
 * Finds a feed's format name and identifier by sending a visitor to the document behind the feed.
 * The document calls back the visit method of its own format, which fills the visitor's facts, and
 * feedFacts then hands those out. RSS 2 sets only the format name, so its identifier stays null.
 */
#include "feedfacts.h"

#include <Orvane/atom/entry.h>
#include <Orvane/atom/entrydocument.h>
#include <Orvane/atom/feeddocument.h>
#include <Orvane/documentvisitor.h>
#include <Orvane/feed.h>
#include <Orvane/jsonfeed/document.h>
#include <Orvane/rdf/document.h>
#include <Orvane/rdf/dublincore.h>
#include <Orvane/rdf/resource.h>
#include <Orvane/rss2/document.h>
#include <Orvane/specificdocument.h>

using namespace Orvane;

namespace {

class FactsVisitor : public DocumentVisitor
{
public:
    FeedFacts facts;

    bool visitRSS2Document(RSS2::Document *) override
    {
        facts.format = QStringLiteral("rss2");
        return true;
    }

    bool visitRDFDocument(RDF::Document *document) override
    {
        facts.format = QStringLiteral("rdf");
        const RDF::ResourcePtr resource = document->resource();
        // A document with no resource, or with an anonymous one, has no URI to report: the id
        // stays null, but the format is still set.
        if (resource && !resource->isAnon())
            facts.id = resource->uri();
        return true;
    }

    bool visitAtomFeedDocument(Atom::FeedDocument *document) override
    {
        facts.format = QStringLiteral("atom");
        facts.id = document->id();
        return true;
    }

    // JSON Feed has no identifier of its own; its feed_url is the address it is known by.
    bool visitJSONFeedDocument(JSONFeed::Document *document) override
    {
        facts.format = QStringLiteral("json");
        facts.id = document->feedUrl();
        return true;
    }

    bool visitAtomEntryDocument(Atom::EntryDocument *document) override
    {
        facts.format = QStringLiteral("atom");
        facts.id = document->entry().id();
        return true;
    }
};

} // namespace

FeedFacts feedFacts(const FeedPtr &feed)
{
    FactsVisitor visitor;
    // A null feed gives a null document, and both facts come back null.
    const SpecificDocumentPtr document = feed ? feed->specificDocument() : SpecificDocumentPtr();
    if (document)
        document->accept(&visitor);
    // An id that is present but empty becomes null too, because text() in the JSON writer turns
    // only null strings into JSON null.
    if (visitor.facts.id.isEmpty())
        visitor.facts.id = QString();
    return visitor.facts;
}
