// The composition root: the one place that knows every built-in format. It registers them in
// the process-wide collection and hands the layers below what they learn only from the formats.
// Nothing in the library includes this file; the layers beneath it know no format by name.

#include <Orvane/parsercollection.h>

#include <Orvane/feed.h>
#include <Orvane/parsercollectionimpl.h>
#include <Orvane/atom/parser.h>
#include <Orvane/jsonfeed/parser.h>
#include <Orvane/rdf/parser.h>
#include <Orvane/rss2/parser.h>
#include "core/nonxmlsyntax_p.h"
#include "jsonfeed/jsonsyntax_p.h"
#include "mapper/atom/atommapper_p.h"
#include "mapper/common/htmltextfeed_p.h"
#include "mapper/jsonfeed/jsonfeedmapper_p.h"
#include "mapper/rdf/rdfmapper_p.h"
#include "mapper/rss2/rss2mapper_p.h"

#include <QCoreApplication>

#include <atomic>
#include <mutex>

namespace Orvane {

namespace {

std::atomic<ParserCollectionImpl<Feed> *> s_collection{nullptr};
// Made once, by the first caller whatever the thread; not made again after the clean-up: once
// the application object is gone the collection stays gone.
std::once_flag s_collectionSetUp;

void deleteParserCollection()
{
    delete s_collection.exchange(nullptr);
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

// Sources learn of JSON as the library loads, before any source can exist, so that the DOM of
// JSON bytes says what is wrong with them as JSON whether or not a parse ever ran.
void handDownNonXmlSyntaxes()
{
    addNonXmlSyntax(&JSONFeed::jsonSyntax());
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(handDownNonXmlSyntaxes)

ParserCollection<Feed> *parserCollection()
{
    std::call_once(s_collectionSetUp, [] {
        auto *collection = new ParserCollectionImpl<Feed>;
        registerBuiltInFormats(collection);
        s_collection.store(collection, std::memory_order_release);
        qAddPostRoutine(deleteParserCollection);
    });
    return s_collection.load(std::memory_order_acquire);
}

FeedPtr parse(const DocumentSource &source, const QString &formatHint)
{
    ParserCollection<Feed> *collection = parserCollection();
    if (!collection)
        return FeedPtr();
    return collection->parse(source, formatHint);
}

FeedPtr parse(const DocumentSource &source, ParseOptions options, const QString &formatHint)
{
    return withHtmlTreatment(parse(source, formatHint), options, QUrl(source.url()));
}

} // namespace Orvane
