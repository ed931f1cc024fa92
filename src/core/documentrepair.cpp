#include "documentrepair_p.h"
#include "qtcompat_p.h"
#include "xmlencoding_p.h"

#include "../codecs/tesselcharsets.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace Orvane {

namespace {

// How the bytes say they are encoded: a byte order mark, the first four bytes of a document in
// a wide encoding, or the encoding declaration of an ASCII-compatible one.
struct EncodingLabel
{
    QByteArray name;
    int bomLength = 0;
    bool declared = false;
};

EncodingLabel encodingLabel(const QByteArray &bytes)
{
    const auto b = [&bytes](int i) { return i < bytes.size() ? static_cast<unsigned char>(bytes.at(i)) : 0x100; };
    if (b(0) == 0x00 && b(1) == 0x00 && b(2) == 0xFE && b(3) == 0xFF)
        return {"UTF-32BE", 4, true};
    if (b(0) == 0xFF && b(1) == 0xFE && b(2) == 0x00 && b(3) == 0x00)
        return {"UTF-32LE", 4, true};
    if (b(0) == 0xFE && b(1) == 0xFF)
        return {"UTF-16BE", 2, true};
    if (b(0) == 0xFF && b(1) == 0xFE)
        return {"UTF-16LE", 2, true};
    if (b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF)
        return {"UTF-8", 3, true};
    if (b(0) == 0x00 && b(1) == 0x00 && b(2) == 0x00 && b(3) == 0x3C)
        return {"UTF-32BE", 0, true};
    if (b(0) == 0x3C && b(1) == 0x00 && b(2) == 0x00 && b(3) == 0x00)
        return {"UTF-32LE", 0, true};
    if (b(0) == 0x00 && b(1) == 0x3C && b(2) == 0x00 && b(3) == 0x3F)
        return {"UTF-16BE", 0, true};
    if (b(0) == 0x3C && b(1) == 0x00 && b(2) == 0x3F && b(3) == 0x00)
        return {"UTF-16LE", 0, true};

    static const QRegularExpression declaration(
        QStringLiteral("^\\s*<\\?xml[^>]*?\\sencoding\\s*=\\s*[\"']([A-Za-z][A-Za-z0-9._:-]*)[\"']"));
    const QRegularExpressionMatch match = declaration.match(QString::fromLatin1(bytes.left(512)));
    if (match.hasMatch())
        return {match.captured(1).toLatin1().toUpper(), 0, true};
    return {};
}

bool isUtf8Name(const QByteArray &name)
{
    return name == "UTF-8" || name == "UTF8";
}

bool isLatin1Name(const QByteArray &name)
{
    return name == "ISO-8859-1" || name == "LATIN1" || name == "ISO_8859-1" || name == "LATIN-1"
           || name == "US-ASCII" || name == "ASCII" || name == "WINDOWS-1252" || name == "CP1252";
}

// Windows-1252 at 0x80-0x9F; zero where the code page leaves a byte undefined.
const char16_t windows1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

char16_t windows1252(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return windows1252High[byte - 0x80];
    return byte;
}

// Length of the well-formed UTF-8 sequence at p, or 0 where the byte there starts none.
int utf8SequenceLength(const unsigned char *p, const unsigned char *end, char32_t *codePoint)
{
    const unsigned char lead = *p;
    int length;
    char32_t value;
    char32_t minimum;
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (end - p < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (p[i] & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *codePoint = value;
    return length;
}

struct Utf8Reading
{
    QString text;
    int asWindows1252 = 0;
    int replaced = 0;
    int multiByte = 0;
};

// UTF-8 decoding that keeps what a broken document most likely meant: a byte that starts no
// valid sequence is read as Windows-1252 (the usual mix-up), or as U+FFFD where that code page
// leaves it undefined.
Utf8Reading readUtf8(const QByteArray &bytes, int offset)
{
    Utf8Reading reading;
    reading.text.reserve(bytes.size() - offset);
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData()) + offset;
    const auto *end = reinterpret_cast<const unsigned char *>(bytes.constData()) + bytes.size();
    while (p < end) {
        char32_t codePoint = 0;
        const int length = utf8SequenceLength(p, end, &codePoint);
        if (length == 0) {
            const char16_t fallback = windows1252(*p);
            if (fallback) {
                reading.text.append(QChar(fallback));
                ++reading.asWindows1252;
            } else {
                reading.text.append(QChar(0xFFFD));
                ++reading.replaced;
            }
            ++p;
            continue;
        }
        if (length > 1)
            ++reading.multiByte;
        if (codePoint > 0xFFFF) {
            reading.text.append(QChar(QChar::highSurrogate(codePoint)));
            reading.text.append(QChar(QChar::lowSurrogate(codePoint)));
        } else {
            reading.text.append(QChar(static_cast<char16_t>(codePoint)));
        }
        p += length;
    }
    return reading;
}

QString readSingleByte(const QByteArray &bytes, const QByteArray &name)
{
    if (name == "WINDOWS-1252" || name == "CP1252") {
        QString text;
        text.reserve(bytes.size());
        for (const char c : bytes) {
            const char16_t u = windows1252(static_cast<unsigned char>(c));
            text.append(QChar(u ? u : 0xFFFD));
        }
        return text;
    }
    return QString::fromLatin1(bytes);
}

QString times(int count)
{
    return count == 1 ? QStringLiteral("(1 time)") : QStringLiteral("(%1 times)").arg(count);
}

// Decodes the bytes in the encoding they are valid in and notes where that was not what they
// said.
QString decodeLeniently(const QByteArray &bytes, const QByteArray &encodingHint, QStringList &repairs)
{
    EncodingLabel label = encodingLabel(bytes);
    if (!label.declared && !encodingHint.isEmpty() && QtCompat::knowsEncoding(encodingHint))
        label.name = encodingHint.toUpper();
    const QByteArray body = bytes.mid(label.bomLength);

    if (label.name.isEmpty() || isUtf8Name(label.name)) {
        const Utf8Reading reading = readUtf8(body, 0);
        if (reading.asWindows1252)
            repairs << QStringLiteral("invalid UTF-8 bytes read as Windows-1252 %1").arg(times(reading.asWindows1252));
        if (reading.replaced)
            repairs << QStringLiteral("invalid UTF-8 bytes replaced by U+FFFD %1").arg(times(reading.replaced));
        return reading.text;
    }
    if (isLatin1Name(label.name)) {
        // Valid UTF-8 with a byte of 0x80 or more has a multi-byte character: not Latin-1 text.
        const bool beyondAscii = std::any_of(body.cbegin(), body.cend(), [](char c) { return uchar(c) >= 0x80; });
        if (beyondAscii && isValidUtf8(body)) {
            repairs << QStringLiteral("declared as %1 but valid only as UTF-8: read as UTF-8")
                           .arg(QString::fromLatin1(label.name));
            return QString::fromUtf8(body);
        }
        return readSingleByte(body, label.name);
    }
    if (QtCompat::knowsEncoding(label.name))
        return QtCompat::decodeText(body, label.name);
    const Utf8Reading reading = readUtf8(body, 0);
    repairs << QStringLiteral("unknown encoding %1 read as UTF-8").arg(QString::fromLatin1(label.name));
    return reading.text;
}

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

// Characters XML forbids anywhere: most C0 controls, U+FFFE and U+FFFF, lone surrogates.
QString withoutForbiddenCharacters(const QString &text, int *removed)
{
    QString clean;
    clean.reserve(text.size());
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            clean.append(c);
            clean.append(text.at(++i));
            continue;
        }
        if (c.isSurrogate() || !isXmlChar(c.unicode())) {
            ++*removed;
            continue;
        }
        clean.append(c);
    }
    return clean;
}

bool isDecimalDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isHexDigit(QChar c)
{
    return isDecimalDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char(':');
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.')
           || c.category() == QChar::Mark_NonSpacing;
}

// The markup-aware pass: copies the document, fixing references and stray "<" in text and
// attribute values, leaving comments, CDATA, processing instructions and the DTD as they are.
// With balancing on it also puts the element structure right as recovering readers do: an end
// tag closes the elements left open inside it, an end tag nothing opened is dropped, a tag cut
// short is closed, and what is open at the end is closed there.
class MarkupRepair
{
public:
    MarkupRepair(const QString &text, bool balance)
        : m_text(text)
        , m_balance(balance)
    {
        m_out.reserve(text.size() + text.size() / 16);
    }

    QString run(QStringList &repairs)
    {
        const int n = m_text.size();
        while (m_pos < n) {
            const QChar c = m_text.at(m_pos);
            if (c == QLatin1Char('<'))
                markup();
            else if (c == QLatin1Char('&'))
                reference(false);
            else
                m_out.append(m_text.at(m_pos++));
        }
        if (m_balance)
            closeOpenElements(m_open.size());
        report(repairs);
        return m_out;
    }

private:
    bool at(const char *literal) const
    {
        return QStringView(m_text).mid(m_pos).startsWith(QLatin1String(literal));
    }

    // Copies up to and including the terminator, or the rest of the text without one.
    void copyThrough(const char *terminator, int from)
    {
        const int end = m_text.indexOf(QLatin1String(terminator), from);
        const int stop = end < 0 ? m_text.size() : end + int(qstrlen(terminator));
        m_out.append(QStringView(m_text).mid(m_pos, stop - m_pos));
        m_pos = stop;
    }

    void markup()
    {
        if (at("<!--"))
            return copyThrough("-->", m_pos + 4);
        if (at("<![CDATA["))
            return copyThrough("]]>", m_pos + 9);
        if (at("<?xml") && m_pos + 5 < m_text.size() && m_text.at(m_pos + 5).isSpace() && !onlySpaceBefore())
            return misplacedDeclaration();
        if (at("<?"))
            return copyThrough("?>", m_pos + 2);
        if (at("<!DOCTYPE"))
            return doctype();
        const int n = m_text.size();
        const int next = m_pos + 1;
        const bool endTag = next < n && m_text.at(next) == QLatin1Char('/');
        const int nameStart = endTag ? next + 1 : next;
        if (nameStart < n && isNameStart(m_text.at(nameStart)))
            return tag();
        m_out.append(QLatin1String("&lt;"));
        ++m_bareLessThan;
        ++m_pos;
    }

    bool onlySpaceBefore() const
    {
        for (const QChar c : m_out) {
            if (!c.isSpace())
                return false;
        }
        return true;
    }

    // An XML declaration after a comment or other markup; the text is re-encoded as UTF-8, so
    // what it declared has served its purpose.
    void misplacedDeclaration()
    {
        const int end = m_text.indexOf(QLatin1String("?>"), m_pos + 5);
        m_pos = end < 0 ? m_text.size() : end + 2;
        ++m_misplacedDeclarations;
    }

    // A start or end tag; attribute values get the reference repairs.
    void tag()
    {
        const int n = m_text.size();
        const int outStart = m_out.size();
        m_out.append(m_text.at(m_pos++));
        const bool endTag = m_text.at(m_pos) == QLatin1Char('/');
        if (endTag)
            m_out.append(m_text.at(m_pos++));
        const int nameStart = m_pos;
        while (m_pos < n && isNameChar(m_text.at(m_pos)))
            m_out.append(m_text.at(m_pos++));
        const QString name = m_text.mid(nameStart, m_pos - nameStart);
        QChar quote;
        bool closed = false;
        while (m_pos < n && !closed) {
            const QChar c = m_text.at(m_pos);
            if (!quote.isNull()) {
                if (c == quote) {
                    quote = QChar();
                } else if (c == QLatin1Char('&')) {
                    reference(true);
                    continue;
                } else if (c == QLatin1Char('<')) {
                    m_out.append(QLatin1String("&lt;"));
                    ++m_bareLessThan;
                    ++m_pos;
                    continue;
                }
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('>')) {
                closed = true;
            } else if (c == QLatin1Char('<')) {
                break;
            }
            m_out.append(c);
            ++m_pos;
        }
        if (!m_balance)
            return;
        if (!closed) {
            if (m_pos >= n) {
                // Cut off inside the tag: what there is of it cannot be read.
                m_out.truncate(outStart);
                ++m_truncatedTags;
                return;
            }
            if (!quote.isNull())
                m_out.append(quote);
            m_out.append(QLatin1Char('>'));
            ++m_unclosedTags;
        }
        const bool empty = !endTag && m_out.endsWith(QLatin1String("/>"));
        if (endTag)
            endElement(name, outStart);
        else if (!empty)
            m_open.append(name);
    }

    void endElement(const QString &name, int outStart)
    {
        const int open = m_open.lastIndexOf(name);
        if (open < 0) {
            m_out.truncate(outStart);
            ++m_strayEndTags;
            return;
        }
        const QString endTag = m_out.mid(outStart);
        m_out.truncate(outStart);
        closeOpenElements(m_open.size() - open - 1);
        m_out.append(endTag);
        m_open.removeLast();
    }

    void closeOpenElements(int count)
    {
        for (int i = 0; i < count; ++i) {
            m_out.append(QLatin1String("</") + m_open.takeLast() + QLatin1Char('>'));
            ++m_closedElements;
        }
    }

    // The document type declaration, copied as written; the entities its internal subset
    // declares stay references.
    void doctype()
    {
        static const QRegularExpression entityDeclaration(QStringLiteral("<!ENTITY\\s+([^\\s%]+)"));
        const int n = m_text.size();
        int i = m_pos + 9;
        int brackets = 0;
        QChar quote;
        for (; i < n; ++i) {
            const QChar c = m_text.at(i);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('[')) {
                ++brackets;
            } else if (c == QLatin1Char(']')) {
                --brackets;
            } else if (c == QLatin1Char('>') && brackets <= 0) {
                ++i;
                break;
            } else if (c == QLatin1Char('<') && brackets > 0 && QStringView(m_text).mid(i).startsWith(QLatin1String("<!--"))) {
                const int end = m_text.indexOf(QLatin1String("-->"), i + 4);
                i = end < 0 ? n : end + 2;
            }
        }
        const QString declaration = m_text.mid(m_pos, i - m_pos);
        auto matches = entityDeclaration.globalMatch(declaration);
        while (matches.hasNext())
            m_declared.insert(matches.next().captured(1));
        m_out.append(declaration);
        m_pos = i;
    }

    void reference(bool inAttribute)
    {
        const int n = m_text.size();
        int i = m_pos + 1;
        if (i < n && m_text.at(i) == QLatin1Char('#'))
            return characterReference();
        const int nameStart = i;
        while (i < n && i - nameStart < 64 && isNameChar(m_text.at(i)))
            ++i;
        if (i == nameStart || i >= n || m_text.at(i) != QLatin1Char(';') || !isNameStart(m_text.at(nameStart))) {
            escapeAmpersand();
            return;
        }
        const QString name = m_text.mid(nameStart, i - nameStart);
        if (isPredefined(name) || m_declared.contains(name)) {
            m_out.append(QStringView(m_text).mid(m_pos, i + 1 - m_pos));
            m_pos = i + 1;
            return;
        }
        const QString reference = m_text.mid(m_pos, i + 1 - m_pos);
        const QString resolved = TesselCharsets::resolveEntities(reference);
        if (resolved == reference) {
            ++m_unknownEntities[name];
            escapeAmpersand(false);
            return;
        }
        for (const QChar c : resolved)
            appendEscaped(c, inAttribute);
        ++m_resolvedEntities[name];
        m_resolvedAs.insert(name, resolved);
        m_pos = i + 1;
    }

    void characterReference()
    {
        const int n = m_text.size();
        int i = m_pos + 2;
        const bool hex = i < n && (m_text.at(i) == QLatin1Char('x'));
        if (hex)
            ++i;
        const int digitsStart = i;
        while (i < n && i - digitsStart < 10
               && (hex ? isHexDigit(m_text.at(i)) : isDecimalDigit(m_text.at(i))))
            ++i;
        if (i == digitsStart || i >= n || m_text.at(i) != QLatin1Char(';')) {
            escapeAmpersand();
            return;
        }
        bool ok = false;
        const qulonglong value = QStringView(m_text).mid(digitsStart, i - digitsStart).toULongLong(&ok, hex ? 16 : 10);
        if (!ok || value > 0x10FFFF || !isXmlChar(char32_t(value))) {
            ++m_forbiddenReferences;
            m_pos = i + 1;
            return;
        }
        m_out.append(QStringView(m_text).mid(m_pos, i + 1 - m_pos));
        m_pos = i + 1;
    }

    void escapeAmpersand(bool bare = true)
    {
        m_out.append(QLatin1String("&amp;"));
        if (bare)
            ++m_bareAmpersands;
        ++m_pos;
    }

    void appendEscaped(QChar c, bool inAttribute)
    {
        if (c == QLatin1Char('<'))
            m_out.append(QLatin1String("&lt;"));
        else if (c == QLatin1Char('&'))
            m_out.append(QLatin1String("&amp;"));
        else if (inAttribute && c == QLatin1Char('"'))
            m_out.append(QLatin1String("&quot;"));
        else if (inAttribute && c == QLatin1Char('\''))
            m_out.append(QLatin1String("&apos;"));
        else
            m_out.append(c);
    }

    static bool isPredefined(const QString &name)
    {
        return name == QLatin1String("amp") || name == QLatin1String("lt") || name == QLatin1String("gt")
               || name == QLatin1String("quot") || name == QLatin1String("apos");
    }

    static QString codePoints(const QString &text)
    {
        QStringList points;
        for (const uint u : text.toUcs4())
            points << QStringLiteral("U+%1").arg(QString::number(u, 16).toUpper(), 4, QLatin1Char('0'));
        return points.join(QLatin1Char(' '));
    }

    void report(QStringList &repairs) const
    {
        for (auto it = m_resolvedEntities.cbegin(); it != m_resolvedEntities.cend(); ++it)
            repairs << QStringLiteral("undeclared entity &%1; read as %2 %3")
                           .arg(it.key(), codePoints(m_resolvedAs.value(it.key())), times(it.value()));
        for (auto it = m_unknownEntities.cbegin(); it != m_unknownEntities.cend(); ++it)
            repairs << QStringLiteral("unknown entity &%1; kept as text %2").arg(it.key(), times(it.value()));
        if (m_bareAmpersands)
            repairs << QStringLiteral("\"&\" that starts no reference escaped %1").arg(times(m_bareAmpersands));
        if (m_bareLessThan)
            repairs << QStringLiteral("\"<\" that starts no markup escaped %1").arg(times(m_bareLessThan));
        if (m_forbiddenReferences)
            repairs << QStringLiteral("references to characters XML forbids removed %1").arg(times(m_forbiddenReferences));
        if (m_closedElements)
            repairs << QStringLiteral("elements left open closed %1").arg(times(m_closedElements));
        if (m_strayEndTags)
            repairs << QStringLiteral("end tags without a start tag dropped %1").arg(times(m_strayEndTags));
        if (m_unclosedTags)
            repairs << QStringLiteral("tags cut short closed %1").arg(times(m_unclosedTags));
        if (m_misplacedDeclarations)
            repairs << QStringLiteral("XML declaration not at the start of the document dropped");
        if (m_truncatedTags)
            repairs << QStringLiteral("tag cut off at the end of the document dropped");
    }

    const QString &m_text;
    QString m_out;
    int m_pos = 0;
    QSet<QString> m_declared;
    QMap<QString, int> m_resolvedEntities;
    QMap<QString, QString> m_resolvedAs;
    QMap<QString, int> m_unknownEntities;
    int m_bareAmpersands = 0;
    int m_bareLessThan = 0;
    int m_forbiddenReferences = 0;
    const bool m_balance;
    QStringList m_open;
    int m_closedElements = 0;
    int m_strayEndTags = 0;
    int m_unclosedTags = 0;
    int m_truncatedTags = 0;
    int m_misplacedDeclarations = 0;
};

// The text is re-encoded as UTF-8, so its declaration must say so.
QString declaringUtf8(const QString &text)
{
    static const QRegularExpression encoding(
        QStringLiteral("^(\\s*<\\?xml[^>]*?\\sencoding\\s*=\\s*)([\"'])[^\"']*\\2"));
    QString result = text;
    return result.replace(encoding, QStringLiteral("\\1\"UTF-8\""));
}

} // namespace

RepairedText repairCharacters(const QByteArray &bytes, const QByteArray &encodingHint)
{
    RepairedText repaired;
    const QString decoded = decodeLeniently(bytes, encodingHint, repaired.repairs);
    int removed = 0;
    repaired.text = withoutForbiddenCharacters(decoded, &removed);
    if (removed)
        repaired.repairs << QStringLiteral("characters XML forbids removed %1").arg(times(removed));
    return repaired;
}

DocumentRepair repairMarkup(const RepairedText &text, bool balanceElements)
{
    DocumentRepair repair;
    repair.repairs = text.repairs;
    repair.bytes = declaringUtf8(MarkupRepair(text.text, balanceElements).run(repair.repairs)).toUtf8();
    return repair;
}

QByteArray transcodeWithHint(const QByteArray &bytes, const QByteArray &encodingHint)
{
    if (encodingHint.isEmpty() || encodingLabel(bytes).declared)
        return QByteArray();
    const QByteArray name = encodingHint.trimmed().toUpper();
    if (isUtf8Name(name))
        return QByteArray();
    if (name == "WINDOWS-1252" || name == "CP1252")
        return readSingleByte(bytes, name).toUtf8();
    if (!QtCompat::knowsEncoding(name) || QtCompat::isUtf8Encoding(name))
        return QByteArray();
    return QtCompat::decodeText(bytes, name).toUtf8();
}

} // namespace Orvane
