/*
 * Finds out how XML bytes are encoded and turns them into UTF-8, strictly or leniently.
 * xmlEncodingLabel() tries byte order marks, then the zero bytes around a leading '<', then the
 * XML declaration; the resulting family selects WideDecoder, the UTF-8 scan or Qt's decoders. The
 * strict path, xmlBytesAsUtf8(), stops at the first invalid input and reports its line and column.
 * The lenient path, decodeLeniently(), takes family and offset from its caller, keeps going, and
 * counts in the caller's notes what it dropped or replaced.
 */
#include "xmlencoding_p.h"

// Qt's codecs (Qt 5) or converters (Qt 6) decode what expat does not read itself.
#include "qtcompat_p.h"

#include <cstring>

namespace Orvane {

namespace {

// Length of the well-formed UTF-8 sequence at p, or 0 where the byte there starts none.
int utf8SequenceLength(const unsigned char *p, const unsigned char *end)
{
    // The lead byte is read before any length check, so p must be below end.
    const unsigned char lead = *p;
    if (lead < 0x80)
        return 1;
    int length;
    // These bounds apply to the second byte only. E0 needs at least A0 and F0 at least 90, as
    // anything lower is an overlong form; ED stops at 9F to keep surrogates out, and F4 at 8F to
    // stay within U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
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
        return 0;
    }
    // The length test must come first, since it keeps p[1] inside the buffer. A sequence cut off
    // by the end counts as invalid.
    if (end - p < length || p[1] < low || p[1] > high)
        return 0;
    for (int i = 2; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

// The first byte from p on that starts no valid UTF-8 sequence, or end. ASCII runs are skipped
// eight bytes at a time.
const unsigned char *firstInvalidUtf8(const unsigned char *p, const unsigned char *end)
{
    while (p < end) {
        if (end - p >= 8) {
            quint64 word;
            // memcpy() allows p to be unaligned. The mask tests the top bit of all eight bytes at
            // once, so the byte order of the machine does not matter.
            std::memcpy(&word, p, 8);
            if (!(word & Q_UINT64_C(0x8080808080808080))) {
                p += 8;
                continue;
            }
        }
        const int length = utf8SequenceLength(p, end);
        if (length == 0)
            return p;
        p += length;
    }
    return end;
}

const unsigned char *bytesOf(const QByteArray &bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes.constData());
}

// Writes a code point as UTF-8 at out and returns the position after it.
char *putUtf8(char *out, char32_t c)
{
    // The caller provides the room, up to four bytes, and a valid code point; neither is checked.
    // U+20AC takes the three-byte branch and is written as E2 82 AC.
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    } else {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

// Windows-1252 at 0x80-0x9F; zero where the code page leaves a byte undefined.
const char16_t windows1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// The line and the column, in characters, of a position in UTF-8 text.
void locate(const char *begin, const char *at, XmlDecodingError *error)
{
    int line = 1;
    const char *lineStart = begin;
    for (const char *p = begin; p < at; ++p) {
        if (*p == '\n') {
            ++line;
            lineStart = p + 1;
        }
    }
    int column = 1;
    for (const char *p = lineStart; p < at; ++p) {
        // Continuation bytes (10xxxxxx) are not counted, so a character of several bytes takes one
        // column.
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80)
            ++column;
    }
    error->line = line;
    error->column = column;
}

QString hexByte(unsigned value, int digits)
{
    // The prefix is added after toUpper(), so its x stays lower case: 0xA with two digits gives
    // "0x0A".
    return QLatin1String("0x") + QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

// Reads UTF-16 or UTF-32 units into UTF-8. Strictly, the first invalid unit (or the partial one
// at the end) stops the reading with an error; leniently, each is dropped and counted.
class WideDecoder
{
public:
    // Only pointers into bytes are kept, so the array must outlive the decoder and stay
    // unmodified. The offset skips a byte order mark.
    WideDecoder(const QByteArray &bytes, int offset, XmlEncodingLabel::Family family)
        : m_begin(bytesOf(bytes) + offset)
        , m_end(bytesOf(bytes) + bytes.size())
        , m_unitSize(family == XmlEncodingLabel::Utf16LE || family == XmlEncodingLabel::Utf16BE ? 2 : 4)
        , m_bigEndian(family == XmlEncodingLabel::Utf16BE || family == XmlEncodingLabel::Utf32BE)
    {
    }

    // False on an error when error is given.
    bool decode(QByteArray *decoded, XmlDecodingError *error, LenientDecodingNotes *notes)
    {
        // With error given, the first problem ends the reading and notes is not used. Without it,
        // notes is written to unchecked, so the caller must pass one of the two.
        const qint64 units = (m_end - m_begin) / m_unitSize;
        QByteArray out;
        // At most three bytes of UTF-8 for a UTF-16 unit, four for a UTF-32 one.
        out.resize(int(units * (m_unitSize == 2 ? 3 : 4)));
        // The buffer already has its worst-case size, so putUtf8() can write without bounds
        // checks. A surrogate pair has six bytes reserved and uses four.
        char *const outBegin = out.data();
        char *o = outBegin;
        const unsigned char *p = m_begin;
        // A partial unit at the end lies beyond last, so unit() reads whole units only.
        const unsigned char *const last = m_begin + units * m_unitSize;
        while (p < last) {
            char32_t c = unit(p);
            p += m_unitSize;
            bool valid;
            // p < last is tested before the second unit is read. D83D DE00 gives 0x10000 + 0xF400
            // + 0x200, which is U+1F600. A high surrogate without its partner consumes only
            // itself, and the next unit is read afresh.
            if (m_unitSize == 2 && c >= 0xD800 && c <= 0xDBFF && p < last && unit(p) >= 0xDC00 && unit(p) <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (unit(p) - 0xDC00);
                p += 2;
                valid = true;
            } else {
                // Rejects unpaired surrogates in UTF-16, and in UTF-32 every surrogate and any
                // value above U+10FFFF.
                valid = c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
            }
            if (valid) {
                o = putUtf8(o, c);
                continue;
            }
            if (error) {
                error->message = QStringLiteral("invalid %1 unit %2").arg(name(), hexByte(c, m_unitSize * 2));
                // The text written so far ends just where the invalid unit would stand, so its end
                // gives the position in characters.
                locate(outBegin, o, error);
                return false;
            }
            ++notes->invalidUnits;
        }
        // Tested after the loop, so in strict reading an invalid unit earlier in the text is
        // reported first.
        if (last != m_end) {
            if (error) {
                error->message = m_unitSize == 2 ? QStringLiteral("odd byte at the end of UTF-16 text")
                                                 : QStringLiteral("partial unit at the end of UTF-32 text");
                locate(outBegin, o, error);
                return false;
            }
            notes->strayTrailingBytes += int(m_end - last);
        }
        // The unused part of the worst-case buffer is cut off. *decoded is assigned only here, so
        // a strict failure leaves it untouched.
        out.resize(int(o - outBegin));
        *decoded = out;
        return true;
    }

private:
    char32_t unit(const unsigned char *p) const
    {
        if (m_unitSize == 2)
            return m_bigEndian ? char32_t(p[0] << 8 | p[1]) : char32_t(p[1] << 8 | p[0]);
        // The casts come before the shifts because a byte promoted to int could overflow when
        // shifted by 24.
        return m_bigEndian ? char32_t(p[0]) << 24 | char32_t(p[1]) << 16 | char32_t(p[2]) << 8 | p[3]
                           : char32_t(p[3]) << 24 | char32_t(p[2]) << 16 | char32_t(p[1]) << 8 | p[0];
    }

    QString name() const
    {
        return m_unitSize == 2 ? QStringLiteral("UTF-16") : QStringLiteral("UTF-32");
    }

    const unsigned char *m_begin;
    const unsigned char *m_end;
    const int m_unitSize;
    const bool m_bigEndian;
};

// The encoding named by an XML declaration at the given position, as written; empty when there
// is none.
QByteArray declaredEncoding(const QByteArray &bytes, int from)
{
    // "<?xml-stylesheet" and the like are processing instructions, not the declaration.
    const char after = from + 5 < bytes.size() ? bytes.at(from + 5) : '\0';
    // When the bytes end right after "<?xml", after is '\0' and the test fails as well.
    if (bytes.indexOf("<?xml", from) != from || (after != ' ' && after != '\t' && after != '\n' && after != '\r'))
        return QByteArray();
    const int declarationEnd = bytes.indexOf("?>", from);
    if (declarationEnd < 0)
        return QByteArray();
    // Searching this slice alone keeps the word "encoding" in the document's content from being
    // taken for the label.
    const QByteArray declaration = bytes.mid(from, declarationEnd - from);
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
    // The closing quote must be the same character as the opening one. A declaration with encoding
    // = 'koi8-r' yields koi8-r, the blanks around the equals sign having been skipped.
    const int close = declaration.indexOf(declaration.at(at), at + 1);
    return close < 0 ? QByteArray() : declaration.mid(at + 1, close - at - 1);
}

// Qt's decoders do not say where a sequence is invalid: the first line that does not decode
// does, and the first replacement character in it, where the decoder writes one, the column.
// Line feeds stand for themselves in every ASCII-compatible encoding.
void locateInvalid(const QByteArray &bytes, const QByteArray &name, XmlDecodingError *error)
{
    int line = 1;
    int lineStart = 0;
    for (;;) {
        const int newline = bytes.indexOf('\n', lineStart);
        const int lineEnd = newline < 0 ? bytes.size() : newline;
        bool invalid = false;
        const QString text = decodeNamedEncoding(bytes.mid(lineStart, lineEnd - lineStart), name, &invalid);
        // The last line ends the search whether or not it decodes, so the loop always finishes
        // with a position.
        if (invalid || newline < 0) {
            error->line = line;
            // indexOf() gives -1 when the text holds no replacement character, which becomes
            // column 1; a match at index 4 becomes column 5.
            error->column = qMax(0, text.indexOf(QChar(0xFFFD))) + 1;
            return;
        }
        ++line;
        lineStart = newline + 1;
    }
}

} // namespace

bool isValidUtf8(const QByteArray &bytes)
{
    const unsigned char *end = bytesOf(bytes) + bytes.size();
    // Empty input is valid, as the scan returns end at once.
    return firstInvalidUtf8(bytesOf(bytes), end) == end;
}

XmlEncodingLabel xmlEncodingLabel(const QByteArray &bytes, bool leadingSpace)
{
    // Past the end this gives 0x100, which no byte equals, so short input fails the patterns below
    // without separate length checks.
    const auto b = [&bytes](int i) { return i < bytes.size() ? static_cast<unsigned char>(bytes.at(i)) : 0x100; };
    XmlEncodingLabel label;
    const auto wide = [&label](XmlEncodingLabel::Family family, int bomLength) {
        label.family = family;
        label.bomLength = bomLength;
        return label;
    };
    // The four-byte patterns must be tried before the two-byte ones: FF FE 00 00 also starts with
    // the UTF-16LE mark, and 3C 00 00 00 with the UTF-16LE form of '<'.
    if (b(0) == 0x00 && b(1) == 0x00 && b(2) == 0xFE && b(3) == 0xFF)
        return wide(XmlEncodingLabel::Utf32BE, 4);
    if (b(0) == 0xFF && b(1) == 0xFE && b(2) == 0x00 && b(3) == 0x00)
        return wide(XmlEncodingLabel::Utf32LE, 4);
    // Without a mark, the zero bytes around the '<' (3C) that opens the document show both unit
    // size and byte order.
    if (b(0) == 0x00 && b(1) == 0x00 && b(2) == 0x00 && b(3) == 0x3C)
        return wide(XmlEncodingLabel::Utf32BE, 0);
    if (b(0) == 0x3C && b(1) == 0x00 && b(2) == 0x00 && b(3) == 0x00)
        return wide(XmlEncodingLabel::Utf32LE, 0);
    if (b(0) == 0xFE && b(1) == 0xFF)
        return wide(XmlEncodingLabel::Utf16BE, 2);
    if (b(0) == 0xFF && b(1) == 0xFE)
        return wide(XmlEncodingLabel::Utf16LE, 2);
    if (b(0) == 0x00 && b(1) == 0x3C)
        return wide(XmlEncodingLabel::Utf16BE, 0);
    if (b(0) == 0x3C && b(1) == 0x00)
        return wide(XmlEncodingLabel::Utf16LE, 0);
    if (b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) {
        label.family = XmlEncodingLabel::Utf8;
        label.bomLength = 3;
        return label;
    }
    // The start stays at 0 unless leadingSpace is set, and then at most 4096 blanks are skipped
    // before the declaration is looked for.
    int start = 0;
    while (leadingSpace && start < bytes.size() && start < 4096
           && (b(start) == ' ' || b(start) == '\t' || b(start) == '\n' || b(start) == '\r'))
        ++start;
    const QByteArray declared = declaredEncoding(bytes, start);
    if (declared.isEmpty())
        return label;
    // Every alias of UTF-8 is folded into one family, so name is filled in for Named alone.
    if (QtCompat::isUtf8Encoding(declared)) {
        label.family = XmlEncodingLabel::Utf8;
    } else {
        label.family = XmlEncodingLabel::Named;
        label.name = declared;
    }
    return label;
}

bool xmlBytesAsUtf8(const QByteArray &bytes, QByteArray *utf8, XmlDecodingError *error)
{
    const XmlEncodingLabel label = xmlEncodingLabel(bytes);
    if (label.isWide()) {
        return WideDecoder(bytes, label.bomLength, label.family).decode(utf8, error, nullptr);
    }
    if (label.family != XmlEncodingLabel::Named) {
        const unsigned char *end = bytesOf(bytes) + bytes.size();
        const unsigned char *invalid = firstInvalidUtf8(bytesOf(bytes), end);
        // Valid input is handed on as it is, including a UTF-8 byte order mark, whereas the wide
        // path skips its mark.
        if (invalid == end) {
            *utf8 = bytes;
            return true;
        }
        error->message = QStringLiteral("invalid UTF-8 byte %1").arg(hexByte(*invalid, 2));
        locate(bytes.constData(), reinterpret_cast<const char *>(invalid), error);
        return false;
    }
    // This must precede the decoding: for an unknown name decodeTextChecked() returns a null
    // string with invalid false, which would pass for an empty document.
    if (!QtCompat::knowsEncoding(label.name)) {
        error->message = QStringLiteral("unsupported encoding %1").arg(QString::fromLatin1(label.name));
        error->line = 1;
        error->column = 1;
        return false;
    }
    bool invalid = false;
    const QString text = decodeNamedEncoding(bytes, label.name, &invalid);
    if (invalid) {
        error->message = QStringLiteral("invalid byte sequence in %1").arg(QString::fromLatin1(label.name));
        // The text is decoded a second time, line by line, but only once it is known to be
        // invalid.
        locateInvalid(bytes, label.name, error);
        return false;
    }
    *utf8 = text.toUtf8();
    return true;
}

QString decodeNamedEncoding(const QByteArray &bytes, const QByteArray &name, bool *invalid)
{
    const QString text = QtCompat::decodeTextChecked(bytes, name, invalid);
    // Qt 5's codecs write U+FFFD for a sequence they cannot read without counting it; outside
    // Unicode's own encodings no byte sequence stands for that character.
    *invalid = *invalid || text.contains(QChar(0xFFFD));
    return text;
}

QByteArray decodeLeniently(const QByteArray &bytes, int offset, XmlEncodingLabel::Family family,
                           LenientDecodingNotes *notes)
{
    // The range test needs the four wide families to stand together in the enumeration, from
    // Utf16LE to Utf32BE. Whatever lies outside the range is read as UTF-8.
    if (family >= XmlEncodingLabel::Utf16LE && family <= XmlEncodingLabel::Utf32BE)
    {
        QByteArray decoded;
        // The null error selects lenient reading, which cannot return false, so the result is
        // ignored.
        WideDecoder(bytes, offset, family).decode(&decoded, nullptr, notes);
        return decoded;
    }

    const unsigned char *p = bytesOf(bytes) + offset;
    const unsigned char *const end = bytesOf(bytes) + bytes.size();
    // Well-formed text needs no repair and leaves the notes as they were.
    if (firstInvalidUtf8(p, end) == end)
        return offset == 0 ? bytes : bytes.mid(offset);
    QByteArray out;
    // The extra quarter leaves room for invalid bytes, each of which grows to two or three;
    // append() enlarges the array if that is not enough.
    out.reserve(int(end - p) + int(end - p) / 4);
    while (p < end) {
        const unsigned char *invalid = firstInvalidUtf8(p, end);
        out.append(reinterpret_cast<const char *>(p), int(invalid - p));
        if (invalid == end)
            break;
        // From A0 up, Windows-1252 and Unicode agree, so the byte is its own code point: E9
        // becomes U+00E9. Below that the table decides, and 80 becomes U+20AC.
        char16_t fallback = *invalid;
        if (fallback >= 0x80 && fallback < 0xA0)
            fallback = windows1252High[fallback - 0x80];
        // Zero marks a byte the code page leaves undefined, such as 81, which becomes U+FFFD and
        // is counted separately.
        if (fallback) {
            ++notes->asWindows1252;
        } else {
            fallback = 0xFFFD;
            ++notes->replaced;
        }
        char encoded[4];
        out.append(encoded, int(putUtf8(encoded, fallback) - encoded));
        // Only one byte is consumed, so whatever follows is judged again: in E2 41 the first byte
        // becomes U+00E2 and the letter A survives.
        p = invalid + 1;
    }
    return out;
}

} // namespace Orvane
