// Bytes into Orvane::parse, then every accessor of the feed and its dumps: no input may crash,
// hang, read out of bounds or make the model break its promises (null pointers in lists and
// the like), which abort() here so that libFuzzer keeps the input. Built twice: as fuzz_parse for
// every format, and as fuzz_jsonfeed with JSON seeds and a JSON dictionary.
#include <Orvane/documentsource.h>
#include <Orvane/parsercollection.h>

#include "feedtraversal.h"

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
    const Orvane::FeedPtr feed = Orvane::parse(Orvane::DocumentSource(bytes, QStringLiteral("http://example.org/feed")));
    if (!feed)
        return 0;
    const FeedTraversal traversal = FeedTraversal::of(*feed, FeedTraversal::WithDumps);
    if (!traversal.faults.isEmpty()) {
        std::fprintf(stderr, "model promise broken: %s\n", qPrintable(traversal.faults.join(QLatin1String("; "))));
        std::abort();
    }
    volatile quint64 sink = traversal.checksum;
    (void)sink;
    return 0;
}
