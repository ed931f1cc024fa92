#ifndef ORVANE_DOCUMENTREPAIR_P_H
#define ORVANE_DOCUMENTREPAIR_P_H

#include "markuplimits_p.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Repairs for bytes that are not well-formed XML, as lenient reading applies them. Both passes
// are linear in the input and keep state bounded by the reader's limits. Each returns UTF-8
// whose XML declaration (if any) names UTF-8, and one line for each kind of repair it made: the
// count and the first few examples, so the log stays short whatever the input.
namespace Orvane {

/// A document's text, as UTF-8, after the repairs of its characters.
struct RepairedText
{
    QByteArray text;
    QStringList repairs;
};

struct DocumentRepair
{
    QByteArray bytes;
    QStringList repairs;
    /// The repair gave up: the document is beyond a limit of the reader.
    bool refused = false;
    /// Whether rebuilding the element structure would change anything in this text.
    bool structureBroken = false;
    /// Where in the text a second document follows the first (after its declaration); -1 for none.
    int nextDocumentAt = -1;
};

/**
 * The first pass, whatever the markup needs: the bytes decoded in the encoding they are valid
 * in (invalid UTF-8 bytes read as Windows-1252 where defined, else U+FFFD; a single-byte
 * declaration over valid multi-byte UTF-8 read as UTF-8; invalid UTF-16 and UTF-32 units and a
 * partial unit at the end dropped) and characters XML forbids removed. The encoding hint is the
 * transport's charset, used when the document declares none. No repair lines means the text
 * reads as the bytes do.
 */
RepairedText repairCharacters(const QByteArray &bytes, const QByteArray &encodingHint);

/**
 * The second pass, on the first one's text: undeclared HTML named references replaced by their
 * characters (in text and attribute values), and an "&" or "<" that starts no markup escaped.
 * Comments, CDATA sections, processing instructions and the document type declaration are left
 * as written. With balanceElements the element structure is put right too (see MarkupRepair).
 * Nothing is fetched or expanded. Refused when elements nest deeper than the limits allow.
 * Reads the text from @p from on, where a document that follows another starts.
 */
DocumentRepair repairMarkup(const RepairedText &text, bool balanceElements,
                            const MarkupLimits &limits = MarkupLimits(), int from = 0);

/**
 * The bytes as UTF-8 when they declare no encoding (no byte order mark, no encoding
 * declaration) and the hint names a charset other than UTF-8 that Qt knows; null otherwise,
 * meaning the bytes are read as they are.
 */
QByteArray transcodeWithHint(const QByteArray &bytes, const QByteArray &encodingHint);

} // namespace Orvane

#endif
