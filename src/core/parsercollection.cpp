#include <Orvane/parsercollection.h>

#include <Orvane/feed.h>
#include <Orvane/parsercollectionimpl.h>
#include <Orvane/atom/parser.h>
#include "../mapper/atom/atommapper_p.h"
#include "../mapper/common/htmltextfeed_p.h"
#include "../mapper/jsonfeed/jsonfeedmapper_p.h"
#include "../mapper/rdf/rdfmapper_p.h"
#include "../mapper/rss2/rss2mapper_p.h"
#include <Orvane/jsonfeed/parser.h>
#include <Orvane/rdf/parser.h>
#include <Orvane/rss2/parser.h>

#include <QCoreApplication>
#include <QHash>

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

} // namespace

namespace Internal {

quint64 newParserCollectionId()
{
    static std::atomic<quint64> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

ErrorCode &threadLastError(quint64 collectionId)
{
    // A slot is made NoError (ErrorCode()) on first use; a thread's slots go with the thread.
    thread_local QHash<quint64, ErrorCode> lastErrors;
    return lastErrors[collectionId];
}

} // namespace Internal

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
