#include "documentrepair_p.h"
#include "qtcompat_p.h"
#include "xmlencoding_p.h"

#include "../codecs/tesselcharsets.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <cstring>

namespace Orvane {

namespace {

// How many distinct examples a line of the repair log names.
constexpr int maxExamples = 3;

QString times(int count)
{
    return count == 1 ? QStringLiteral("(1 time)") : QStringLiteral("(%1 times)").arg(count);
}

// One kind of repair: how often it was made, and the first few distinct cases.
struct Examples
{
    int count = 0;
    QStringList first;
    bool more = false;

    void add(const QString &example)
    {
        ++count;
        if (first.contains(example))
            return;
        if (first.size() < maxExamples)
            first << example;
        else
            more = true;
    }

    bool single() const { return first.size() == 1 && !more; }

    QString list() const { return first.join(QLatin1String(", ")) + (more ? QStringLiteral(", …") : QString()); }
};

bool isLatin1Name(const QByteArray &written)
{
    const QByteArray name = written.toUpper();
    return name == "ISO-8859-1" || name == "LATIN1" || name == "ISO_8859-1" || name == "LATIN-1"
           || name == "US-ASCII" || name == "ASCII" || name == "WINDOWS-1252" || name == "CP1252";
}

bool isWindows1252Name(const QByteArray &written)
{
    const QByteArray name = written.toUpper();
    return name == "WINDOWS-1252" || name == "CP1252";
}

// Windows-1252 at 0x80-0x9F; zero where the code page leaves a byte undefined.
const char16_t windows1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// A single-byte document as UTF-8; bytes Windows-1252 leaves undefined become U+FFFD.
QByteArray readSingleByte(const QByteArray &bytes, const QByteArray &name, int *undefined)
{
    if (!isWindows1252Name(name))
        return QString::fromLatin1(bytes).toUtf8();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        char16_t u = byte >= 0x80 && byte < 0xA0 ? windows1252High[byte - 0x80] : byte;
        if (!u) {
            u = 0xFFFD;
            ++*undefined;
        }
        *out++ = QChar(u);
    }
    return text.toUtf8();
}

// Characters XML forbids anywhere, in UTF-8: most C0 controls, U+FFFE and U+FFFF. The text is
// copied only when it holds one.
int removeForbiddenCharacters(QByteArray &text)
{
    const auto forbiddenAt = [](const unsigned char *p, const unsigned char *end) {
        if (*p < 0x20)
            return *p != '\t' && *p != '\n' && *p != '\r' ? 1 : 0;
        if (*p == 0xEF && end - p >= 3 && p[1] == 0xBF && (p[2] == 0xBE || p[2] == 0xBF))
            return 3;
        return 0;
    };
    const auto *begin = reinterpret_cast<const unsigned char *>(text.constData());
    const auto *end = begin + text.size();
    const unsigned char *p = begin;
    while (p < end && !forbiddenAt(p, end))
        ++p;
    if (p == end)
        return 0;
    int removed = 0;
    const int first = int(p - begin);
    char *data = text.data(); // detaches; the positions stay
    int out = first;
    for (int i = first; i < text.size();) {
        const int length = forbiddenAt(reinterpret_cast<const unsigned char *>(data + i),
                                       reinterpret_cast<const unsigned char *>(data + text.size()));
        if (length) {
            ++removed;
            i += length;
            continue;
        }
        data[out++] = data[i++];
    }
    text.truncate(out);
    return removed;
}

// The text is UTF-8 now, so a declaration that named another encoding must say so.
void declareUtf8(QByteArray &text)
{
    static const QRegularExpression encoding(QStringLiteral("^\\s*<\\?xml[^>]*?\\sencoding\\s*=\\s*([\"'])([^\"']*)\\1"));
    const QString head = QString::fromLatin1(text.left(1024));
    const QRegularExpressionMatch match = encoding.match(head);
    if (match.hasMatch())
        text.replace(match.capturedStart(2), match.capturedLength(2), "UTF-8");
}

// Decodes the bytes in the encoding they are valid in and notes where that was not what they
// said.
QByteArray decodeText(const QByteArray &bytes, const QByteArray &encodingHint, QStringList &repairs)
{
    XmlEncodingLabel label = xmlEncodingLabel(bytes, true);
    if (label.family == XmlEncodingLabel::Unlabelled && !encodingHint.isEmpty()
        && QtCompat::knowsEncoding(encodingHint.trimmed())) {
        const QByteArray hint = encodingHint.trimmed().toUpper();
        if (QtCompat::isUtf8Encoding(hint)) {
            label.family = XmlEncodingLabel::Utf8;
        } else {
            label.family = XmlEncodingLabel::Named;
            label.name = hint;
        }
    }

    LenientDecodingNotes notes;
    QByteArray text;
    if (label.family == XmlEncodingLabel::Named && isLatin1Name(label.name)) {
        const QByteArray body = bytes.mid(label.bomLength);
        // Valid UTF-8 with a byte of 0x80 or more has a multi-byte character: not Latin-1 text.
        const bool beyondAscii = std::any_of(body.cbegin(), body.cend(), [](char c) { return uchar(c) >= 0x80; });
        if (beyondAscii && isValidUtf8(body)) {
            repairs << QStringLiteral("declared as %1 but valid only as UTF-8: read as UTF-8")
                           .arg(QString::fromLatin1(label.name));
            text = body;
        } else {
            const QByteArray upper = label.name.toUpper();
            if (beyondAscii && (upper == "US-ASCII" || upper == "ASCII")) {
                // Bytes past ASCII under an ASCII declaration are most often the Windows code page.
                repairs << QStringLiteral("declared as %1 but holds bytes beyond it: read as Windows-1252")
                               .arg(QString::fromLatin1(label.name));
                label.name = "WINDOWS-1252";
            }
            text = readSingleByte(body, label.name, &notes.replaced);
            if (notes.replaced)
                repairs << QStringLiteral("bytes undefined in Windows-1252 replaced by U+FFFD %1").arg(times(notes.replaced));
        }
    } else if (label.family == XmlEncodingLabel::Named && QtCompat::knowsEncoding(label.name)) {
        bool invalid = false;
        text = decodeNamedEncoding(bytes, label.name, &invalid).toUtf8();
        if (invalid)
            repairs << QStringLiteral("bytes invalid in %1 replaced by U+FFFD").arg(QString::fromLatin1(label.name));
    } else {
        const XmlEncodingLabel::Family family = label.isWide() ? label.family : XmlEncodingLabel::Utf8;
        text = decodeLeniently(bytes, label.bomLength, family, &notes);
        const QString unit = family == XmlEncodingLabel::Utf16LE || family == XmlEncodingLabel::Utf16BE
                                 ? QStringLiteral("UTF-16")
                                 : QStringLiteral("UTF-32");
        if (label.family == XmlEncodingLabel::Named)
            repairs << QStringLiteral("unknown encoding %1 read as UTF-8").arg(QString::fromLatin1(label.name));
        if (notes.asWindows1252)
            repairs << QStringLiteral("invalid UTF-8 bytes read as Windows-1252 %1").arg(times(notes.asWindows1252));
        if (notes.replaced)
            repairs << QStringLiteral("invalid UTF-8 bytes replaced by U+FFFD %1").arg(times(notes.replaced));
        if (notes.invalidUnits)
            repairs << QStringLiteral("invalid %1 units removed %2").arg(unit, times(notes.invalidUnits));
        if (notes.strayTrailingBytes)
            repairs << QStringLiteral("partial %1 unit at the end dropped").arg(unit);
    }
    if (label.family == XmlEncodingLabel::Named || label.isWide())
        declareUtf8(text);
    return text;
}

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Names are told apart in UTF-8: any byte past ASCII belongs to a character XML lets into names
// as far as a repair is concerned; the strict re-read decides the rest.
bool isNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || uchar(c) >= 0x80;
}

bool isNameChar(char c)
{
    return isNameStart(c) || isDecimalDigit(c) || c == '-' || c == '.';
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isPredefined(const QByteArray &name)
{
    return name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos";
}

QString codePoints(const QString &text)
{
    QStringList points;
    for (const uint u : text.toUcs4())
        points << QStringLiteral("U+%1").arg(QString::number(u, 16).toUpper(), 4, QLatin1Char('0'));
    return points.join(QLatin1Char(' '));
}

// The open elements, innermost last, with an index by name (and by name in lower case) so that
// an end tag finds its element without a scan.
class OpenElements
{
public:
    int size() const { return m_names.size(); }
    bool isEmpty() const { return m_names.isEmpty(); }
    const QByteArray &at(int i) const { return m_names.at(i); }
    const QByteArray &top() const { return m_names.last(); }

    void push(const QByteArray &name)
    {
        m_at[name].append(m_names.size());
        m_atFolded[name.toLower()].append(m_names.size());
        m_names.append(name);
    }

    QByteArray pop()
    {
        const QByteArray name = m_names.takeLast();
        removeLast(m_at, name);
        removeLast(m_atFolded, name.toLower());
        return name;
    }

    /// The position of the innermost open element of that name, or -1.
    int lastIndexOf(const QByteArray &name) const { return lastIn(m_at, name); }
    /// The same, with ASCII letters of either case alike.
    int lastIndexOfFolded(const QByteArray &name) const { return lastIn(m_atFolded, name.toLower()); }

private:
    using Index = QHash<QByteArray, QVector<int>>;

    static void removeLast(Index &index, const QByteArray &name)
    {
        auto it = index.find(name);
        it->removeLast();
        if (it->isEmpty())
            index.erase(it);
    }

    static int lastIn(const Index &index, const QByteArray &name)
    {
        const auto it = index.constFind(name);
        return it == index.cend() ? -1 : it->last();
    }

    QVector<QByteArray> m_names;
    Index m_at;
    Index m_atFolded;
};

// Whether the name is that of a feed's document element: RSS 0.9x/2.0 (in any case: it has no
// namespace), Atom, or RDF with any prefix.
bool isFeedRootName(const QByteArray &name)
{
    const int colon = name.lastIndexOf(':');
    const QByteArray local = name.mid(colon + 1);
    return (colon < 0 && (name.toLower() == "rss" || name == "feed")) || local == "RDF" || local == "feed";
}

// The markup-aware pass: copies the document, fixing references and stray "<" in text and
// attribute values, leaving comments, CDATA, processing instructions and the DTD as they are,
// and reading tags as servers write them (values without quotes or without a value, an
// attribute given twice, an end tag in another case). Text before a feed's document element and
// content after it are dropped; a second document there is handed back (nextDocument). With
// balancing on it also puts the element structure right as recovering readers do: an end tag
// closes the elements left open inside it, an end tag nothing opened is dropped, a tag cut short
// is closed, and what is open at the end is closed there. The structure is followed in either
// case, to know whether balancing would change anything.
class MarkupRepair
{
public:
    MarkupRepair(const QByteArray &text, int from, bool balance, const MarkupLimits &limits)
        : m_text(text)
        , m_balance(balance)
        , m_limits(limits)
        , m_pos(from)
    {
        // A document after another is most often short: the rest of the text is no guide.
        if (from == 0)
            m_out.reserve(text.size() + text.size() / 16);
    }

    DocumentRepair run()
    {
        const int n = m_text.size();
        while (m_pos < n && !m_refused) {
            const char c = m_text.at(m_pos);
            if (m_phase != Element && !isSpace(c) && outsideDocumentElement())
                continue;
            if (c == '<')
                markup();
            else if (c == '&')
                reference(false);
            else
                copyText();
        }
        DocumentRepair repair;
        if (m_refused) {
            repair.refused = true;
            return repair;
        }
        if (!m_open.isEmpty())
            m_structureBroken = true;
        closeOpenElements(m_open.size());
        report(repair.repairs);
        repair.structureBroken = m_structureBroken;
        repair.bytes = std::move(m_out);
        repair.nextDocumentAt = m_nextDocument;
        return repair;
    }

private:
    enum Phase { Prolog, Element, Epilog };

    bool at(const char *literal) const
    {
        return std::strncmp(m_text.constData() + m_pos, literal, std::strlen(literal)) == 0;
    }

    bool atDeclaration(int i) const
    {
        return std::strncmp(m_text.constData() + i, "<?xml", 5) == 0 && i + 5 < m_text.size() && isSpace(m_text.at(i + 5));
    }

    // The name of the start tag at i, or null.
    QByteArray startTagNameAt(int i) const
    {
        const int n = m_text.size();
        if (i + 1 >= n || m_text.at(i) != '<' || !isNameStart(m_text.at(i + 1)))
            return QByteArray();
        int end = i + 1;
        while (end < n && isNameChar(m_text.at(end)))
            ++end;
        return m_text.mid(i + 1, end - i - 1);
    }

    // Text up to the next markup or reference, in one piece.
    void copyText()
    {
        const int n = m_text.size();
        const char *data = m_text.constData();
        int end = m_pos;
        while (end < n && data[end] != '<' && data[end] != '&')
            ++end;
        m_out.append(data + m_pos, end - m_pos);
        m_pos = end;
    }

    // Copies up to and including the terminator, or the rest of the text without one.
    void copyThrough(const char *terminator, int from)
    {
        const int end = m_text.indexOf(terminator, from);
        const int stop = end < 0 ? m_text.size() : end + int(std::strlen(terminator));
        m_out.append(m_text.constData() + m_pos, stop - m_pos);
        m_pos = stop;
    }

    // Before and after the document element only white space, comments, processing
    // instructions, the declaration and the document type may stand. Drops what else stands
    // there, where that is safe, and says whether it did; false leaves the text to the main loop.
    bool outsideDocumentElement()
    {
        if (at("<!--") || (at("<?") && !atDeclaration(m_pos)) || (m_phase == Prolog && (at("<!DOCTYPE") || atDeclaration(m_pos))))
            return false;
        if (m_phase == Prolog) {
            const QByteArray name = startTagNameAt(m_pos);
            // A feed's root, or a page's: a web page is never made into a feed.
            if (isFeedRootName(name) || name.toLower() == "html")
                return false;
            const int feed = nextFeedStart(m_pos);
            // Markup before a feed is dropped only when it holds no element the feed could be in.
            if (feed >= 0 && !closesWhatItOpens(m_pos, feed))
                return false;
            return dropUntil(feed, &m_textBeforeDocument);
        }
        int next = nextDocumentStart(m_pos);
        if (next >= 0 && atDeclaration(next)) {
            // Its text is UTF-8 by now, whatever its declaration says.
            const int end = m_text.indexOf("?>", next);
            next = end < 0 ? -1 : end + 2;
        }
        m_nextDocument = next;
        dropUntil(m_text.size(), &m_contentAfterDocument);
        return true;
    }

    // Whether every element a stretch of markup opens it closes too, as a server's warning in
    // HTML does ("<b>Warning</b>: ... <br />").
    bool closesWhatItOpens(int from, int to) const
    {
        int depth = 0;
        for (int i = m_text.indexOf('<', from); i >= 0 && i < to; i = m_text.indexOf('<', i + 1)) {
            if (i + 1 < to && m_text.at(i + 1) == '/') {
                --depth;
            } else if (!startTagNameAt(i).isNull()) {
                const int close = m_text.indexOf('>', i);
                if (close < 0 || close >= to || m_text.at(close - 1) != '/')
                    ++depth;
            }
        }
        return depth <= 0;
    }

    bool dropUntil(int end, int *count)
    {
        if (end < 0)
            return false;
        m_pos = end;
        ++*count;
        return true;
    }

    // Where the next XML declaration or feed root starts, at most once per document: the text
    // before a feed is searched once.
    int nextFeedStart(int from)
    {
        if (m_searchedForFeed)
            return -1;
        m_searchedForFeed = true;
        for (int i = m_text.indexOf('<', from + 1); i >= 0; i = m_text.indexOf('<', i + 1)) {
            if (atDeclaration(i) || isFeedRootName(startTagNameAt(i)))
                return i;
        }
        return -1;
    }

    // Where a second document of the same kind begins after the first: its declaration or its
    // document element.
    int nextDocumentStart(int from) const
    {
        for (int i = from >= 0 && m_text.at(from) == '<' ? from : m_text.indexOf('<', from); i >= 0; i = m_text.indexOf('<', i + 1)) {
            if (atDeclaration(i) || startTagNameAt(i) == m_rootName)
                return i;
        }
        return -1;
    }

    void markup()
    {
        if (at("<!--"))
            return copyThrough("-->", m_pos + 4);
        if (at("<![CDATA["))
            return cdata();
        if (atDeclaration(m_pos)) {
            if (!onlySpaceBefore())
                return misplacedDeclaration();
            if (!m_out.isEmpty()) {
                m_out.clear();
                ++m_spaceBeforeDeclaration;
            }
            m_spaceChecked = 0;
            return copyThrough("?>", m_pos + 2);
        }
        if (at("<?"))
            return copyThrough("?>", m_pos + 2);
        if (at("<!DOCTYPE"))
            return doctype();
        const int n = m_text.size();
        const int next = m_pos + 1;
        const bool endTag = next < n && m_text.at(next) == '/';
        const int nameStart = endTag ? next + 1 : next;
        if (nameStart < n && isNameStart(m_text.at(nameStart)))
            return endTag ? endTagMarkup() : startTag();
        m_out.append("&lt;");
        ++m_bareLessThan;
        ++m_pos;
    }

    // Whether all output so far is white space; once it is not, it never is again.
    bool onlySpaceBefore()
    {
        while (m_spaceChecked < m_out.size()) {
            if (!isSpace(m_out.at(m_spaceChecked)))
                return false;
            ++m_spaceChecked;
        }
        return true;
    }

    // An XML declaration after a comment or other markup; the text is UTF-8, so what it declared
    // has served its purpose.
    void misplacedDeclaration()
    {
        const int end = m_text.indexOf("?>", m_pos + 5);
        m_pos = end < 0 ? m_text.size() : end + 2;
        ++m_misplacedDeclarations;
    }

    // A CDATA section; one left open ends where its element does, or with the document.
    void cdata()
    {
        const int end = m_noCdataEnd ? -1 : m_text.indexOf("]]>", m_pos + 9);
        if (end >= 0)
            return copyThrough("]]>", m_pos + 9);
        // None after this one either.
        m_noCdataEnd = true;
        int stop = m_open.isEmpty() ? -1 : m_text.indexOf("</" + m_open.top(), m_pos + 9);
        if (stop < 0)
            stop = m_text.size();
        m_out.append(m_text.constData() + m_pos, stop - m_pos);
        m_out.append("]]>");
        m_pos = stop;
        ++m_unclosedCdata;
    }

    // Whether there was any.
    bool skipSpace()
    {
        const int start = m_pos;
        while (m_pos < m_text.size() && isSpace(m_text.at(m_pos)))
            ++m_pos;
        return m_pos > start;
    }

    QByteArray readName()
    {
        const int start = m_pos;
        while (m_pos < m_text.size() && isNameChar(m_text.at(m_pos)))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    // A start tag, its attributes written as XML has them: quoted, with a value, once each.
    // Their values get the reference repairs.
    void startTag()
    {
        const int n = m_text.size();
        const int outStart = m_out.size();
        ++m_pos;
        const QByteArray name = readName();
        m_out.append('<');
        m_out.append(name);
        m_attributeNames.clear();
        bool closed = false;
        bool empty = false;
        while (m_pos < n) {
            const bool separated = skipSpace();
            if (m_pos >= n)
                break;
            const char c = m_text.at(m_pos);
            if (c == '>' || (c == '/' && m_pos + 1 < n && m_text.at(m_pos + 1) == '>')) {
                empty = c == '/';
                m_pos += empty ? 2 : 1;
                closed = true;
                break;
            }
            if (c == '<')
                break;
            if (!isNameStart(c)) {
                // A stray quote, slash or equals sign between attributes.
                ++m_pos;
                ++m_strayTagCharacters;
                continue;
            }
            if (!separated)
                ++m_attributesRunTogether;
            if (!attribute())
                return;
        }
        if (!closed) {
            m_structureBroken = true;
            if (m_pos >= n) {
                // Cut off inside the tag: what there is of it cannot be read.
                if (m_balance)
                    m_out.truncate(outStart);
                ++m_truncatedTags;
                return;
            }
            ++m_unclosedTags;
            if (!m_balance)
                return;
        }
        m_out.append(empty ? "/>" : ">");
        if (empty) {
            if (m_phase == Prolog)
                enterEpilog(name);
            return;
        }
        if (m_open.size() >= m_limits.maxDepth) {
            m_refused = true;
            return;
        }
        if (m_phase == Prolog) {
            m_phase = Element;
            m_rootName = name;
        }
        m_open.push(name);
    }

    void enterEpilog(const QByteArray &rootName)
    {
        m_phase = Epilog;
        m_rootName = rootName;
    }

    // One attribute; false when the tag has more than the limits allow.
    bool attribute()
    {
        const int n = m_text.size();
        const int outStart = m_out.size();
        const QByteArray name = readName();
        const bool duplicate = m_attributeNames.contains(name);
        m_attributeNames.insert(name);
        if (m_attributeNames.size() > m_limits.maxAttributes) {
            m_refused = true;
            return false;
        }
        m_out.append(' ');
        m_out.append(name);
        const int afterName = m_pos;
        skipSpace();
        if (m_pos >= n || m_text.at(m_pos) != '=') {
            m_pos = afterName;
            m_out.append("=\"\"");
            ++m_valuelessAttributes;
        } else {
            ++m_pos;
            skipSpace();
            m_out.append('=');
            if (m_pos < n && (m_text.at(m_pos) == '"' || m_text.at(m_pos) == '\''))
                quotedValue();
            else
                unquotedValue();
        }
        if (duplicate) {
            m_out.truncate(outStart);
            ++m_duplicateAttributes;
        }
        return true;
    }

    void quotedValue()
    {
        const int n = m_text.size();
        const char quote = m_text.at(m_pos++);
        m_out.append(quote);
        while (m_pos < n) {
            const char c = m_text.at(m_pos);
            if (c == quote)
                break;
            if (c == '&') {
                reference(true);
            } else if (c == '<') {
                m_out.append("&lt;");
                ++m_bareLessThan;
                ++m_pos;
            } else {
                m_out.append(c);
                ++m_pos;
            }
        }
        if (m_pos < n)
            ++m_pos;
        m_out.append(quote);
    }

    // As HTML reads it: up to white space or ">"; a "/" belongs to the value.
    void unquotedValue()
    {
        const int n = m_text.size();
        m_out.append('"');
        while (m_pos < n) {
            const char c = m_text.at(m_pos);
            if (isSpace(c) || c == '>')
                break;
            if (c == '&') {
                reference(true);
                continue;
            }
            if (c == '"')
                m_out.append("&quot;");
            else if (c == '<')
                m_out.append("&lt;");
            else
                m_out.append(c);
            ++m_pos;
        }
        m_out.append('"');
        ++m_unquotedValues;
    }

    // An end tag; one in another case than its element's closes that element.
    void endTagMarkup()
    {
        const int n = m_text.size();
        const int outStart = m_out.size();
        m_pos += 2;
        QByteArray name = readName();
        skipSpace();
        while (m_pos < n && m_text.at(m_pos) != '>' && m_text.at(m_pos) != '<') {
            ++m_pos;
            ++m_strayTagCharacters;
        }
        const bool closed = m_pos < n && m_text.at(m_pos) == '>';
        if (closed) {
            ++m_pos;
        } else {
            // Completed in either pass: what it closes is plain.
            m_structureBroken = true;
            ++m_unclosedEndTags;
        }
        int open = m_open.lastIndexOf(name);
        if (open < 0 && (open = m_open.lastIndexOfFolded(name)) >= 0) {
            name = m_open.at(open);
            ++m_endTagsInOtherCase;
        }
        m_out.append("</");
        m_out.append(name);
        m_out.append('>');
        if (open < 0) {
            m_structureBroken = true;
            if (m_balance)
                m_out.truncate(outStart);
            ++m_strayEndTags;
            return;
        }
        const int inside = m_open.size() - open - 1;
        if (inside > 0) {
            m_structureBroken = true;
            const QByteArray endTag = m_out.mid(outStart);
            m_out.truncate(outStart);
            closeOpenElements(inside);
            m_out.append(endTag);
        }
        m_open.pop();
        if (m_open.isEmpty() && m_phase == Element)
            m_phase = Epilog;
    }

    void closeOpenElements(int count)
    {
        for (int i = 0; i < count; ++i) {
            const QByteArray name = m_open.pop();
            if (!m_balance)
                continue;
            m_out.append("</");
            m_out.append(name);
            m_out.append('>');
            ++m_closedElements;
        }
    }

    // The document type declaration, copied as written; the entities its internal subset
    // declares stay references.
    void doctype()
    {
        const int n = m_text.size();
        int i = m_pos + 9;
        int brackets = 0;
        char quote = 0;
        for (; i < n; ++i) {
            const char c = m_text.at(i);
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                ++i;
                break;
            } else if (c == '<' && brackets > 0 && std::strncmp(m_text.constData() + i, "<!--", 4) == 0) {
                const int end = m_text.indexOf("-->", i + 4);
                i = end < 0 ? n : end + 2;
            } else if (c == '<' && brackets > 0 && std::strncmp(m_text.constData() + i, "<!ENTITY", 8) == 0) {
                declaredEntity(i + 8, n);
            }
        }
        m_out.append(m_text.constData() + m_pos, i - m_pos);
        m_pos = i;
    }

    void declaredEntity(int i, int n)
    {
        while (i < n && isSpace(m_text.at(i)))
            ++i;
        const int nameStart = i;
        while (i < n && !isSpace(m_text.at(i)) && m_text.at(i) != '%' && m_text.at(i) != '>')
            ++i;
        // The reader refuses more declarations than this anyway.
        if (i > nameStart && m_declared.size() <= m_limits.maxEntities)
            m_declared.insert(m_text.mid(nameStart, i - nameStart));
    }

    void reference(bool inAttribute)
    {
        const int n = m_text.size();
        int i = m_pos + 1;
        if (i < n && m_text.at(i) == '#')
            return characterReference();
        const int nameStart = i;
        while (i < n && i - nameStart < 64 && isNameChar(m_text.at(i)))
            ++i;
        if (i == nameStart || i >= n || m_text.at(i) != ';' || !isNameStart(m_text.at(nameStart))) {
            escapeAmpersand();
            return;
        }
        const QByteArray name = m_text.mid(nameStart, i - nameStart);
        if (isPredefined(name) || m_declared.contains(name)) {
            m_out.append(m_text.constData() + m_pos, i + 1 - m_pos);
            m_pos = i + 1;
            return;
        }
        const QString resolved = resolvedEntity(name);
        const QString reference = QLatin1Char('&') + QString::fromUtf8(name) + QLatin1Char(';');
        if (resolved.isNull()) {
            m_unknownEntities.add(reference);
            escapeAmpersand(false);
            return;
        }
        appendEscaped(resolved, inAttribute);
        m_resolvedEntities.add(reference + QStringLiteral(" as ") + codePoints(resolved));
        m_pos = i + 1;
    }

    // What an HTML named reference stands for; null for a name HTML does not know. Known names
    // are kept, and there are only so many of them.
    QString resolvedEntity(const QByteArray &name)
    {
        const auto known = m_resolved.constFind(name);
        if (known != m_resolved.cend())
            return known.value();
        const QString reference = QLatin1Char('&') + QString::fromUtf8(name) + QLatin1Char(';');
        const QString resolved = TesselCharsets::resolveEntities(reference);
        if (resolved == reference)
            return QString();
        m_resolved.insert(name, resolved);
        return resolved;
    }

    void characterReference()
    {
        const int n = m_text.size();
        int i = m_pos + 2;
        const bool hex = i < n && m_text.at(i) == 'x';
        if (hex)
            ++i;
        const int digitsStart = i;
        while (i < n && i - digitsStart < 10 && (hex ? isHexDigit(m_text.at(i)) : isDecimalDigit(m_text.at(i))))
            ++i;
        if (i == digitsStart || i >= n || m_text.at(i) != ';') {
            escapeAmpersand();
            return;
        }
        bool ok = false;
        const qulonglong value = m_text.mid(digitsStart, i - digitsStart).toULongLong(&ok, hex ? 16 : 10);
        if (!ok || value > 0x10FFFF || !isXmlChar(char32_t(value))) {
            ++m_forbiddenReferences;
            m_pos = i + 1;
            return;
        }
        m_out.append(m_text.constData() + m_pos, i + 1 - m_pos);
        m_pos = i + 1;
    }

    void escapeAmpersand(bool bare = true)
    {
        m_out.append("&amp;");
        if (bare)
            ++m_bareAmpersands;
        ++m_pos;
    }

    void appendEscaped(const QString &text, bool inAttribute)
    {
        for (const QChar c : text) {
            if (c == QLatin1Char('<'))
                m_out.append("&lt;");
            else if (c == QLatin1Char('&'))
                m_out.append("&amp;");
            else if (inAttribute && c == QLatin1Char('"'))
                m_out.append("&quot;");
            else if (inAttribute && c == QLatin1Char('\''))
                m_out.append("&apos;");
            else
                m_out.append(QString(c).toUtf8());
        }
    }

    void report(QStringList &repairs) const
    {
        if (m_resolvedEntities.single())
            repairs << QStringLiteral("undeclared entity %1 %2")
                           .arg(QString(m_resolvedEntities.first.first()).replace(QLatin1String(" as "), QLatin1String(" read as ")),
                                times(m_resolvedEntities.count));
        else if (m_resolvedEntities.count)
            repairs << QStringLiteral("undeclared entities read as their characters %1: %2")
                           .arg(times(m_resolvedEntities.count), m_resolvedEntities.list());
        if (m_unknownEntities.single())
            repairs << QStringLiteral("unknown entity %1 kept as text %2").arg(m_unknownEntities.first.first(), times(m_unknownEntities.count));
        else if (m_unknownEntities.count)
            repairs << QStringLiteral("unknown entities kept as text %1: %2").arg(times(m_unknownEntities.count), m_unknownEntities.list());
        if (m_bareAmpersands)
            repairs << QStringLiteral("\"&\" that starts no reference escaped %1").arg(times(m_bareAmpersands));
        if (m_bareLessThan)
            repairs << QStringLiteral("\"<\" that starts no markup escaped %1").arg(times(m_bareLessThan));
        if (m_forbiddenReferences)
            repairs << QStringLiteral("references to characters XML forbids removed %1").arg(times(m_forbiddenReferences));
        if (m_closedElements)
            repairs << QStringLiteral("elements left open closed %1").arg(times(m_closedElements));
        if (m_balance && m_strayEndTags)
            repairs << QStringLiteral("end tags without a start tag dropped %1").arg(times(m_strayEndTags));
        if (m_balance && m_unclosedTags)
            repairs << QStringLiteral("tags cut short closed %1").arg(times(m_unclosedTags));
        if (m_spaceBeforeDeclaration)
            repairs << QStringLiteral("white space before the XML declaration dropped");
        if (m_textBeforeDocument)
            repairs << QStringLiteral("text before the document dropped");
        if (m_contentAfterDocument)
            repairs << QStringLiteral("content after the document element dropped");
        if (m_unquotedValues)
            repairs << QStringLiteral("attribute values without quotes quoted %1").arg(times(m_unquotedValues));
        if (m_valuelessAttributes)
            repairs << QStringLiteral("attributes without a value given an empty one %1").arg(times(m_valuelessAttributes));
        if (m_duplicateAttributes)
            repairs << QStringLiteral("attributes given twice dropped, the first kept %1").arg(times(m_duplicateAttributes));
        if (m_strayTagCharacters)
            repairs << QStringLiteral("stray characters in tags dropped %1").arg(times(m_strayTagCharacters));
        if (m_endTagsInOtherCase)
            repairs << QStringLiteral("end tags in another case than their element's matched %1").arg(times(m_endTagsInOtherCase));
        if (m_unclosedEndTags)
            repairs << QStringLiteral("end tags cut short completed %1").arg(times(m_unclosedEndTags));
        if (m_attributesRunTogether)
            repairs << QStringLiteral("attributes without white space before them separated %1").arg(times(m_attributesRunTogether));
        if (m_unclosedCdata)
            repairs << QStringLiteral("CDATA section left open closed");
        if (m_misplacedDeclarations)
            repairs << QStringLiteral("XML declaration not at the start of the document dropped");
        if (m_balance && m_truncatedTags)
            repairs << QStringLiteral("tag cut off at the end of the document dropped");
    }

    const QByteArray &m_text;
    const bool m_balance;
    const MarkupLimits m_limits;
    QByteArray m_out;
    int m_pos;
    int m_spaceChecked = 0;
    Phase m_phase = Prolog;
    QByteArray m_rootName;
    bool m_searchedForFeed = false;
    bool m_noCdataEnd = false;
    int m_nextDocument = -1;
    QSet<QByteArray> m_attributeNames;
    int m_spaceBeforeDeclaration = 0;
    int m_textBeforeDocument = 0;
    int m_contentAfterDocument = 0;
    int m_unquotedValues = 0;
    int m_valuelessAttributes = 0;
    int m_duplicateAttributes = 0;
    int m_strayTagCharacters = 0;
    int m_endTagsInOtherCase = 0;
    int m_unclosedCdata = 0;
    int m_unclosedEndTags = 0;
    int m_attributesRunTogether = 0;
    bool m_refused = false;
    bool m_structureBroken = false;
    QSet<QByteArray> m_declared;
    QHash<QByteArray, QString> m_resolved;
    Examples m_resolvedEntities;
    Examples m_unknownEntities;
    int m_bareAmpersands = 0;
    int m_bareLessThan = 0;
    int m_forbiddenReferences = 0;
    OpenElements m_open;
    int m_closedElements = 0;
    int m_strayEndTags = 0;
    int m_unclosedTags = 0;
    int m_truncatedTags = 0;
    int m_misplacedDeclarations = 0;
};

} // namespace

RepairedText repairCharacters(const QByteArray &bytes, const QByteArray &encodingHint)
{
    RepairedText repaired;
    repaired.text = decodeText(bytes, encodingHint, repaired.repairs);
    if (const int removed = removeForbiddenCharacters(repaired.text))
        repaired.repairs << QStringLiteral("characters XML forbids removed %1").arg(times(removed));
    return repaired;
}

DocumentRepair repairMarkup(const RepairedText &text, bool balanceElements, const MarkupLimits &limits, int from)
{
    DocumentRepair repair = MarkupRepair(text.text, from, balanceElements, limits).run();
    repair.repairs = text.repairs + repair.repairs;
    return repair;
}

QByteArray transcodeWithHint(const QByteArray &bytes, const QByteArray &encodingHint)
{
    if (encodingHint.isEmpty() || xmlEncodingLabel(bytes).family != XmlEncodingLabel::Unlabelled)
        return QByteArray();
    const QByteArray name = encodingHint.trimmed().toUpper();
    if (!QtCompat::knowsEncoding(name) || QtCompat::isUtf8Encoding(name))
        return QByteArray();
    int undefined = 0;
    if (isWindows1252Name(name))
        return readSingleByte(bytes, name, &undefined);
    return QtCompat::decodeText(bytes, name).toUtf8();
}

} // namespace Orvane
