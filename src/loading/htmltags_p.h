#ifndef ORVANE_HTMLTAGS_P_H
#define ORVANE_HTMLTAGS_P_H

#include <QHash>
#include <QString>

namespace Orvane {

/// HTML's white space: space, tab, line feed, form feed, carriage return.
bool isHtmlSpace(QChar c);

/// A start tag as a browser's tokenizer reads it.
struct HtmlTag
{
    QString name; // lower case
    QHash<QString, QString> attributes; // names in lower case, the first of each name, values read
};

/**
 * A single forward pass over a page that hands out start tags, skipping what a browser does not
 * read as markup: comments, declarations, processing instructions, end tags, and the text of
 * script, style, textarea and title elements. Every search moves the position forward, so the
 * whole pass is linear in the size of the page.
 */
class HtmlTagScanner
{
public:
    explicit HtmlTagScanner(const QString &text) : m_text(text) {}

    /// The next start tag, or false at the end of the page.
    bool next(HtmlTag *tag);

private:
    void skipPast(QLatin1String end, int from);
    void skipRawText(const QString &name);
    bool readTag(HtmlTag *tag, bool *selfClosing);

    const QString &m_text;
    int m_pos = 0;
};

} // namespace Orvane

#endif
