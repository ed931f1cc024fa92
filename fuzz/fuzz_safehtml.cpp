// HTML text into the sanitiser: its output must hold nothing a browser would run (the rule of
// tests/support/executablehtml.h), keep its text when sanitised again, and the nesting guard, with small limits
// so that short inputs reach them, must keep the HTML parser's tree as shallow as it promises.
#include <Orvane/safehtml.h>

#include "executablehtml.h"
#include "html/htmlfragment_p.h"
#include "html/nestingguard_p.h"

#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QString html = QString::fromUtf8(bytes);
    static const QUrl base(QStringLiteral("http://example.org/a/b"));

    const QString safe = Orvane::sanitizeHtml(html, base);
    const QStringList executable = OrvaneTest::executableParts(safe);
    if (!executable.isEmpty())
        fail("executable output", executable.join(QStringLiteral(", ")) + QStringLiteral(" in ") + safe);
    // Written back, the text must read as it did. (The elements may nest differently when read
    // again: the tree builder makes trees no markup gives, such as an li inside an li.)
    const QString again = Orvane::sanitizeHtml(safe, base);
    if (OrvaneTest::htmlText(again) != OrvaneTest::htmlText(safe))
        fail("output's text reads differently when sanitised again", safe + QStringLiteral(" -> ") + again);
    volatile int sink = Orvane::resolveHtmlUrls(html, base).size();
    (void)sink;

    Orvane::HtmlNestingLimits limits;
    limits.maxDepth = 6;
    limits.maxOpenFormatting = 3;
    const int depth = Orvane::htmlTreeDepth(Orvane::HtmlFragment(html, limits).root());
    // Reopened formatting elements come on top, html, body and a text node below; a closed form
    // leaves the open elements but stays in the tree around what it held.
    if (depth > 2 * limits.maxDepth + limits.maxOpenFormatting + 3)
        fail("nesting guard let through depth", QString::number(depth));
    return 0;
}
