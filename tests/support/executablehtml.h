/*
 * Parses HTML with gumbo and inspects the resulting tree rather than the source text, so malformed
 * markup is judged by the elements it turns into. executableParts walks that tree and returns a
 * labelled string for each finding, an empty list meaning that nothing matched. It sends single
 * URLs to isExecutableUrl and splits srcset values with srcsetUrls first, while
 * withoutIgnoredCharacters normalises URLs and inline styles before they are compared. htmlText is
 * a separate walk that collects text. Both walks copy what they need into Qt strings before they
 * free the gumbo output.
 */
#ifndef ORVANE_TEST_EXECUTABLEHTML_H
#define ORVANE_TEST_EXECUTABLEHTML_H

// What in an HTML text could run, load a style sheet, frame a page or submit a form, once a
// browser has parsed it (gumbo stands in for the browser): the rule the sanitiser's output must
// pass, shared by its tests and its fuzz target. tests/html/executable_html.py applies the same
// rule with html5lib.

#include <QString>
#include <QStringList>
#include <QVector>

#include <gumbo.h>

namespace OrvaneTest {

inline QString withoutIgnoredCharacters(const QString &url)
{
    // Everything up to U+0020 goes, inside the text as well as around it, so "Java\tScript:x"
    // becomes "javascript:x" and the lower-case prefixes of the callers match.
    QString text;
    for (const QChar c : url) {
        if (c.unicode() > 0x20)
            text += c;
    }
    return text.toLower();
}

/// A URL a browser would run or load as a document; data:image/... other than SVG is allowed
/// where images are.
inline bool isExecutableUrl(const QString &url, bool image)
{
    const QString read = withoutIgnoredCharacters(url);
    if (read.startsWith(QLatin1String("javascript:")) || read.startsWith(QLatin1String("vbscript:"))
        || read.startsWith(QLatin1String("livescript:")))
        return true;
    if (read.startsWith(QLatin1String("data:"))) {
        // "data:image/svg+xml;base64,AA" is cut at the comma, then at the semicolon, leaving
        // "image/svg+xml", which counts as executable even for an image. "image/png" passes only
        // when image is true; an absent type never passes.
        const QString type = read.mid(5).section(QLatin1Char(','), 0, 0).section(QLatin1Char(';'), 0, 0);
        return !image || !type.startsWith(QLatin1String("image/")) || type.contains(QLatin1String("svg"));
    }
    return false;
}

/// The text of the HTML as a browser reads it: every text node in document order.
inline QString htmlText(const QString &html)
{
    const QByteArray text = "<!DOCTYPE html><body>" + html.toUtf8();
    GumboOptions options = kGumboDefaultOptions;
    // With no room for errors gumbo records none, but it still parses to the end.
    options.max_errors = 0;
    GumboOutput *output = gumbo_parse_with_options(&options, text.constData(), size_t(text.size()));
    QString read;
    // An explicit stack replaces recursion, so deeply nested input cannot exhaust the call stack.
    QVector<const GumboNode *> pending{output->root};
    while (!pending.isEmpty()) {
        const GumboNode *node = pending.takeLast();
        if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) {
            const GumboVector &children = node->v.element.children;
            // Children are pushed last to first because takeLast then returns the first child
            // next, which keeps the text in document order.
            for (unsigned int i = children.length; i > 0; --i)
                pending.append(static_cast<const GumboNode *>(children.data[i - 1]));
        } else if (node->type != GUMBO_NODE_COMMENT && node->type != GUMBO_NODE_DOCUMENT) {
            read += QString::fromUtf8(node->v.text.text);
        }
    }
    gumbo_destroy_output(&options, output);
    return read;
}

/// The URLs of a srcset as the HTML standard reads them: each a run without white space after
/// white space and commas, trailing commas not its own.
inline QStringList srcsetUrls(const QString &srcset)
{
    QStringList urls;
    int i = 0;
    while (i < srcset.size()) {
        while (i < srcset.size() && (srcset.at(i).unicode() <= 0x20 || srcset.at(i) == QLatin1Char(',')))
            ++i;
        const int start = i;
        // Only white space ends the run, so the comma inside "data:image/png;base64,AA 1x" stays
        // part of the URL.
        while (i < srcset.size() && srcset.at(i).unicode() > 0x20)
            ++i;
        QString url = srcset.mid(start, i - start);
        // A comma directly after the URL ends the candidate: in "a.png, b.png 2x" nothing is
        // skipped after "a.png,", whereas after "b.png" the "2x" has to be passed over.
        const bool descriptors = !url.endsWith(QLatin1Char(','));
        while (url.endsWith(QLatin1Char(',')))
            url.chop(1);
        // The URL is empty only when white space or commas ran to the end of the srcset.
        if (!url.isEmpty())
            urls << url;
        if (descriptors) {
            int depth = 0;
            while (i < srcset.size() && (depth > 0 || srcset.at(i) != QLatin1Char(','))) {
                // A comma within parentheses does not end the descriptors, and a closing
                // parenthesis without an opening one leaves depth at 0.
                depth += srcset.at(i) == QLatin1Char('(') ? 1 : srcset.at(i) == QLatin1Char(')') && depth ? -1 : 0;
                ++i;
            }
        }
    }
    return urls;
}

inline QStringList executableParts(const QString &html)
{
    static const QStringList forbiddenElements{
        QStringLiteral("script"), QStringLiteral("style"),  QStringLiteral("iframe"),   QStringLiteral("frame"),
        QStringLiteral("frameset"), QStringLiteral("object"), QStringLiteral("embed"),  QStringLiteral("applet"),
        QStringLiteral("form"),   QStringLiteral("input"),  QStringLiteral("button"),   QStringLiteral("select"),
        QStringLiteral("textarea"), QStringLiteral("meta"), QStringLiteral("link"),     QStringLiteral("base"),
        QStringLiteral("template"), QStringLiteral("noscript"), QStringLiteral("svg"),  QStringLiteral("math"),
        QStringLiteral("portal")};
    static const QStringList urlAttributes{
        QStringLiteral("href"),   QStringLiteral("src"),      QStringLiteral("poster"), QStringLiteral("cite"),
        QStringLiteral("action"), QStringLiteral("background"), QStringLiteral("longdesc"),
        QStringLiteral("formaction"), QStringLiteral("data"), QStringLiteral("lowsrc"), QStringLiteral("dynsrc"),
        QStringLiteral("codebase"), QStringLiteral("ping")};
    QStringList found;
    // This buffer must outlive the walk, since original_tag points into it instead of holding a
    // copy.
    const QByteArray text = "<!DOCTYPE html><body>" + html.toUtf8();
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    GumboOutput *output = gumbo_parse_with_options(&options, text.constData(), size_t(text.size()));
    QVector<const GumboNode *> pending{output->root};
    while (!pending.isEmpty()) {
        const GumboNode *node = pending.takeLast();
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
            continue;
        const GumboElement &element = node->v.element;
        // The call below narrows the piece to the bare tag name, so it works on a copy and leaves
        // the tree unchanged.
        GumboStringPiece original = element.original_tag;
        gumbo_tag_from_original_text(&original);
        // gumbo has no normalised name for a tag it doesn't know, so that name is taken from the
        // source and lower-cased to match the list.
        const QString name = element.tag == GUMBO_TAG_UNKNOWN
                                 ? QString::fromUtf8(original.data, int(original.length)).toLower()
                                 : QString::fromUtf8(gumbo_normalized_tagname(element.tag));
        // Any element in the SVG or MathML namespace is reported, even one whose name is not
        // listed, such as a title within svg.
        if (element.tag_namespace != GUMBO_NAMESPACE_HTML || forbiddenElements.contains(name))
            found << QStringLiteral("element ") + name;
        for (unsigned int i = 0; i < element.attributes.length; ++i) {
            const auto *attribute = static_cast<const GumboAttribute *>(element.attributes.data[i]);
            const QString attributeName = QString::fromUtf8(attribute->name).toLower();
            const QString value = QString::fromUtf8(attribute->value);
            // The prefix covers every name starting with "on", whatever its value. The branches
            // exclude each other, so an attribute is judged by the first that fits.
            if (attributeName.startsWith(QLatin1String("on")) || attributeName == QLatin1String("srcdoc"))
                found << QStringLiteral("attribute ") + attributeName;
            else if (urlAttributes.contains(attributeName) || attribute->attr_namespace == GUMBO_ATTR_NAMESPACE_XLINK)
                found << (isExecutableUrl(value, name == QLatin1String("img") && attributeName == QLatin1String("src"))
                              ? QStringList{QStringLiteral("URL ") + attributeName + QLatin1Char('=') + value}
                              : QStringList());
            else if (attributeName == QLatin1String("srcset")) {
                // Passing false means that even a data:image/png candidate is reported here; only
                // the src of an img gets the image exception.
                for (const QString &url : srcsetUrls(value)) {
                    if (isExecutableUrl(url, false))
                        found << QStringLiteral("URL srcset=") + value;
                }
            } else if (attributeName == QLatin1String("style")) {
                const QString style = withoutIgnoredCharacters(value);
                for (const char *danger : {"url(", "expression(", "@import", "javascript:", "behavior", "binding",
                                           "\\", "/*", "image-set("}) {
                    if (style.contains(QLatin1String(danger)))
                        found << QStringLiteral("style ") + value;
                }
            }
        }
        // Children are visited even below a reported element. They are pushed in forward order, so
        // later siblings come first and the findings are not in document order.
        for (unsigned int i = 0; i < element.children.length; ++i)
            pending.append(static_cast<const GumboNode *>(element.children.data[i]));
    }
    gumbo_destroy_output(&options, output);
    return found;
}

} // namespace OrvaneTest

#endif
