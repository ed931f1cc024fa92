#include <Orvane/parsercollection.h>

#include <Orvane/feed.h>
#include <Orvane/parsercollectionimpl.h>
#include <Orvane/atom/parser.h>
#include "../mapper/atom/atommapper_p.h"
#include "../mapper/jsonfeed/jsonfeedmapper_p.h"
#include "../mapper/rdf/rdfmapper_p.h"
#include "../mapper/rss2/rss2mapper_p.h"
#include <Orvane/jsonfeed/parser.h>
#include <Orvane/rdf/parser.h>
#include <Orvane/rss2/parser.h>

#include <QCoreApplication>

namespace Orvane {

namespace {

ParserCollectionImpl<Feed> *s_collection = nullptr;
// Not cleared by the clean-up: after the application object is gone the collection stays gone.
bool s_collectionSetUp = false;

void deleteParserCollection()
{
    delete s_collection;
    s_collection = nullptr;
}

void registerBuiltInFormats(ParserCollectionImpl<Feed> *collection)
{
    // The order of registration is the order of trial. JSON Feed goes first: its test looks at
    // the first bytes only and turns down every XML document there, so XML results are those of
    // the three XML parsers alone, and JSON never reaches them, which would build (and warn about)
    // an XML DOM of it.
    collection->registerParser(new JSONFeed::Parser, new JSONFeedMapper);
    collection->registerParser(new RSS2::Parser, new RSS2Mapper);
    collection->registerParser(new Atom::Parser, new AtomMapper);
    collection->registerParser(new RDF::Parser, new RDFMapper);
}

} // namespace

ParserCollection<Feed> *parserCollection()
{
    if (!s_collectionSetUp) {
        s_collection = new ParserCollectionImpl<Feed>;
        qAddPostRoutine(deleteParserCollection);
        registerBuiltInFormats(s_collection);
        s_collectionSetUp = true;
    }
    return s_collection;
}

FeedPtr parse(const DocumentSource &source, const QString &formatHint)
{
    ParserCollection<Feed> *collection = parserCollection();
    if (!collection)
        return FeedPtr();
    return collection->parse(source, formatHint);
}

} // namespace Orvane
