#ifndef ORVANE_XMLENCODING_P_H
#define ORVANE_XMLENCODING_P_H

#include <QByteArray>
#include <QString>

namespace Orvane {

/**
 * The bytes of an XML document as UTF-8, decoded as Qt 5's XML reader decodes them: UTF-32 and
 * UTF-16 told by a byte order mark or by the first characters, then the encoding the
 * declaration names (through Qt's codecs), UTF-8 otherwise; malformed UTF-8 reads as U+FFFD.
 * Valid UTF-8 comes back unchanged and uncopied.
 *
 * False, with @p error set, for an encoding neither the tokenizer nor Qt's codecs know: such a
 * document is refused rather than read as something else.
 */
bool xmlBytesAsUtf8(const QByteArray &bytes, QByteArray *utf8, QString *error);

/// Whether the bytes are UTF-8 that needs no repair: no overlong forms, no surrogates, nothing
/// past U+10FFFF.
bool isValidUtf8(const QByteArray &bytes);

} // namespace Orvane

#endif
