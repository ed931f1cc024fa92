// The differential property of the XML reader: wherever it builds a tree and Qt 5's own reader
// reads the same bytes, the two trees are the same node by node, outside the cases where Qt's
// tree is known to be wrong. A difference abort()s, so that libFuzzer keeps the input.
#include "core/xmlreader_p.h"
#include "domdump.h"

#include "fuzzsetup.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Qt drops a text node made only of Unicode white space, such as U+00A0, which is content in
// XML: only the four characters XML calls white space make a text ignorable.
static bool hasUnicodeSpaceOnlyText(const QDomDocument &document)
{
    QDomNode node = document.documentElement();
    while (!node.isNull()) {
        if (node.isText() && !node.isCDATASection()) {
            const QString text = node.nodeValue();
            const bool unicodeSpace = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
            const bool xmlSpace = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
                return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
            });
            if (unicodeSpace && !xmlSpace)
                return true;
        }
        // Depth first, without recursion.
        if (!node.firstChild().isNull()) {
            node = node.firstChild();
            continue;
        }
        while (!node.isNull() && node.nextSibling().isNull())
            node = node.parentNode();
        if (!node.isNull())
            node = node.nextSibling();
    }
    return false;
}

// Qt 5's reader decodes its input in blocks and drops a U+FEFF that starts one, as if it were a
// byte order mark; the character is text.
static QStringList withoutByteOrderMarks(QStringList dump)
{
    for (QString &line : dump)
        line.remove(QChar(0xFEFF));
    return dump;
}

// Qt keeps a PCRE2 JIT stack per thread for its regular expressions (the known Qt faults are
// told by them) and frees it when the thread ends: the main thread's is still held at exit.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libpcre2-16.so\n";
}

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
    if (ours.isNull() || !OrvaneTest::knownQtFault(bytes).isEmpty() || hasUnicodeSpaceOnlyText(ours))
        return 0;
    QDomDocument qt;
    if (!qt.setContent(bytes, true))
        return 0;
    const QStringList ourDump = OrvaneTest::domDump(ours);
    const QStringList qtDump = OrvaneTest::domDump(qt);
    if (ourDump != qtDump && withoutByteOrderMarks(ourDump) != withoutByteOrderMarks(qtDump)) {
        std::fprintf(stderr, "trees differ at %s\n", OrvaneTest::firstDifference(ourDump, qtDump).constData());
        std::abort();
    }
    return 0;
}
