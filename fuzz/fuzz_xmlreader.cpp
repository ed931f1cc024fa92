// The differential property of the XML reader: wherever it builds a tree and Qt 5's own reader
// reads the same bytes, the two trees are the same node by node, outside the cases where Qt's
// tree is known to be wrong. A difference abort()s, so that libFuzzer keeps the input.
#include "core/xmlreader_p.h"
#include "domdump.h"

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
    Orvane::XmlReadError error;
    const QDomDocument ours = Orvane::readXmlDocument(bytes, &error);
    // Qt is asked only about what the reader accepted: within the limits, its recursive builder
    // cannot overflow the stack.
    if (ours.isNull() || !OrvaneTest::knownQtFault(bytes).isEmpty())
        return 0;
    QDomDocument qt;
    if (!qt.setContent(bytes, true))
        return 0;
    const QStringList ourDump = OrvaneTest::domDump(ours);
    const QStringList qtDump = OrvaneTest::domDump(qt);
    if (ourDump != qtDump) {
        std::fprintf(stderr, "trees differ at %s\n", OrvaneTest::firstDifference(ourDump, qtDump).constData());
        std::abort();
    }
    return 0;
}
