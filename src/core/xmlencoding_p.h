#ifndef ORVANE_XMLENCODING_P_H
#define ORVANE_XMLENCODING_P_H

#include <QByteArray>
#include <QString>

namespace Orvane {

/// How the first bytes of a document say it is encoded.
struct XmlEncodingLabel
{
    enum Family { Unlabelled, Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE, Named };
    Family family = Unlabelled;
    /// For Named: the name the declaration gives, as written.
    QByteArray name;
    int bomLength = 0;

    bool isWide() const { return family >= Utf16LE && family <= Utf32BE; }
};

/**
 * A byte order mark, the first characters of a UTF-16 or UTF-32 document, or the encoding
 * declaration of an ASCII-compatible one. With @p leadingSpace, white space may stand before
 * the declaration, as it does in broken documents.
 */
XmlEncodingLabel xmlEncodingLabel(const QByteArray &bytes, bool leadingSpace = false);

/// Where and why the bytes of a document are not text in its encoding.
struct XmlDecodingError
{
    QString message;
    int line = 0;
    int column = 0;
};

/**
 * The bytes of an XML document as UTF-8, decoded in the encoding their start names: UTF-32 and
 * UTF-16 told by a byte order mark or by the first characters, then the encoding the
 * declaration names (through Qt's codecs), UTF-8 otherwise. Valid UTF-8 comes back unchanged
 * and uncopied.
 *
 * False, with @p error set, for a byte sequence invalid in that encoding (malformed UTF-8, lone
 * surrogates, units past U+10FFFF, an odd byte at the end) and for an encoding neither the
 * tokenizer nor Qt's codecs know: such a document is refused rather than read as something else.
 */
bool xmlBytesAsUtf8(const QByteArray &bytes, QByteArray *utf8, XmlDecodingError *error);

/// Whether the bytes are UTF-8 that needs no repair: no overlong forms, no surrogates, nothing
/// past U+10FFFF.
bool isValidUtf8(const QByteArray &bytes);

/// The bytes decoded in an encoding Qt knows, and whether any were invalid in it (each then
/// reads as U+FFFD).
QString decodeNamedEncoding(const QByteArray &bytes, const QByteArray &name, bool *invalid);

/// What a lenient decoding had to do to read the bytes.
struct LenientDecodingNotes
{
    int asWindows1252 = 0;
    int replaced = 0;
    int invalidUnits = 0;
    int strayTrailingBytes = 0;
};

/**
 * The bytes from @p offset as UTF-8, read as a broken document most likely meant them: in UTF-8,
 * a byte that starts no valid sequence as Windows-1252 (U+FFFD where that code page has no
 * character), valid sequences untouched; in UTF-16 and UTF-32, invalid units dropped and a
 * partial unit at the end dropped.
 */
QByteArray decodeLeniently(const QByteArray &bytes, int offset, XmlEncodingLabel::Family family,
                           LenientDecodingNotes *notes);

} // namespace Orvane

#endif
