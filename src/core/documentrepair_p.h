#ifndef ORVANE_DOCUMENTREPAIR_P_H
#define ORVANE_DOCUMENTREPAIR_P_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// Repairs for bytes that are not well-formed XML, as lenient reading applies them. Each stage
// returns UTF-8 bytes whose XML declaration (if any) names UTF-8, for the strict reader to read
// again, and one short line for each kind of repair it made.
namespace Orvane {

struct DocumentRepair
{
    QByteArray bytes;
    QStringList repairs;
};

/// A document's text after the repairs of its characters, with one line for each kind made.
struct RepairedText
{
    QString text;
    QStringList repairs;
};

/**
 * Repairs are made in two linear passes. This is the first, whatever the markup needs: the
 * bytes decoded in the encoding they are valid in (invalid UTF-8 bytes read as Windows-1252
 * where defined, else U+FFFD) and characters XML forbids removed. The encoding hint is the
 * transport's charset, used when the document declares none.
 */
RepairedText repairCharacters(const QByteArray &bytes, const QByteArray &encodingHint);

/**
 * The second pass, on the first one's text: undeclared HTML named references replaced by their
 * characters (in text and attribute values), and an "&" or "<" that starts no markup escaped.
 * Comments, CDATA sections, processing instructions and the document type declaration are left
 * as written. With balanceElements the element structure is put right too (see MarkupRepair).
 * Nothing is fetched or expanded.
 */
DocumentRepair repairMarkup(const RepairedText &text, bool balanceElements);

/**
 * The bytes as UTF-8 when they declare no encoding (no byte order mark, no encoding
 * declaration) and the hint names a charset other than UTF-8 that Qt knows; null otherwise,
 * meaning the bytes are read as they are.
 */
QByteArray transcodeWithHint(const QByteArray &bytes, const QByteArray &encodingHint);

} // namespace Orvane

#endif
