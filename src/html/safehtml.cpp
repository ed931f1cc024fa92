/*
 * Parses HTML into a Gumbo tree and writes that tree back as text, either with its URLs resolved
 * against a base or cut down to what HtmlPolicy permits. Both public functions go through
 * rewrite(), which builds an HtmlFragment and hands its root to a fresh HtmlRewriter. The rewriter
 * walks the tree with its own stack: decide() settles the fate of an element, writeStartTag()
 * filters its attributes, and attributeValue() rewrites what they hold. Text and attribute values
 * are escaped on the way out, except inside raw-text elements. Since the output comes from the
 * tree, badly nested input leaves in the shape the parser gave it.
 */
#include <Orvane/safehtml.h>

#include "htmlfragment_p.h"
#include "htmlpolicy_p.h"

#include <QSet>
#include <QVector>

#include <gumbo.h>

namespace Orvane {

namespace {

// ResolveUrls keeps every element and touches only URL values; Sanitize also applies the policy to
// elements, attributes and styles.
enum class Rewrite { ResolveUrls, Sanitize };

// The lookup is case-sensitive. Callers pair it with a check for the HTML namespace, because an
// SVG or MathML element of the same name may have children and needs an end tag.
bool isVoidElement(const QString &name)
{
    static const QSet<QString> names{
        QStringLiteral("area"),  QStringLiteral("base"),   QStringLiteral("basefont"), QStringLiteral("bgsound"),
        QStringLiteral("br"),    QStringLiteral("col"),    QStringLiteral("embed"),    QStringLiteral("frame"),
        QStringLiteral("hr"),    QStringLiteral("img"),    QStringLiteral("input"),    QStringLiteral("keygen"),
        QStringLiteral("link"),  QStringLiteral("meta"),   QStringLiteral("param"),    QStringLiteral("source"),
        QStringLiteral("track"), QStringLiteral("wbr")};
    return names.contains(name);
}

/// Elements whose text the parser takes as it stands, so that it is written back unescaped.
bool holdsRawText(const QString &name)
{
    static const QSet<QString> names{QStringLiteral("script"),  QStringLiteral("style"),
                                     QStringLiteral("xmp"),     QStringLiteral("iframe"),
                                     QStringLiteral("noembed"), QStringLiteral("noframes"),
                                     QStringLiteral("plaintext")};
    return names.contains(name);
}

/// Characters a browser reads as something else, or as nothing: controls (other than tab,
/// line feed and form feed) and noncharacters. They are left out; a carriage return becomes the
/// line feed it would be read as.
bool isUnwritten(uint c)
{
    // The last test catches the final two code points of every plane: 0x1fffe and 0x1ffff both
    // give 0xfffe once masked. A carriage return passes here because appendEscaped() turns it into
    // a line feed.
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\f' && c != '\r') || (c >= 0x7f && c <= 0x9f)
           || (c >= 0xfdd0 && c <= 0xfdef) || (c & 0xfffe) == 0xfffe;
}

void appendEscaped(QString *out, const char *utf8, bool inAttribute)
{
    const QString text = QString::fromUtf8(utf8);
    out->reserve(out->size() + text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character above 0xffff takes two UTF-16 units and must be judged as one code point.
        // The low half is skipped even when the pair is left out, or it would be looked at again
        // on its own.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            if (!isUnwritten(QChar::surrogateToUcs4(c, text.at(i + 1))))
                *out += text.mid(i, 2);
            ++i;
            continue;
        }
        switch (c.unicode()) {
        case '&': *out += QLatin1String("&amp;"); break;
        case '<': *out += QLatin1String("&lt;"); break;
        case '>': *out += QLatin1String("&gt;"); break;
        case '\r': *out += QLatin1Char('\n'); break;
        // Attribute values are written between double quotes, so a bare quote would end them
        // early; in text it is harmless and stays.
        case '"':
            if (inAttribute) {
                *out += QLatin1String("&quot;");
                break;
            }
            *out += c;
            break;
        case 0xa0: *out += QLatin1String("&nbsp;"); break;
        default:
            // A surrogate that gets this far has no partner and is no character, so it is dropped.
            if (!isUnwritten(c.unicode()) && !c.isSurrogate())
                *out += c;
        }
    }
}

/// Whether an attribute name can be written back as a name; the parser keeps quotes and "<"
/// in names, which would read differently once written.
bool isWritableName(const char *name)
{
    if (!*name)
        return false;
    for (const char *p = name; *p; ++p) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative where char is signed:
        // 0xc3 would become -61 and fail the test against 0x20.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c <= 0x20 || c == '"' || c == '\'' || c == '<' || c == '>' || c == '/' || c == '=' || c == '`')
            return false;
    }
    return true;
}

// Good for one write(): m_out is not cleared, so a second call would return the first result with
// the new one behind it.
class HtmlRewriter
{
public:
    HtmlRewriter(Rewrite rewrite, const QUrl &base) : m_rewrite(rewrite), m_base(base) {}

    QString write(const GumboNode *root);

private:
    // ContentOnly leaves out the element's tags but still visits its children, each of which is
    // decided on its own; Nothing drops the whole subtree.
    enum class Keep { Element, ContentOnly, Nothing };

    Keep decide(const GumboNode *node, const QString &name) const;
    void writeStartTag(const GumboNode *node, const QString &name);
    QString attributeValue(const QString &element, const QString &name, const GumboAttribute &attribute) const;

    const Rewrite m_rewrite;
    const QUrl m_base;
    QString m_out;
};

HtmlRewriter::Keep HtmlRewriter::decide(const GumboNode *node, const QString &name) const
{
    if (m_rewrite == Rewrite::ResolveUrls)
        return Keep::Element;
    // Tested before the allow list, so that these subtrees vanish whole. An element that is merely
    // not allowed loses its tags and keeps its text.
    if (node->v.element.tag_namespace != GUMBO_NAMESPACE_HTML || node->type == GUMBO_NODE_TEMPLATE
        || HtmlPolicy::dropsWithContent(name))
        return Keep::Nothing;
    return HtmlPolicy::isAllowedElement(name) ? Keep::Element : Keep::ContentOnly;
}

// When sanitizing, a null result tells writeStartTag() to leave the attribute out; an empty one is
// still written.
QString HtmlRewriter::attributeValue(const QString &element, const QString &name,
                                     const GumboAttribute &attribute) const
{
    const QString value = QString::fromUtf8(attribute.value);
    const bool sanitize = m_rewrite == Rewrite::Sanitize;
    // A srcset lists several candidates, so it cannot be resolved or checked as a single URL.
    if (name == QLatin1String("srcset"))
        return HtmlPolicy::rewriteSrcset(value, m_base, sanitize);
    // Gumbo holds the prefix of xlink:href in attr_namespace and leaves the plain name href, hence
    // the second test.
    const bool url = HtmlPolicy::isUrlAttribute(name)
                     || (attribute.attr_namespace == GUMBO_ATTR_NAMESPACE_XLINK && name == QLatin1String("href"));
    if (!sanitize)
        return url ? HtmlPolicy::resolvedUrl(value, m_base) : value;
    if (name == QLatin1String("style"))
        return HtmlPolicy::safeStyle(value);
    if (!url)
        return value;
    // Only the src of an img is judged as an image; other URL attributes must pass as links.
    const bool image = element == QLatin1String("img") && name == QLatin1String("src");
    return HtmlPolicy::safeUrl(value, m_base, image ? HtmlPolicy::UrlUse::Image : HtmlPolicy::UrlUse::Link);
}

void HtmlRewriter::writeStartTag(const GumboNode *node, const QString &name)
{
    m_out += QLatin1Char('<') + name;
    const GumboVector &attributes = node->v.element.attributes;
    for (unsigned int i = 0; i < attributes.length; ++i) {
        const auto &attribute = *static_cast<const GumboAttribute *>(attributes.data[i]);
        // Applies in both modes: a name that would read differently once written is skipped with
        // its value.
        if (!isWritableName(attribute.name))
            continue;
        const QString attributeName = QString::fromUtf8(attribute.name);
        if (m_rewrite == Rewrite::Sanitize
            && (attribute.attr_namespace != GUMBO_ATTR_NAMESPACE_NONE
                || !HtmlPolicy::isAllowedAttribute(attributeName)))
            continue;
        const QString value = attributeValue(name, attributeName, attribute);
        if (m_rewrite == Rewrite::Sanitize && value.isNull())
            continue;
        // Indexed by Gumbo's attribute namespace enum, so the order must match it. When
        // sanitizing, only the first, empty prefix is reached.
        static const char *const prefixes[] = {"", "xlink:", "xml:", "xmlns:"};
        m_out += QLatin1Char(' ') + QLatin1String(prefixes[attribute.attr_namespace]) + attributeName
                 + QLatin1String("=\"");
        appendEscaped(&m_out, value.toUtf8().constData(), true);
        m_out += QLatin1Char('"');
    }
    // Must agree with write(), which pushes an end tag for everything but void HTML elements.
    m_out += isVoidElement(name) && node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML ? QLatin1String("/>")
                                                                                         : QLatin1String(">");
}

QString HtmlRewriter::write(const GumboNode *root)
{
    // Depth first without recursion; an entry with a name closes that element once its children
    // are written.
    struct Pending
    {
        // Null marks an entry that only writes the end tag named in closing.
        const GumboNode *node;
        QString closing;
        bool rawText;
    };
    QVector<Pending> pending;
    // Pushes from last to first because the stack is read from its end: for children a and b, a is
    // popped first and its whole subtree is written before b.
    const auto pushChildren = [&pending](const GumboNode *parent, bool rawText) {
        const GumboVector &children = parent->v.element.children;
        for (unsigned int i = children.length; i > 0; --i)
            pending.append({static_cast<const GumboNode *>(children.data[i - 1]), QString(), rawText});
    };
    // Only the children of these sections are queued, so no html, head or body tag is written for
    // them, and head content comes out ahead of body content.
    const GumboVector &sections = root->v.element.children; // head and body
    for (unsigned int i = sections.length; i > 0; --i) {
        const auto *section = static_cast<const GumboNode *>(sections.data[i - 1]);
        if (section->type == GUMBO_NODE_ELEMENT)
            pushChildren(section, false);
    }
    while (!pending.isEmpty()) {
        const Pending entry = pending.takeLast();
        if (!entry.node) {
            m_out += QLatin1String("</") + entry.closing + QLatin1Char('>');
            continue;
        }
        const GumboNode *node = entry.node;
        switch (node->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
        case GUMBO_NODE_CDATA:
            if (entry.rawText)
                m_out += QString::fromUtf8(node->v.text.text);
            else
                appendEscaped(&m_out, node->v.text.text, false);
            break;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE: {
            const QString name = htmlElementName(node);
            const Keep keep = decide(node, name);
            if (keep == Keep::Nothing)
                break;
            const bool html = node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML;
            if (keep == Keep::Element) {
                writeStartTag(node, name);
                if (html && isVoidElement(name))
                    break;
                // Pushed before the children, so that it is popped after all of them.
                pending.append({nullptr, name, false});
            }
            // Raw only if the element's own tags were written. Under ContentOnly the text lands in
            // ordinary markup, where an unescaped "<" could start a tag, so it has to be escaped.
            pushChildren(node, keep == Keep::Element && html && holdsRawText(name));
            break;
        }
        case GUMBO_NODE_COMMENT:
        case GUMBO_NODE_DOCUMENT:
            break;
        }
    }
    return m_out;
}

// Null input gives null; any other input gives a non-null string, even if nothing was left to
// write, so a caller can tell "no text" from "empty text".
QString rewrite(const QString &html, Rewrite how, const QUrl &base)
{
    if (html.isNull())
        return QString();
    const HtmlFragment fragment(html);
    if (!fragment.root())
        return QString(QLatin1String(""));
    const QString written = HtmlRewriter(how, base).write(fragment.root());
    return written.isNull() ? QString(QLatin1String("")) : written;
}

} // namespace

QString resolveHtmlUrls(const QString &html, const QUrl &base)
{
    return rewrite(html, Rewrite::ResolveUrls, base);
}

QString sanitizeHtml(const QString &html, const QUrl &base)
{
    return rewrite(html, Rewrite::Sanitize, base);
}

} // namespace Orvane
