/*
 * Reads start tags and their attributes out of HTML text that need not be well-formed. Each call
 * of next() goes on from the shared position m_pos, passes over comments, end tags and the like,
 * and lets readTag() fill the caller's tag. For elements whose content is plain text,
 * skipRawText() then moves the position to their end tag, so that markup quoted in a script is not
 * reported.
 */
#include "htmltags_p.h"

#include <Orvane/texttools.h>

#include <QSet>

namespace Orvane {

// QChar::isSpace() is no substitute: it also accepts the vertical tab and the no-break space,
// which belong to names and values here.
bool isHtmlSpace(QChar c)
{
    const ushort u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\f' || u == '\r';
}

namespace {

bool isAsciiLetter(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

} // namespace

bool HtmlTagScanner::next(HtmlTag *tag)
{
    while (m_pos < m_text.size()) {
        const int open = m_text.indexOf(QLatin1Char('<'), m_pos);
        if (open < 0 || open + 1 >= m_text.size())
            break;
        // Stepping over the "<" first guarantees progress: in "a < b" no branch below applies, and
        // the search resumes behind it.
        m_pos = open + 1;
        const QChar first = m_text.at(m_pos);
        if (first == QLatin1Char('!') && m_pos + 2 < m_text.size() && m_text.at(m_pos + 1) == QLatin1Char('-')
            && m_text.at(m_pos + 2) == QLatin1Char('-')) {
            skipPast(QLatin1String("-->"), m_pos + 3);
        } else if (first == QLatin1Char('!') || first == QLatin1Char('?') || first == QLatin1Char('/')) {
            // Declarations, processing instructions and end tags: to the next ">".
            skipPast(QLatin1String(">"), m_pos);
        } else if (isAsciiLetter(first)) {
            bool selfClosing = false;
            if (readTag(tag, &selfClosing)) {
                if (!selfClosing)
                    skipRawText(tag->name);
                return true;
            }
        }
    }
    m_pos = m_text.size();
    return false;
}

void HtmlTagScanner::skipPast(QLatin1String end, int from)
{
    const int found = m_text.indexOf(end, from);
    // Without a terminator the rest of the page is swallowed, so an unclosed comment ends the
    // scan.
    m_pos = found < 0 ? m_text.size() : found + end.size();
}

// Markup inside these elements is text.
void HtmlTagScanner::skipRawText(const QString &name)
{
    static const QSet<QString> rawText = {QStringLiteral("script"), QStringLiteral("style"),
                                          QStringLiteral("textarea"), QStringLiteral("title")};
    if (!rawText.contains(name))
        return;
    const QString end = QLatin1String("</") + name;
    const int found = m_text.indexOf(end, m_pos, Qt::CaseInsensitive);
    // Stops in front of the end tag, which next() then skips like any other.
    m_pos = found < 0 ? m_text.size() : found;
}

// Expects m_pos on the first letter of the name. On success m_pos is just past the ">"; on failure
// it is at the end of the text and the tag may be half filled.
bool HtmlTagScanner::readTag(HtmlTag *tag, bool *selfClosing)
{
    int i = m_pos;
    while (i < m_text.size() && !isHtmlSpace(m_text.at(i)) && m_text.at(i) != QLatin1Char('/')
           && m_text.at(i) != QLatin1Char('>'))
        ++i;
    tag->name = m_text.mid(m_pos, i - m_pos).toLower();
    tag->attributes.clear();
    // Each turn reads one attribute and resets the flag, so only a slash with nothing but white
    // space or slashes between it and the ">" marks the tag as self-closing.
    for (;;) {
        *selfClosing = false;
        while (i < m_text.size() && (isHtmlSpace(m_text.at(i)) || m_text.at(i) == QLatin1Char('/'))) {
            if (m_text.at(i) == QLatin1Char('/'))
                *selfClosing = true;
            ++i;
        }
        if (i >= m_text.size()) {
            m_pos = i;
            return false; // a tag cut off by the end of the page counts for nothing
        }
        if (m_text.at(i) == QLatin1Char('>')) {
            m_pos = i + 1;
            return true;
        }
        const int nameStart = i;
        // The first character may be "=", as browsers take it into the name.
        ++i;
        while (i < m_text.size() && !isHtmlSpace(m_text.at(i)) && m_text.at(i) != QLatin1Char('/')
               && m_text.at(i) != QLatin1Char('>') && m_text.at(i) != QLatin1Char('='))
            ++i;
        const QString name = m_text.mid(nameStart, i - nameStart).toLower();
        while (i < m_text.size() && isHtmlSpace(m_text.at(i)))
            ++i;
        QString value;
        if (i < m_text.size() && m_text.at(i) == QLatin1Char('=')) {
            ++i;
            while (i < m_text.size() && isHtmlSpace(m_text.at(i)))
                ++i;
            if (i < m_text.size() && (m_text.at(i) == QLatin1Char('"') || m_text.at(i) == QLatin1Char('\''))) {
                // Only the same quote ends the value, so a ">" or the other quote inside it is
                // plain text.
                const int close = m_text.indexOf(m_text.at(i), i + 1);
                if (close < 0) {
                    m_pos = m_text.size();
                    return false;
                }
                value = m_text.mid(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const int valueStart = i;
                // A slash does not end an unquoted value: href=/feed/ directly before the ">"
                // gives "/feed/" and no self-closing tag.
                while (i < m_text.size() && !isHtmlSpace(m_text.at(i)) && m_text.at(i) != QLatin1Char('>'))
                    ++i;
                value = m_text.mid(valueStart, i - valueStart);
            }
        }
        if (!tag->attributes.contains(name))
            tag->attributes.insert(name, value.contains(QLatin1Char('&')) ? resolveEntities(value) : value);
    }
}

} // namespace Orvane
