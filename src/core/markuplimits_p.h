#ifndef ORVANE_MARKUPLIMITS_P_H
#define ORVANE_MARKUPLIMITS_P_H

#include <QtGlobal>

namespace Orvane {

/// Deepest element nesting a document may have. Real feeds stay well under a hundred levels;
/// a DOM that deep is still walked by every recursive client without trouble.
constexpr int maxElementDepth = 1024;

/// Most namespace declarations an element may have in scope, its own included. Qt's DOM spends
/// time on every element that grows with the square of that number, while real feeds declare a
/// dozen or two.
constexpr int maxNamespaceDeclarations = 64;

/// Most attributes one element may carry, namespace declarations included. Qt's DOM checks each
/// attribute against all earlier ones of its element, so the time per element grows with the
/// square of their number, while real feeds use a handful per element.
constexpr int maxAttributesPerElement = 256;

/// Most entities a document may declare. The whole HTML 4 set of 252 names still fits.
constexpr int maxEntityDeclarations = 256;

#ifndef ORVANE_MAX_TEXT_LENGTH
#  define ORVANE_MAX_TEXT_LENGTH 268435456
#endif
/// Longest text the reader accepts in one text node, CDATA section, attribute value or entity
/// value, and in all of a document together, in bytes of UTF-8: 256 MiB, half a gigabyte as a
/// QString. Set at build time with the CMake cache variable ORVANE_MAX_TEXT_LENGTH.
constexpr qint64 maxTextLength = ORVANE_MAX_TEXT_LENGTH;

/// Entity expansion may add at most this many times the input's size in text, plus
/// entityExpansionAllowance: enough for any document that uses entities for characters, far
/// too little for a "billion laughs".
constexpr qint64 entityExpansionFactor = 10;
constexpr qint64 entityExpansionAllowance = qint64(1) << 20;

/**
 * The limits the XML reader enforces while it reads, after decoding and entity expansion.
 * Crossing any of them makes the document not well-formed for the library.
 */
struct MarkupLimits
{
    int maxDepth = maxElementDepth;
    int maxNamespaceDeclarations = Orvane::maxNamespaceDeclarations;
    int maxAttributes = maxAttributesPerElement;
    int maxEntities = maxEntityDeclarations;
    qint64 maxTextLength = Orvane::maxTextLength;
    /// All text of the document together (text, CDATA, attribute values).
    qint64 maxDocumentText = Orvane::maxTextLength;
    qint64 expansionFactor = entityExpansionFactor;
    qint64 expansionAllowance = entityExpansionAllowance;
};

} // namespace Orvane

#endif
