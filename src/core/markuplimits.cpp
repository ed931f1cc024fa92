#include "markuplimits_p.h"

#include <climits>
#include <cstring>
#include <vector>

namespace Orvane {

namespace {

// Reads the document as a sequence of code units of 1, 2 or 4 bytes, so that the markup
// characters, which are ASCII in every encoding XML allows, can be compared directly.
class UnitReader
{
public:
    explicit UnitReader(const QByteArray &bytes)
        : m_data(reinterpret_cast<const unsigned char *>(bytes.constData()))
        , m_size(bytes.size())
    {
        detectEncoding();
    }

    bool atEnd() const { return m_pos + m_width > m_size; }

    char32_t next()
    {
        const char32_t unit = peek();
        m_pos += m_width;
        return unit;
    }

    // Moves to the next "<" (or the end) without reading the units in between one by one
    // where the encoding allows it.
    void skipToMarkup()
    {
        if (m_width == 1) {
            const void *found = std::memchr(m_data + m_pos, '<', size_t(m_size - m_pos));
            m_pos = found ? static_cast<const unsigned char *>(found) - m_data : m_size;
            return;
        }
        while (!atEnd() && peek() != '<')
            m_pos += m_width;
    }

    qsizetype position() const { return m_pos; }

    char32_t peek(int ahead = 0) const
    {
        const qsizetype at = m_pos + qsizetype(ahead) * m_width;
        if (at + m_width > m_size)
            return 0;
        return unitAt(at);
    }

    // Whether the ASCII text follows at the current position.
    bool lookingAt(const char *text) const
    {
        for (int i = 0; text[i]; ++i) {
            if (peek(i) != char32_t(static_cast<unsigned char>(text[i])))
                return false;
        }
        return true;
    }

    // Moves past the next occurrence of the ASCII terminator, or to the end.
    void skipPast(const char *terminator)
    {
        const size_t length = std::strlen(terminator);
        if (m_width == 1) {
            while (m_pos < m_size) {
                const void *found = std::memchr(m_data + m_pos, terminator[0], size_t(m_size - m_pos));
                if (!found)
                    break;
                m_pos = static_cast<const unsigned char *>(found) - m_data;
                if (lookingAt(terminator)) {
                    m_pos += qsizetype(length);
                    return;
                }
                ++m_pos;
            }
            m_pos = m_size;
            return;
        }
        while (!atEnd()) {
            if (lookingAt(terminator)) {
                for (size_t i = 0; i < length; ++i)
                    next();
                return;
            }
            next();
        }
    }

    // The 1-based line of a position: one more than the line feeds before it. Counted only
    // when a result needs it, so the scan itself does not look at every unit.
    int lineAt(qsizetype position) const
    {
        int line = 1;
        if (m_width == 1) {
            const unsigned char *p = m_data;
            const unsigned char *const end = m_data + position;
            while ((p = static_cast<const unsigned char *>(std::memchr(p, '\n', size_t(end - p))))) {
                ++line;
                ++p;
            }
            return line;
        }
        for (qsizetype at = 0; at + m_width <= position; at += m_width) {
            if (unitAt(at) == '\n')
                ++line;
        }
        return line;
    }

private:
    char32_t unitAt(qsizetype at) const
    {
        const unsigned char *p = m_data + at;
        switch (m_width) {
        case 1:
            return p[0];
        case 2:
            return m_bigEndian ? char32_t(p[0] << 8 | p[1]) : char32_t(p[1] << 8 | p[0]);
        default:
            return m_bigEndian ? char32_t(p[0]) << 24 | char32_t(p[1]) << 16 | char32_t(p[2]) << 8 | p[3]
                               : char32_t(p[3]) << 24 | char32_t(p[2]) << 16 | char32_t(p[1]) << 8 | p[0];
        }
    }

    void detectEncoding()
    {
        // Byte-order marks first, then the "<?" or "<" that a document without one starts with.
        const auto starts = [this](std::initializer_list<unsigned char> prefix) {
            if (m_size < qsizetype(prefix.size()))
                return false;
            return std::memcmp(m_data, prefix.begin(), prefix.size()) == 0;
        };
        if (starts({0x00, 0x00, 0xFE, 0xFF}) || starts({0x00, 0x00, 0x00, 0x3C})) {
            m_width = 4;
            m_bigEndian = true;
        } else if (starts({0xFF, 0xFE, 0x00, 0x00}) || starts({0x3C, 0x00, 0x00, 0x00})) {
            m_width = 4;
        } else if (starts({0xFE, 0xFF}) || starts({0x00, 0x3C})) {
            m_width = 2;
            m_bigEndian = true;
        } else if (starts({0xFF, 0xFE}) || starts({0x3C, 0x00})) {
            m_width = 2;
        }
    }

    const unsigned char *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    int m_width = 1;
    bool m_bigEndian = false;
};

bool isSpace(char32_t unit)
{
    return unit == ' ' || unit == '\t' || unit == '\n' || unit == '\r';
}

// Skips a tag's attributes up to its closing ">", honouring quotes, counts its namespace
// declarations into declarations and its attributes (by their "=") into attributes. Returns
// whether the tag closed itself with "/>".
bool skipTag(UnitReader &reader, int &declarations, int &attributes)
{
    char32_t quote = 0;
    char32_t previous = 0;
    while (!reader.atEnd()) {
        const char32_t unit = reader.next();
        if (quote) {
            if (unit == quote)
                quote = 0;
        } else if (unit == '"' || unit == '\'') {
            quote = unit;
        } else if (unit == '>') {
            return previous == '/';
        } else if (unit == '=') {
            ++attributes;
        } else if (isSpace(unit) && reader.lookingAt("xmlns")) {
            const char32_t after = reader.peek(5);
            if (after == '=' || after == ':' || isSpace(after))
                ++declarations;
        }
        previous = unit;
    }
    return false;
}

// Skips a document type declaration, including an internal subset in brackets. Returns the
// number of entity declarations in the subset.
int skipDoctype(UnitReader &reader)
{
    char32_t quote = 0;
    int brackets = 0;
    int entities = 0;
    while (!reader.atEnd()) {
        if (!quote && brackets > 0 && reader.lookingAt("<!--")) {
            reader.skipPast("-->");
            continue;
        }
        if (!quote && brackets > 0 && reader.lookingAt("<!ENTITY"))
            ++entities;
        const char32_t unit = reader.next();
        if (quote) {
            if (unit == quote)
                quote = 0;
        } else if (unit == '"' || unit == '\'') {
            quote = unit;
        } else if (unit == '[') {
            ++brackets;
        } else if (unit == ']') {
            --brackets;
        } else if (unit == '>' && brackets <= 0) {
            return entities;
        }
    }
    return entities;
}

} // namespace

MarkupLimitBreach findMarkupLimitBreach(const QByteArray &bytes, int maxDepth, int maxDeclarations,
                                        int maxAttributes, int maxEntities)
{
    UnitReader reader(bytes);
    // The declarations in scope inside each open element; the depth is its size.
    std::vector<int> inScope;
    while (true) {
        reader.skipToMarkup();
        if (reader.atEnd())
            break;
        const qsizetype tagStart = reader.position();
        reader.next();
        if (reader.lookingAt("!--")) {
            reader.skipPast("-->");
        } else if (reader.lookingAt("![CDATA[")) {
            reader.skipPast("]]>");
        } else if (reader.lookingAt("!")) {
            if (skipDoctype(reader) > maxEntities)
                return {MarkupLimitBreach::EntityDeclarations, reader.lineAt(tagStart)};
        } else if (reader.lookingAt("?")) {
            reader.skipPast("?>");
        } else if (reader.lookingAt("/")) {
            reader.skipPast(">");
            if (!inScope.empty())
                inScope.pop_back();
        } else {
            int declarations = inScope.empty() ? 0 : inScope.back();
            int attributes = 0;
            const bool empty = skipTag(reader, declarations, attributes);
            if (attributes > maxAttributes)
                return {MarkupLimitBreach::Attributes, reader.lineAt(tagStart)};
            if (declarations > maxDeclarations)
                return {MarkupLimitBreach::NamespaceDeclarations, reader.lineAt(tagStart)};
            if (!empty) {
                if (int(inScope.size()) >= maxDepth)
                    return {MarkupLimitBreach::Depth, reader.lineAt(tagStart)};
                inScope.push_back(declarations);
            }
        }
    }
    return {};
}

int lineExceedingDepth(const QByteArray &bytes, int maxDepth)
{
    const MarkupLimitBreach breach = findMarkupLimitBreach(bytes, maxDepth, INT_MAX, INT_MAX, INT_MAX);
    return breach.kind == MarkupLimitBreach::Depth ? breach.line : 0;
}

} // namespace Orvane
