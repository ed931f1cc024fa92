// Bytes into Orvane::parse, then the feed written in every format and read again: whatever the
// parser reads, the writers must turn into a document that reads back as a feed with as many
// items, or abort() so that libFuzzer keeps the input.
#include <Orvane/documentsource.h>
#include <Orvane/feedwriter.h>
#include <Orvane/parsercollection.h>

#include "fuzzsetup.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    OrvaneFuzz::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QString url = QStringLiteral("http://example.org/feed");
    const Orvane::FeedPtr feed = Orvane::parse(Orvane::DocumentSource(bytes, url));
    if (!feed)
        return 0;
    const int items = feed->items().size();
    for (const Orvane::FeedFormat format :
         {Orvane::FeedFormat::RSS2, Orvane::FeedFormat::Atom, Orvane::FeedFormat::JSONFeed}) {
        const QByteArray written = Orvane::writeFeed(feed, format);
        const Orvane::FeedPtr again = Orvane::parse(Orvane::DocumentSource(written, url));
        if (!again || again->items().size() != items) {
            std::fprintf(stderr, "written feed (format %d) does not read back:\n%s\n", int(format), written.constData());
            std::abort();
        }
    }
    return 0;
}
