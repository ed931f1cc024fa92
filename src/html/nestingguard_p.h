#ifndef ORVANE_NESTINGGUARD_P_H
#define ORVANE_NESTINGGUARD_P_H

#include "../core/autotest_p.h"

#include <QByteArray>

namespace Orvane {

/// How much structure an HTML text may build before the tree builder sees it.
struct HtmlNestingLimits
{
    /// Open elements at once, as the tree builder keeps them.
    int maxDepth = 256;
    /// Formatting elements (b, i, font...) left open, which the tree builder reopens after
    /// every block that closes them.
    int maxOpenFormatting = 64;
    /// Attributes on one tag.
    int maxAttributes = 256;
};

/**
 * The HTML text (UTF-8) with the start tags that would nest deeper than the limits allow, or
 * carry more attributes, replaced by a space; a raw-text element (script, style...) over a limit
 * goes with its content. Everything else is kept byte for byte.
 *
 * The HTML5 tree builder checks scopes by walking its stack of open elements, so its time per
 * tag grows with the depth: without a bound, megabytes of nesting take hours. The guard follows
 * the tokenizer exactly (comments, raw text, quoting) and the tree builder's rules for what
 * closes what closely enough that the depth it counts is never far below the builder's; the
 * fuzz target fuzz_safehtml checks that against the builder's real tree.
 */
ORVANE_AUTOTEST_EXPORT QByteArray boundHtmlNesting(const QByteArray &html,
                                                   const HtmlNestingLimits &limits = HtmlNestingLimits());

} // namespace Orvane

#endif
