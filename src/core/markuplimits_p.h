#ifndef ORVANE_NESTINGGUARD_P_H
#define ORVANE_NESTINGGUARD_P_H

#include "autotest_p.h"

#include <QByteArray>

namespace Orvane {

/// Deepest element nesting a document may have. Qt's DOM recurses once per level (tens of
/// thousands of levels overflow the stack) and slows with the square of the depth, while
/// real feeds stay well under a hundred levels.
constexpr int maxElementDepth = 1024;

/**
 * A linear scan of raw XML for element nesting deeper than maxDepth, done before the bytes
 * reach the DOM. It reads UTF-8 and the other ASCII-compatible encodings byte by byte and
 * UTF-16/UTF-32 unit by unit, and skips comments, CDATA, processing instructions, the
 * document type declaration and quoted attribute values. Returns the 1-based line at which
 * the limit is crossed, or 0 when the document stays within it.
 */
ORVANE_AUTOTEST_EXPORT int lineExceedingDepth(const QByteArray &bytes, int maxDepth = maxElementDepth);

/// Most namespace declarations an element may have in scope, its own included. Qt's DOM spends
/// time on every element that grows with the square of that number (a thousand declarations
/// make each element cost milliseconds), while real feeds declare a dozen or two.
constexpr int maxNamespaceDeclarations = 64;

/// Most attributes one element may carry. Qt's DOM checks each attribute against all earlier
/// ones of its element, so the time per element grows with the square of their number, while
/// real feeds use a handful per element.
constexpr int maxAttributesPerElement = 256;

/// Most entities a document may declare in its internal subset. Qt's DOM looks up an entity
/// reference in an attribute value among all declarations, so such references cost in
/// proportion to their number; the whole HTML 4 set of 252 names still fits.
constexpr int maxEntityDeclarations = 256;

/// What the pre-scan of a document found: the first limit crossed, and on which line.
struct MarkupLimitBreach
{
    enum Kind { None, Depth, NamespaceDeclarations, Attributes, EntityDeclarations };
    Kind kind = None;
    int line = 0;
};

/**
 * The scan of lineExceedingDepth() that also counts, in the same single pass, the namespace
 * declarations (xmlns and xmlns:prefix attributes) in scope at each element, the attributes
 * of each element and the entity declarations of the document type declaration.
 */
ORVANE_AUTOTEST_EXPORT MarkupLimitBreach findMarkupLimitBreach(const QByteArray &bytes, int maxDepth = maxElementDepth,
                                        int maxDeclarations = maxNamespaceDeclarations,
                                        int maxAttributes = maxAttributesPerElement,
                                        int maxEntities = maxEntityDeclarations);

} // namespace Orvane

#endif
