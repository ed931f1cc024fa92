/*
 * Decides which elements, attributes, URLs and inline styles may stay in a piece of HTML, and
 * rewrites relative URLs against a base. The element and attribute tests are exact look-ups in
 * fixed lists, so callers have to pass lower-case names. URLs are first reduced to what a browser
 * would read, their scheme is taken from that, and only then are they kept, resolved or refused.
 * The srcset function puts its candidates through the same URL functions, and the style function
 * judges one declaration at a time. The only lasting state is the constant sets, built on first
 * use.
 */
#include "htmlpolicy_p.h"

#include <QSet>
#include <QStringList>

namespace Orvane {
namespace HtmlPolicy {

namespace {

// Fills the static sets below, which are built once, on the first call of the function holding
// them. Names are read as Latin-1 and matched exactly, so new entries must be written in lower
// case.
QSet<QString> setOf(std::initializer_list<const char *> names)
{
    QSet<QString> set;
    for (const char *name : names)
        set.insert(QString::fromLatin1(name));
    return set;
}

/// Characters the URL parser ignores: C0 controls and spaces around it, tabs and line breaks
/// anywhere. "jav&#x09;ascript:" is javascript: to a browser.
QString asBrowserReadsIt(const QString &url)
{
    QString text;
    text.reserve(url.size());
    for (const QChar c : url) {
        if (c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            text += c;
    }
    int start = 0;
    int end = text.size();
    // The range up to 0x20 takes in the space and the C0 controls. QString::trimmed() would not
    // do: it leaves a control such as U+0001 in front of the scheme and removes a no-break space,
    // which is part of the URL.
    while (start < end && text.at(start).unicode() <= 0x20)
        ++start;
    while (end > start && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(start, end - start);
}

/// The scheme in lower case, or null for a relative URL.
QString schemeOf(const QString &url)
{
    // isLetter() accepts letters of any script, while a scheme starts with an ASCII one, hence the
    // second bound. The text must already have been through asBrowserReadsIt, or a leading space
    // would make an absolute URL look relative.
    if (url.isEmpty() || !url.at(0).isLetter() || url.at(0).unicode() > 0x7f)
        return QString();
    // The first character that cannot be in a scheme settles that the URL is relative: "a/b:c"
    // stops at the slash before reaching the colon, whereas "MailTo:x" gives "mailto".
    for (int i = 1; i < url.size(); ++i) {
        const QChar c = url.at(i);
        if (c == QLatin1Char(':'))
            return url.left(i).toLower();
        const bool schemeChar = c.unicode() < 0x80
                                && (c.isLetterOrNumber() || c == QLatin1Char('+') || c == QLatin1Char('-')
                                    || c == QLatin1Char('.'));
        if (!schemeChar)
            return QString();
    }
    return QString();
}

bool isSafeScheme(const QString &scheme)
{
    static const QSet<QString> schemes = setOf({"http", "https", "ftp", "mailto", "tel"});
    return schemes.contains(scheme);
}

/// data:image/png;base64,... and the like; SVG is a document that may hold scripts, not an image.
bool isDataImage(const QString &url)
{
    const int comma = url.indexOf(QLatin1Char(','));
    if (comma < 0)
        return false;
    // Skips the five characters of "data:", so the caller must have checked the scheme. In
    // "data:image/png;base64,AAAA" the comma is at 21, the header is "image/png;base64" and the
    // type "image/png".
    const QString header = url.mid(5, comma - 5);
    const QString type = header.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    // "image/" has six characters, so the size test asks for a subtype after it.
    return type.startsWith(QLatin1String("image/")) && type.size() > 6 && !type.contains(QLatin1String("svg"));
}

// Tolerant mode lets QUrl repair input such as unescaped spaces, which strict parsing would turn
// into an invalid URL.
QUrl resolvedAgainst(const QString &url, const QUrl &base)
{
    return base.resolved(QUrl(url, QUrl::TolerantMode));
}

// Goes by a list of what is permitted: one character outside it refuses the whole value. A
// backslash, which begins a CSS escape, and a slash, which a CSS comment needs, are both refused
// this way.
bool isPlainCssValue(const QString &value)
{
    static const QSet<QString> functions = setOf({"rgb", "rgba", "hsl", "hsla"});
    int quotes = 0;
    // Position of the open parenthesis, or -1 outside one. A second "(" before the ")" matches no
    // case below and refuses the value, so functions cannot be nested.
    int open = -1;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // Has to precede the next test, because isLetterOrNumber() accepts letters of any script.
        if (c.unicode() >= 0x80)
            return false;
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('#') || c == QLatin1Char('%')
            || c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('+')
            || c == QLatin1Char('!'))
            continue;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            ++quotes;
            continue;
        }
        if (c == QLatin1Char('(') && open < 0) {
            // Walks back over the letters before the parenthesis to find the function's name. In
            // "rgb(1, 2, 3)" i is 3 and start becomes 0, giving "rgb"; url( is refused, and so is
            // a parenthesis with no name, since the empty name is not in the set.
            int start = i;
            while (start > 0 && value.at(start - 1).isLetter())
                --start;
            if (!functions.contains(value.mid(start, i - start).toLower()))
                return false;
            open = i;
            continue;
        }
        if (c == QLatin1Char(')') && open >= 0) {
            open = -1;
            continue;
        }
        return false;
    }
    return open < 0 && quotes % 2 == 0;
}

} // namespace

// This list and the one in isAllowedElement share no name, and should stay apart, as an element in
// both would get contradictory answers. A name in neither gets false from both functions.
bool dropsWithContent(const QString &element)
{
    static const QSet<QString> names = setOf(
        {"script", "style", "template", "iframe", "frame", "frameset", "noframes", "object", "embed", "applet",
         "param", "svg", "math", "form", "textarea", "select", "option", "optgroup", "button", "input", "keygen",
         "datalist", "output", "title", "head", "meta", "link", "base", "noembed", "xmp", "portal", "track"});
    return names.contains(element);
}

bool isAllowedElement(const QString &element)
{
    static const QSet<QString> names = setOf(
        {"a",      "abbr",   "acronym", "address", "article", "aside",   "audio",  "b",       "bdi",   "bdo",
         "big",    "blockquote", "br",  "caption", "center",  "cite",    "code",   "col",     "colgroup",
         "data",   "dd",     "del",     "details", "dfn",     "div",     "dl",     "dt",      "em",    "figcaption",
         "figure", "font",   "footer",  "h1",      "h2",      "h3",      "h4",     "h5",      "h6",    "header",
         "hgroup", "hr",     "i",       "img",     "ins",     "kbd",     "li",     "main",    "mark",  "nav",
         "ol",     "p",      "picture", "pre",     "q",       "rp",      "rt",     "ruby",    "s",     "samp",
         "section", "small", "source",  "span",    "strike",  "strong",  "sub",    "summary", "sup",   "table",
         "tbody",  "td",     "tfoot",   "th",      "thead",   "time",    "tr",     "tt",      "u",     "ul",
         "var",    "video",  "wbr"});
    return names.contains(element);
}

// Unlisted attributes get false, among them the on... event handlers, id and target. A listed name
// says nothing about its value: URLs, srcset and style have functions of their own below for that.
bool isAllowedAttribute(const QString &attribute)
{
    static const QSet<QString> names = setOf(
        {"abbr",     "align",   "alt",      "axis",     "bgcolor", "border",  "cellpadding", "cellspacing", "char",
         "charoff",  "cite",    "class",    "clear",    "color",   "colspan", "controls",    "datetime",    "dir",
         "face",     "headers", "height",   "href",     "hreflang", "hspace", "label",       "lang",        "longdesc",
         "loop",     "media",   "muted",    "noshade",  "nowrap",  "open",    "poster",      "preload",     "rel",
         "reversed", "rowspan", "scope",    "size",     "sizes",   "span",    "src",         "srcset",      "start",
         "style",    "summary", "title",    "type",     "valign",  "value",   "vspace",      "width",       "background",
         "compact"});
    return names.contains(attribute);
}

// srcset is absent because it holds a list of candidates and not one URL; rewriteSrcset takes it
// apart.
bool isUrlAttribute(const QString &attribute)
{
    static const QSet<QString> names = setOf({"href", "src", "poster", "cite", "action", "background", "longdesc"});
    return names.contains(attribute);
}

// A null result means refused. An absolute URL that passes is returned as it was written, while a
// relative one comes back resolved, or merely stripped of ignored characters if it cannot be
// resolved. The scheme is judged on the stripped text, so a tab inside it hides nothing.
QString safeUrl(const QString &url, const QUrl &base, UrlUse use)
{
    const QString read = asBrowserReadsIt(url);
    const QString scheme = schemeOf(read);
    if (!scheme.isNull()) {
        // A data: URL passes only where the caller asks for an image, and only with an image type;
        // used as a link it is refused.
        if (isSafeScheme(scheme) || (use == UrlUse::Image && scheme == QLatin1String("data") && isDataImage(read)))
            return url;
        return QString();
    }
    if (!base.isValid() || base.isRelative())
        return read;
    // A relative URL runs nothing by itself: against a base of another scheme (a file: URL, a
    // javascript: "page") it stays relative.
    const QUrl resolved = resolvedAgainst(read, base);
    if (!resolved.isValid() || !isSafeScheme(resolved.scheme().toLower()))
        return read;
    return resolved.toString(QUrl::FullyEncoded);
}

// Resolves like safeUrl but refuses nothing: a URL with any scheme, javascript: included, is
// returned unchanged, as is one that cannot be resolved. It does not replace safeUrl where content
// has to be filtered.
QString resolvedUrl(const QString &url, const QUrl &base)
{
    const QString read = asBrowserReadsIt(url);
    if (!schemeOf(read).isNull() || !base.isValid() || base.isRelative())
        return url;
    const QUrl resolved = resolvedAgainst(read, base);
    return resolved.isValid() ? resolved.toString(QUrl::FullyEncoded) : url;
}

QString rewriteSrcset(const QString &srcset, const QUrl &base, bool sanitize)
{
    // Candidates as the HTML standard splits them: a URL up to white space (a trailing comma
    // ends it), then descriptors up to a comma outside parentheses.
    QStringList candidates;
    int i = 0;
    const int size = srcset.size();
    const auto isSpace = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
               || c == QLatin1Char('\f');
    };
    // Each round takes one candidate. After the skipping below, the current character is neither
    // space nor comma, so the URL has at least one character and the loop moves on.
    while (i < size) {
        while (i < size && (isSpace(srcset.at(i)) || srcset.at(i) == QLatin1Char(',')))
            ++i;
        if (i >= size)
            break;
        const int urlStart = i;
        // Stops at white space and not at a comma, since a URL may contain commas: "a,b.png 2x" is
        // one candidate.
        while (i < size && !isSpace(srcset.at(i)))
            ++i;
        QString url = srcset.mid(urlStart, i - urlStart);
        QString descriptors;
        // In "a.png, b.png 2x" the first URL is cut out as "a.png,": the comma goes and the
        // candidate has no descriptors. The second then gets "2x".
        if (url.endsWith(QLatin1Char(','))) {
            while (url.endsWith(QLatin1Char(',')))
                url.chop(1);
        } else {
            const int descriptorStart = i;
            int depth = 0;
            // A comma inside parentheses does not end the candidate. If a parenthesis is never
            // closed, the rest of the text belongs to this candidate's descriptors.
            while (i < size && (depth > 0 || srcset.at(i) != QLatin1Char(','))) {
                if (srcset.at(i) == QLatin1Char('('))
                    ++depth;
                else if (srcset.at(i) == QLatin1Char(')') && depth > 0)
                    --depth;
                ++i;
            }
            descriptors = srcset.mid(descriptorStart, i - descriptorStart).simplified();
        }
        // Candidates are judged as links, so a data: picture is refused here even though safeUrl
        // would pass it for an image. A refused candidate disappears together with its
        // descriptors.
        const QString rewritten = sanitize ? safeUrl(url, base, UrlUse::Link) : resolvedUrl(url, base);
        if (rewritten.isEmpty())
            continue;
        candidates << (descriptors.isEmpty() ? rewritten : rewritten + QLatin1Char(' ') + descriptors);
    }
    return candidates.join(QStringLiteral(", "));
}

// Returns the kept declarations in their order, or null if none is left. Properties outside the
// list, such as position or display, are dropped: "Color: RED; position: fixed" becomes "color:
// RED".
QString safeStyle(const QString &style)
{
    static const QSet<QString> properties = setOf(
        {"background-color", "border",          "border-bottom",  "border-collapse", "border-color",
         "border-left",      "border-right",    "border-spacing", "border-style",    "border-top",
         "border-width",     "caption-side",    "clear",          "color",           "direction",
         "empty-cells",      "float",           "font-family",    "font-size",       "font-style",
         "font-variant",     "font-weight",     "height",         "letter-spacing",  "line-height",
         "list-style-type",  "margin",          "margin-bottom",  "margin-left",     "margin-right",
         "margin-top",       "max-height",      "max-width",      "min-height",      "min-width",
         "padding",          "padding-bottom",  "padding-left",   "padding-right",   "padding-top",
         "table-layout",     "text-align",      "text-decoration", "text-indent",    "text-transform",
         "vertical-align",   "white-space",     "width",          "word-spacing"});
    QStringList kept;
    // The split ignores quotes, and the later tests deal with the pieces: a font-family of "a;b"
    // in quotes falls into one piece with an odd number of quotes, which is refused, and one
    // without a colon, which is skipped.
    for (const QString &declaration : style.split(QLatin1Char(';'))) {
        // Only the first colon separates property and value. Another one ends up in the value,
        // where isPlainCssValue refuses it.
        const int colon = declaration.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString property = declaration.left(colon).trimmed().toLower();
        const QString value = declaration.mid(colon + 1).trimmed();
        if (properties.contains(property) && !value.isEmpty() && isPlainCssValue(value))
            kept << property + QStringLiteral(": ") + value;
    }
    return kept.isEmpty() ? QString() : kept.join(QStringLiteral("; "));
}

} // namespace HtmlPolicy
} // namespace Orvane
