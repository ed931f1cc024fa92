/*
 * Turns an XML document's bytes into UTF-8, taking the encoding from the first source that tells
 * it: the pattern of the opening bytes, a UTF-8 byte order mark, then the name in the declaration.
 * The declaration is searched as ASCII, so the wide encodings must be ruled out before it.
 * Malformed UTF-8 is repaired by a round trip through QString, while an unknown encoding name
 * fails and leaves the output untouched.
 */
#include "xmlencoding_p.h"

// Qt's codecs (Qt 5) or converters (Qt 6) decode what expat does not read itself.
#include "qtcompat_p.h"

namespace Orvane {

// ASCII runs are skipped eight bytes at a time.
bool isValidUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const unsigned char *end = p + bytes.size();
    while (p < end) {
        if (end - p >= 8) {
            quint64 word;
            memcpy(&word, p, 8);
            // A set top bit in any of the eight bytes means non-ASCII, whatever the byte order.
            // The word is filled by memcpy because p may be unaligned.
            if (!(word & Q_UINT64_C(0x8080808080808080))) {
                p += 8;
                continue;
            }
        }
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        int length;
        // Bounds of the second byte, narrowed below for four leads. For example, ED A0 80 would be
        // the surrogate U+D800, so after ED the second byte stops at 9F.
        unsigned char low = 0x80, high = 0xBF;
        // C0 and C1 could only spell characters below U+0080, which take one byte, so two-byte
        // leads start at C2.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        // The length test comes first: it rejects a sequence cut off by the end and keeps the
        // reads below in range.
        if (end - p < length || p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
        }
        p += length;
    }
    return true;
}

// The encoding named by the XML declaration, read as ASCII; empty when there is none.
static QByteArray declaredEncoding(const QByteArray &bytes)
{
    if (!bytes.startsWith("<?xml"))
        return QByteArray();
    const int declarationEnd = bytes.indexOf("?>");
    if (declarationEnd < 0)
        return QByteArray();
    const QByteArray declaration = bytes.left(declarationEnd);
    int at = declaration.indexOf("encoding");
    if (at < 0)
        return QByteArray();
    at += 8;
    const auto skipSpace = [&declaration](int i) {
        while (i < declaration.size() && (declaration.at(i) == ' ' || declaration.at(i) == '\t'
                                          || declaration.at(i) == '\n' || declaration.at(i) == '\r'))
            ++i;
        return i;
    };
    at = skipSpace(at);
    if (at >= declaration.size() || declaration.at(at) != '=')
        return QByteArray();
    at = skipSpace(at + 1);
    if (at >= declaration.size() || (declaration.at(at) != '"' && declaration.at(at) != '\''))
        return QByteArray();
    // The value ends at the same kind of quote that opened it.
    const int close = declaration.indexOf(declaration.at(at), at + 1);
    return close < 0 ? QByteArray() : declaration.mid(at + 1, close - at - 1);
}

// The Unicode encoding told by the first bytes, null for an ASCII-compatible start.
static const char *unicodeEncodingOfStart(const QByteArray &bytes)
{
    // Past the end this gives 0x100, which equals no byte, so short input simply fails the tests.
    const auto b = [&bytes](int i) { return i < bytes.size() ? static_cast<unsigned char>(bytes.at(i)) : 0x100; };
    // UTF-32 must be tested before UTF-16, since FF FE 00 00 also starts with the UTF-16 mark FF
    // FE.
    if ((b(0) == 0x00 && b(1) == 0x00 && b(2) == 0xFE && b(3) == 0xFF)
        || (b(0) == 0xFF && b(1) == 0xFE && b(2) == 0x00 && b(3) == 0x00))
        return "UTF-32"; // with byte order mark
    if (b(0) == 0x00 && b(1) == 0x00 && b(2) == 0x00 && b(3) == 0x3C)
        return "UTF-32BE";
    if (b(0) == 0x3C && b(1) == 0x00 && b(2) == 0x00 && b(3) == 0x00)
        return "UTF-32LE";
    if ((b(0) == 0xFE && b(1) == 0xFF) || (b(0) == 0xFF && b(1) == 0xFE))
        return "UTF-16"; // with byte order mark
    if (b(0) == 0x00 && b(1) == 0x3C)
        return "UTF-16BE";
    if (b(0) == 0x3C && b(1) == 0x00)
        return "UTF-16LE";
    return nullptr;
}

static QByteArray utf8Repaired(const QByteArray &bytes)
{
    // The round trip also drops a leading byte order mark, which valid input keeps.
    return isValidUtf8(bytes) ? bytes : QString::fromUtf8(bytes).toUtf8();
}

bool xmlBytesAsUtf8(const QByteArray &bytes, QByteArray *utf8, QString *error)
{
    if (const char *encoding = unicodeEncodingOfStart(bytes)) {
        *utf8 = QtCompat::decodeText(bytes, encoding).toUtf8();
        return true;
    }
    const bool byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
    // A UTF-8 byte order mark overrides whatever the declaration names.
    const QByteArray declared = byteOrderMark ? QByteArray() : declaredEncoding(bytes);
    if (declared.isEmpty() || QtCompat::isUtf8Encoding(declared)) {
        *utf8 = utf8Repaired(bytes);
        return true;
    }
    if (!QtCompat::knowsEncoding(declared)) {
        *error = QStringLiteral("unsupported encoding %1").arg(QString::fromLatin1(declared));
        return false;
    }
    *utf8 = QtCompat::decodeText(bytes, declared).toUtf8();
    return true;
}

} // namespace Orvane
