/*
 * Bounds how deep a piece of HTML can nest by following its tags the way an HTML tree builder
 * would and leaving out start tags that would exceed a limit. run() walks the text once and hands
 * each tag to startTag() or endTag(), which read it with readTag() and update a stack of open
 * elements by the HTML or the SVG/MathML rules. What is kept is copied byte for byte, so the
 * parser that later reads the output sees the same tags the stack was updated with. Stack,
 * formatting count and output must change together: a dropped tag may not count as open.
 */
#include "nestingguard_p.h"

#include <QHash>
#include <QVector>

#include <gumbo.h>

#include <algorithm>
#include <cstring>

namespace Orvane {

namespace {

// Bits, combined per element name. An h1, for example, is Special, ClosesParagraph, Heading and
// LeavesForeign: 0x2 + 0x8 + 0x80 + 0x100 = 0x18a.
enum ElementTrait : quint16 {
    Void = 0x1,
    // Stops the searches of li, dd and dt start tags (except at address, div and p) and of end
    // tags without a rule of their own. Inside a formatting element it also keeps that element
    // open at its end tag.
    Special = 0x2,
    ScopeBoundary = 0x4, // ends a search "in scope"
    ClosesParagraph = 0x8,
    Formatting = 0x10,
    RawText = 0x20, // its content is text up to its own end tag
    Marker = 0x40, // closes the formatting elements opened inside it
    Heading = 0x80,
    LeavesForeign = 0x100, // a start tag that ends SVG or MathML content
};

// The table is built on the first call and only read afterwards. A name that is not in it has no
// traits (0), which makes it an ordinary element that is pushed and closed by name. Names must be
// lower case, as readTag() makes them.
quint16 traitsOf(const QByteArray &name)
{
    static const QHash<QByteArray, quint16> table = [] {
        QHash<QByteArray, quint16> traits;
        const auto add = [&traits](std::initializer_list<const char *> names, quint16 trait) {
            for (const char *name : names)
                traits[QByteArray(name)] |= trait;
        };
        // Void elements have no content, so the HTML rules never push them; they can still close
        // others, as hr closes an open p.
        add({"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr", "image", "img", "input",
             "isindex", "keygen", "link", "meta", "param", "source", "track", "wbr"},
            Void);
        add({"address", "applet", "area", "article", "aside", "base", "basefont", "bgsound", "blockquote", "body",
             "br", "button", "caption", "center", "col", "colgroup", "dd", "details", "dialog", "dir", "div", "dl",
             "dt", "embed", "fieldset", "figcaption", "figure", "footer", "form", "frame", "frameset", "h1", "h2",
             "h3", "h4", "h5", "h6", "head", "header", "hgroup", "hr", "html", "iframe", "img", "input", "keygen",
             "li", "link", "listing", "main", "marquee", "menu", "meta", "nav", "noembed", "noframes", "noscript",
             "object", "ol", "p", "param", "plaintext", "pre", "script", "section", "select", "source", "style",
             "summary", "table", "tbody", "td", "template", "textarea", "tfoot", "th", "thead", "title", "tr",
             "track", "ul", "wbr", "xmp"},
            Special);
        add({"applet", "caption", "html", "table", "td", "th", "marquee", "object", "template"}, ScopeBoundary);
        add({"address", "article", "aside", "blockquote", "center", "details", "dialog", "dir", "div", "dl",
             "fieldset", "figcaption", "figure", "footer", "header", "hgroup", "main", "menu", "nav", "ol", "p",
             "section", "summary", "ul", "h1", "h2", "h3", "h4", "h5", "h6", "pre", "listing", "form", "table",
             "hr", "xmp", "plaintext"},
            ClosesParagraph);
        add({"a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike", "strong", "tt", "u"},
            Formatting);
        // The text of these is never scanned for tags under the HTML rules. They are not pushed
        // either, because startTag() passes over the element up to and including its end tag in
        // one go.
        add({"script", "style", "xmp", "iframe", "noembed", "noframes", "textarea", "title"}, RawText);
        add({"applet", "caption", "marquee", "object", "td", "th", "template"}, Marker);
        add({"h1", "h2", "h3", "h4", "h5", "h6"}, Heading);
        add({"b", "big", "blockquote", "body", "br", "center", "code", "dd", "div", "dl", "dt", "em", "embed", "h1",
             "h2", "h3", "h4", "h5", "h6", "head", "hr", "i", "img", "li", "listing", "menu", "meta", "nobr", "ol",
             "p", "pre", "ruby", "s", "small", "span", "strong", "strike", "sub", "sup", "table", "tt", "u", "ul",
             "var"},
            LeavesForeign);
        return traits;
    }();
    return table.value(name);
}

// The kind of content an element belongs to. The same name follows different rules in each: a
// title is raw text in HTML but an ordinary element that can hold HTML in SVG.
enum class Space : quint8 { Html, Svg, MathMl };

struct OpenElement
{
    QByteArray name;
    // Zero for SVG and MathML elements, whatever their name, except integration points, which
    // count as Special and ScopeBoundary.
    quint16 traits = 0;
    Space space = Space::Html;
    bool integrationPoint = false; // SVG or MathML that holds HTML
    // popTo() goes back to this number when a Marker element closes.
    int formattingBefore = 0; // open formatting elements when it opened
};

// The name is lower case; the value is the raw bytes between the quotes, with character references
// left undecoded.
struct Attribute
{
    QByteArray name;
    QByteArray value;
};

/// One tag as the tokenizer reads it; end is past its ">", or the text's end when it has none.
struct Tag
{
    QByteArray name;
    QVector<Attribute> attributes;
    // Counted even when the attributes themselves are not kept, and with repeated names included,
    // so that the limit also holds for end tags.
    int attributeCount = 0;
    bool selfClosing = false;
    bool complete = false;
    // Set only together with complete and null otherwise, so callers test complete before they use
    // it.
    const char *end = nullptr;
};

// All names that gumbo lacks share one tag value, so gumbo cannot tell two of them apart;
// htmlEndTag() has to do the same.
bool isUnknownToGumbo(const QByteArray &name)
{
    return gumbo_tag_enum(name.constData()) == GUMBO_TAG_UNKNOWN;
}

// The whitespace of HTML, which leaves out the vertical tab that C's isspace() accepts, and which
// does not depend on the locale.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool isAsciiAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Folds ASCII only, so the bytes of a multi-byte character pass unchanged.
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Only the text is folded, so word must be given in lower case. p may equal end but not lie past
// it, since the difference is taken as unsigned.
bool startsWithNoCase(const char *p, const char *end, const char *word)
{
    const size_t length = strlen(word);
    if (size_t(end - p) < length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        if (lower(p[i]) != word[i])
            return false;
    }
    return true;
}

// Case-sensitive. The result is null rather than end when nothing is found, so callers can loop on
// it directly.
const char *find(const char *p, const char *end, const char *needle)
{
    const size_t length = strlen(needle);
    const char *found = std::search(p, end, needle, needle + length);
    return found == end ? nullptr : found;
}

/// Reads a tag from just past "<" or "</": its name, then its attributes as the tokenizer
/// does, quotes included, up to the ">" that ends it; their names and values only when asked.
Tag readTag(const char *p, const char *end, bool keepAttributes)
{
    Tag tag;
    // Only whitespace, a slash or a closing bracket ends the name; any other character, even
    // another opening bracket, becomes part of it.
    while (p < end && !isSpace(*p) && *p != '/' && *p != '>')
        tag.name += lower(*p++);
    enum { BeforeName, Name, AfterName, BeforeValue, AfterQuoted } state = BeforeName;
    while (p < end) {
        const char c = *p;
        switch (state) {
        case BeforeName:
        case AfterName:
            if (isSpace(c)) {
                ++p;
            } else if (c == '/') {
                ++p;
                // Only a slash directly before the closing bracket makes the tag self-closing.
                // With a space in between, the slash is skipped and has no effect.
                if (p < end && *p == '>') {
                    tag.selfClosing = true;
                    tag.complete = true;
                    tag.end = p + 1;
                    return tag;
                }
                state = BeforeName;
            } else if (c == '>') {
                tag.complete = true;
                tag.end = p + 1;
                return tag;
            } else if (c == '=' && state == AfterName) {
                // Whitespace may stand between a name and its equals sign, so the value still goes
                // to the attribute read last.
                ++p;
                state = BeforeValue;
            } else {
                // A name starts; an "=" first is part of it.
                ++tag.attributeCount;
                if (keepAttributes)
                    tag.attributes.append(Attribute{QByteArray(1, lower(c)), QByteArray()});
                ++p;
                state = Name;
            }
            break;
        case Name:
            if (isSpace(c) || c == '/' || c == '>') {
                // The character is not consumed here: AfterName looks at it again and decides
                // whether it ends the tag, is a slash or is skipped.
                state = AfterName;
            } else if (c == '=') {
                ++p;
                state = BeforeValue;
            } else {
                if (keepAttributes)
                    tag.attributes.last().name += lower(c);
                ++p;
            }
            break;
        case BeforeValue:
            if (isSpace(c)) {
                ++p;
            } else if (c == '"' || c == '\'') {
                // A closing bracket within quotes belongs to the value. Ending the tag there would
                // make the rest of the value look like markup and put the stack out of step with
                // the parser.
                const char *close = std::find(p + 1, end, c);
                if (keepAttributes && !tag.attributes.isEmpty())
                    tag.attributes.last().value = QByteArray(p + 1, int(close - p - 1));
                // Without a closing quote the value takes the rest of the text, and the tag stays
                // incomplete.
                if (close == end)
                    return tag;
                p = close + 1;
                state = AfterQuoted;
            } else if (c == '>') {
                // An equals sign with nothing after it leaves the value empty; BeforeName then
                // meets the same bracket and ends the tag.
                state = BeforeName;
            } else {
                // An unquoted value runs to whitespace or the closing bracket, so a slash is part
                // of it: href=x/ just before the bracket gives the value "x/" and no self-closing
                // tag.
                const char *start = p;
                while (p < end && !isSpace(*p) && *p != '>')
                    ++p;
                if (keepAttributes && !tag.attributes.isEmpty())
                    tag.attributes.last().value = QByteArray(start, int(p - start));
                state = BeforeName;
            }
            break;
        case AfterQuoted:
            state = BeforeName; // a character right after the quote starts the next attribute
            break;
        }
    }
    return tag;
}

bool hasAttribute(const Tag &tag, const char *name)
{
    for (const Attribute &attribute : tag.attributes) {
        if (attribute.name == name)
            return true;
    }
    return false;
}

// The first attribute of that name counts, as HTML ignores later duplicates. The value comes back
// in lower case for comparison, and empty when the attribute is missing or has no value.
QByteArray attributeValue(const Tag &tag, const char *name)
{
    for (const Attribute &attribute : tag.attributes) {
        if (attribute.name == name)
            return attribute.value.toLower();
    }
    return QByteArray();
}

/// Past the end of a script element's text: script data with its escaped and double-escaped
/// states, in which "</script>" may not end it. Null when the text runs to the end.
const char *scriptEnd(const char *p, const char *end)
{
    // A comment opener leads to Escaped, a script start tag in there to DoubleEscaped, and a
    // script end tag from there only back to Escaped. So in a comment that holds a script start
    // tag and a script end tag, that end tag is still text; after the comment closes, the next one
    // ends the element.
    enum { Data, Escaped, DoubleEscaped } state = Data;
    // Length of the run of dashes just before p; two or more followed by a closing bracket end the
    // escaped states.
    int dashes = 0;
    // A longer name such as "scripts" must not match. The test for end comes first, so nothing is
    // read past the text.
    const auto delimits = [end](const char *q) { return q == end || isSpace(*q) || *q == '/' || *q == '>'; };
    while (p < end) {
        const char c = *p;
        if (c == '-') {
            ++dashes;
            ++p;
            continue;
        }
        const int dashRun = dashes;
        dashes = 0;
        if (state == Data) {
            if (c == '<' && p + 3 < end && p[1] == '!' && p[2] == '-' && p[3] == '-') {
                state = Escaped;
                // The two dashes of the opener may also serve the closer, so a bracket right after
                // them returns to Data at once.
                dashes = 2;
                p += 4;
                continue;
            }
        } else if (c == '>' && dashRun >= 2) {
            state = Data;
            ++p;
            continue;
        }
        if (c == '<') {
            if (state != DoubleEscaped && startsWithNoCase(p + 1, end, "/script") && delimits(p + 8))
                return p;
            if (state == Escaped && startsWithNoCase(p + 1, end, "script") && delimits(p + 7)) {
                state = DoubleEscaped;
                p += 7;
                continue;
            }
            if (state == DoubleEscaped && startsWithNoCase(p + 1, end, "/script") && delimits(p + 8)) {
                state = Escaped;
                p += 8;
                continue;
            }
        }
        ++p;
    }
    return nullptr;
}

/// Where the end tag of a raw-text element starts, or null when its text runs to the end.
const char *rawTextEnd(const QByteArray &name, const char *p, const char *end)
{
    if (name == "script")
        return scriptEnd(p, end);
    // The name has to be lower case, because startsWithNoCase() folds only the text.
    const QByteArray closer = "</" + name;
    while ((p = find(p, end, "</")) != nullptr) {
        if (startsWithNoCase(p, end, closer.constData())) {
            const char *after = p + closer.size();
            // The name must end here: an end tag for "titles" does not end a title, and the search
            // goes on past it.
            if (after == end || isSpace(*after) || *after == '/' || *after == '>')
                return p;
        }
        p += 2;
    }
    return nullptr;
}

// Serves one run over one text. It points into the caller's bytes without owning them, so the
// array given to the constructor has to outlive run().
class NestingGuard
{
public:
    NestingGuard(const QByteArray &html, const HtmlNestingLimits &limits)
        : m_limits(limits), m_begin(html.constData()), m_end(html.constData() + html.size())
    {
        // The output never outgrows the input: at most one space is added for each dropped tag,
        // and the shortest tag has three characters.
        m_out.reserve(html.size());
    }

    QByteArray run();

private:
    // Chooses the rule set for the next tag. With nothing open, or directly inside an integration
    // point such as an SVG desc, the HTML rules apply.
    bool htmlContent() const
    {
        return m_stack.isEmpty() || m_stack.last().space == Space::Html || m_stack.last().integrationPoint;
    }
    int depth() const { return m_stack.size(); }
    bool inSelect() const;
    int indexOf(const char *name, quint16 boundaries) const;
    int indexOfAny(quint16 trait, quint16 boundaries) const;
    int paragraphInButtonScope() const;
    bool inTableOrTemplate() const;
    void popTo(int index);
    void push(const Tag &tag, Space space, bool integrationPoint = false);

    const char *markupDeclaration(const char *p);
    const char *startTag(const char *lt);
    const char *endTag(const char *lt);
    const char *skipRawText(const QByteArray &name, const char *from);

    // What a start tag does to the open elements; false when the tag is to be dropped.
    bool htmlStartTag(const Tag &tag);
    bool foreignStartTag(const Tag &tag);
    void htmlEndTag(const QByteArray &name);
    void foreignEndTag(const QByteArray &name, bool bare);
    bool selectStartTag(const Tag &tag, bool *handled);

    void copy(const char *from, const char *to) { m_out.append(from, int(to - from)); }
    // Where the text before what is left out could join the text after into markup or a
    // reference ("<" and "p>", "&am" and "p;"), a space keeps them apart.
    const char *dropped(const char *resume)
    {
        // Walks back over the characters that could belong to an unfinished tag or reference, and
        // stops at the first other one. After "a & b" it stops at the space, so nothing is added.
        // Looking at no more than 64 bytes keeps the cost of each drop constant.
        for (int i = m_out.size() - 1, stop = qMax(0, m_out.size() - 64); i >= stop; --i) {
            const char c = m_out.at(i);
            if (c == '<' || c == '&') {
                m_out.append(' ');
                break;
            }
            if (!isAsciiAlpha(c) && !(c >= '0' && c <= '9') && c != '#' && c != '/' && c != '!' && c != '?'
                && c != '-')
                break;
        }
        return resume;
    }

    const HtmlNestingLimits m_limits;
    const char *const m_begin;
    const char *const m_end;
    QByteArray m_out;
    // Outermost element first, the current one last. The HTML rules keep html, head and body out
    // of it, so the depth limit does not count those.
    QVector<OpenElement> m_stack;
    // Formatting that still counts as open, which can be more than the stack holds: the tree
    // builder reopens formatting that was cut short by the end of a block. After a div with an
    // unclosed b in it ends, the stack is empty but this is still 1.
    int m_openFormatting = 0;
    // Whether the last start tag went by the HTML rules, under which script, style and the
    // like switch the tokenizer to raw text.
    bool m_lastStartWasHtml = false;
};

// Looks only through option and optgroup. Any other element on top, such as a template, means that
// the usual rules apply again inside the select.
bool NestingGuard::inSelect() const
{
    for (int i = m_stack.size() - 1; i >= 0; --i) {
        const QByteArray &name = m_stack.at(i).name;
        if (name == "select")
            return m_stack.at(i).space == Space::Html;
        if (name != "option" && name != "optgroup")
            return false;
    }
    return false;
}

// Index of the innermost HTML element of that name, or -1. The name is tested before the boundary,
// so an element that is itself a boundary, such as object, can be found. An integration point ends
// the search even when boundaries is 0.
int NestingGuard::indexOf(const char *name, quint16 boundaries) const
{
    for (int i = m_stack.size() - 1; i >= 0; --i) {
        const OpenElement &element = m_stack.at(i);
        if (element.name == name && element.space == Space::Html)
            return i;
        if (element.traits & boundaries || element.integrationPoint)
            return -1;
    }
    return -1;
}

int NestingGuard::indexOfAny(quint16 trait, quint16 boundaries) const
{
    for (int i = m_stack.size() - 1; i >= 0; --i) {
        const OpenElement &element = m_stack.at(i);
        if (element.traits & trait && element.space == Space::Html)
            return i;
        if (element.traits & boundaries || element.integrationPoint)
            return -1;
    }
    return -1;
}

/// Whether a table or a template is open, whose content may be table parts.
bool NestingGuard::inTableOrTemplate() const
{
    for (int i = m_stack.size() - 1; i >= 0; --i) {
        const OpenElement &element = m_stack.at(i);
        if (element.name == "table" && element.space == Space::Html)
            return true;
        if (element.name == "template" || element.integrationPoint)
            return element.name == "template";
    }
    return false;
}

// A button ends this search as well: in a p that holds a button, a div within the button leaves
// the p open.
int NestingGuard::paragraphInButtonScope() const
{
    for (int i = m_stack.size() - 1; i >= 0; --i) {
        const OpenElement &element = m_stack.at(i);
        if (element.name == "p" && element.space == Space::Html)
            return i;
        if (element.traits & ScopeBoundary || element.integrationPoint
            || (element.name == "button" && element.space == Space::Html))
            return -1;
    }
    return -1;
}

// Closes the element at index and everything inside it. A negative index does nothing, so the
// result of a search can be passed straight in.
void NestingGuard::popTo(int index)
{
    if (index < 0)
        return;
    // Innermost first, so that with several Marker elements the outermost sets the final count. If
    // 2 formatting elements were open before a td and 3 more opened in it, closing the td returns
    // from 5 to 2.
    while (m_stack.size() > index) {
        const OpenElement element = m_stack.takeLast();
        // Closing a cell, caption or object ends the formatting opened inside it.
        if (element.traits & Marker && element.space == Space::Html)
            m_openFormatting = element.formattingBefore;
    }
}

// Does not check the depth; callers must have made sure there is room.
void NestingGuard::push(const Tag &tag, Space space, bool integrationPoint)
{
    OpenElement element;
    element.name = tag.name;
    element.traits = space == Space::Html ? traitsOf(tag.name) : 0;
    // An integration point shuts off the HTML inside it from the elements around it, so searches
    // for scope have to stop there.
    if (space != Space::Html && integrationPoint)
        element.traits = Special | ScopeBoundary;
    element.space = space;
    element.integrationPoint = integrationPoint;
    element.formattingBefore = m_openFormatting;
    m_stack.append(element);
}

// Each branch returns a position past what it handled, so the loop always advances. Text between
// tags is copied unread.
QByteArray NestingGuard::run()
{
    const char *p = m_begin;
    while (p < m_end) {
        const char *lt = static_cast<const char *>(memchr(p, '<', size_t(m_end - p)));
        if (!lt) {
            copy(p, m_end);
            break;
        }
        copy(p, lt);
        const char *next = lt + 1;
        if (next == m_end) {
            copy(lt, m_end);
            break;
        }
        if (*next == '!') {
            p = markupDeclaration(lt);
        } else if (*next == '?') {
            // The tokenizer takes this as a comment that ends at the first closing bracket, quoted
            // or not.
            const char *gt = static_cast<const char *>(memchr(next, '>', size_t(m_end - next)));
            p = gt ? gt + 1 : m_end;
            copy(lt, p);
        } else if (*next == '/') {
            p = endTag(lt);
        } else if (isAsciiAlpha(*next)) {
            p = startTag(lt);
        } else {
            // A lone opening bracket is text. Only that character is copied, so a real tag right
            // after it is still seen.
            copy(lt, next);
            p = next;
        }
    }
    return m_out;
}

// Comments, doctypes and CDATA sections are copied whole, so that tags written inside them do not
// reach the stack.
const char *NestingGuard::markupDeclaration(const char *lt)
{
    const char *p = lt + 2;
    const char *stop = nullptr;
    if (m_end - p >= 2 && p[0] == '-' && p[1] == '-') {
        p += 2;
        if (p < m_end && *p == '>') {
            stop = p + 1; // <!-->
        } else if (m_end - p >= 2 && p[0] == '-' && p[1] == '>') {
            stop = p + 2; // <!--->
        } else {
            for (const char *q = p; (q = find(q, m_end, "--")) != nullptr; ++q) {
                // Any number of dashes may come before the bracket, so the whole run is skipped
                // before looking at what follows it.
                const char *after = q + 2;
                while (after < m_end && *after == '-')
                    ++after;
                if (after < m_end && *after == '>') {
                    stop = after + 1;
                    break;
                }
                if (m_end - after >= 2 && after[0] == '!' && after[1] == '>') {
                    stop = after + 2;
                    break;
                }
                // The loop's own step then resumes right after the dashes, so a long run of them
                // is not scanned again from each of its positions.
                q = after - 1;
            }
        }
    } else if (!htmlContent() && m_end - p >= 7 && memcmp(p, "[CDATA[", 7) == 0) {
        // CDATA exists only in SVG and MathML. In HTML content the same text is a comment up to
        // the first closing bracket, which the last branch handles.
        const char *close = find(p + 7, m_end, "]]>");
        stop = close ? close + 3 : nullptr;
    } else {
        const char *gt = static_cast<const char *>(memchr(p, '>', size_t(m_end - p)));
        stop = gt ? gt + 1 : nullptr;
    }
    // Without an end, the construct takes the rest of the text, as it does in the tokenizer.
    if (!stop)
        stop = m_end;
    copy(lt, stop);
    return stop;
}

const char *NestingGuard::skipRawText(const QByteArray &name, const char *from)
{
    const char *closer = rawTextEnd(name, from, m_end);
    if (!closer)
        return m_end;
    // An end tag may carry spaces or attributes, so it is read as a full tag to find where it
    // stops.
    const Tag tag = readTag(closer + 2, m_end, false);
    return tag.complete ? tag.end : m_end;
}

const char *NestingGuard::startTag(const char *lt)
{
    const Tag tag = readTag(lt + 1, m_end, true);
    if (!tag.complete) {
        copy(lt, m_end); // a tag cut off by the end is dropped by the tokenizer itself
        return m_end;
    }
    // Only the tag goes, and before it has touched the stack; its content is then read as if it
    // had not been there.
    if (tag.attributeCount > m_limits.maxAttributes)
        return dropped(tag.end);

    m_lastStartWasHtml = false;
    const bool keep = htmlContent() ? htmlStartTag(tag) : foreignStartTag(tag);
    // The flag matters because a style or title inside SVG is an ordinary element whose tags must
    // be followed, and because a select ignores most raw-text start tags.
    const bool rawText = (traitsOf(tag.name) & RawText) && m_lastStartWasHtml;
    const char *end = tag.end;
    // A dropped raw-text element takes its text with it; otherwise that text would be left behind
    // and read as markup.
    if (rawText)
        end = skipRawText(tag.name, tag.end);
    if (keep) {
        // Nothing ends plaintext, so all that follows is text and needs no tracking.
        if (tag.name == "plaintext" && m_lastStartWasHtml) {
            copy(lt, m_end);
            return m_end;
        }
        copy(lt, end);
        return end;
    }
    return dropped(end);
}

const char *NestingGuard::endTag(const char *lt)
{
    const char *p = lt + 2;
    if (p == m_end) {
        copy(lt, m_end);
        return m_end;
    }
    if (*p == '>') {
        copy(lt, p + 1);
        return p + 1;
    }
    if (!isAsciiAlpha(*p)) {
        const char *gt = static_cast<const char *>(memchr(p, '>', size_t(m_end - p)));
        const char *stop = gt ? gt + 1 : m_end;
        copy(lt, stop);
        return stop;
    }
    const Tag tag = readTag(p, m_end, false);
    if (!tag.complete) {
        copy(lt, m_end);
        return m_end;
    }
    if (tag.attributeCount > m_limits.maxAttributes)
        return dropped(tag.end);
    // The second argument of foreignEndTag() is true when nothing stands between the name and the
    // closing bracket, not even a space.
    if (htmlContent())
        htmlEndTag(tag.name);
    else
        foreignEndTag(tag.name, tag.end - 1 - p == tag.name.size());
    // Copied whether or not it closed anything, since the stack was updated for exactly this tag.
    // The end tag of a dropped start tag may thus close an outer element of the same name, which
    // only lowers the depth.
    copy(lt, tag.end);
    return tag.end;
}

// Returns whether to keep the tag; handled tells htmlStartTag() whether the tag is finished with
// or must still go through the usual rules.
bool NestingGuard::selectStartTag(const Tag &tag, bool *handled)
{
    *handled = true;
    const QByteArray &name = tag.name;
    if (name == "option" || name == "optgroup") {
        // An option cannot hold another option or an optgroup, so the open one closes first; a new
        // optgroup then closes an open optgroup too.
        if (!m_stack.isEmpty() && m_stack.last().name == "option")
            popTo(m_stack.size() - 1);
        if (name == "optgroup" && !m_stack.isEmpty() && m_stack.last().name == "optgroup")
            popTo(m_stack.size() - 1);
        if (depth() >= m_limits.maxDepth)
            return false;
        push(tag, Space::Html);
        return true;
    }
    // Table parts leave a select opened inside a table or template (as the tree builder's "in
    // select in table" does; where it would ignore them instead, leaving counts more open
    // elements later, never fewer); the others here leave any select.
    const bool tablePart = name == "caption" || name == "table" || name == "tbody" || name == "tfoot"
                           || name == "thead" || name == "tr" || name == "td" || name == "th";
    if (name == "select" || name == "input" || name == "keygen" || name == "textarea" || (tablePart && inTableOrTemplate())) {
        // A select start tag inside a select acts as its end tag and is done. The others close the
        // select and then go on as if it had never been open.
        popTo(indexOf("select", 0));
        *handled = name == "select";
        return true;
    }
    if (name == "script")
        return true;
    if (name == "template") {
        if (depth() >= m_limits.maxDepth)
            return false;
        // With the template on top, inSelect() is false, so its content follows the usual rules
        // until it closes.
        push(tag, Space::Html);
        return true;
    }
    return true; // ignored by the tree builder
}

bool NestingGuard::htmlStartTag(const Tag &tag)
{
    m_lastStartWasHtml = true;
    const QByteArray &name = tag.name;
    if (inSelect()) {
        bool handled = false;
        const bool keep = selectStartTag(tag, &handled);
        if (handled) {
            // Only script switches to raw text in a select. The start tags of style or title are
            // ignored there, and what follows them is read as markup.
            m_lastStartWasHtml = name == "script";
            return keep;
        }
    }
    if (name == "html" || name == "body" || name == "head")
        return true;
    // Table parts outside a table are ignored.
    const bool tablePart = name == "td" || name == "th" || name == "tr" || name == "tbody" || name == "thead"
                           || name == "tfoot" || name == "caption" || name == "colgroup" || name == "col";
    // Pushing them would count elements that the tree never has.
    if (tablePart && !inTableOrTemplate())
        return true;
    const quint16 traits = traitsOf(name);
    const bool pushes = !(traits & (Void | RawText)) && name != "plaintext"
                        && !((name == "svg" || name == "math") && tag.selfClosing);
    // Room for the row and section a cell may open as well. Nothing is changed before this test:
    // a tag that is dropped must leave the open elements as they are.
    const int room = name == "td" || name == "th" ? 3 : name == "tr" ? 2 : 1;
    if (pushes && depth() + room > m_limits.maxDepth)
        return false;
    // Needs a limit of its own, because the tree builder reopens all open formatting in a new
    // block: few tags can then create many elements, at a depth the stack does not show.
    if (traits & Formatting && m_openFormatting >= m_limits.maxOpenFormatting)
        return false;
    // These are not pushed but still take up one level in the tree while they last.
    if ((traits & RawText || name == "plaintext") && depth() >= m_limits.maxDepth)
        return false;

    if (traits & ClosesParagraph) {
        popTo(paragraphInButtonScope());
    }
    // Only a heading that is the current element closes: h2 directly in h1 ends the h1, but not
    // when a span is open in between.
    if (traits & Heading && !m_stack.isEmpty() && m_stack.last().traits & Heading)
        popTo(m_stack.size() - 1);
    if (name == "li" || name == "dd" || name == "dt") {
        // An li in a div in an li closes the outer li, because div is passed over; an li in a ul
        // in an li does not, because ul stops the search. For dd and dt, either one closes the
        // other.
        for (int i = m_stack.size() - 1; i >= 0; --i) {
            const OpenElement &element = m_stack.at(i);
            const bool same = name == "li" ? element.name == "li" : (element.name == "dd" || element.name == "dt");
            if (same && element.space == Space::Html) {
                popTo(i);
                break;
            }
            if (element.traits & Special && element.name != "address" && element.name != "div"
                && element.name != "p")
                break;
        }
        popTo(paragraphInButtonScope());
    }
    if (name == "button") {
        const int button = indexOf("button", ScopeBoundary);
        if (button >= 0)
            popTo(button);
    }
    if (name == "td" || name == "th" || name == "tr" || name == "tbody" || name == "thead" || name == "tfoot") {
        // A new cell closes the open cell, a row the open row, a section the open section.
        for (int i = m_stack.size() - 1; i >= 0; --i) {
            // Stopping at the table keeps a nested table's cells from closing those of the table
            // around it.
            const QByteArray &open = m_stack.at(i).name;
            if (open == "table" || open == "template" || open == "html" || m_stack.at(i).space != Space::Html)
                break;
            const bool cell = open == "td" || open == "th";
            const bool section = open == "tbody" || open == "thead" || open == "tfoot";
            if ((name == "td" || name == "th") ? cell : name == "tr" ? open == "tr" : section) {
                // Closes what is inside as well: a new tr found while a td is open ends the cell
                // together with its row.
                popTo(i);
                break;
            }
        }
    }
    // A cell or row straight in a table opens the row and section it lacks.
    const auto openImplied = [this](const char *implied) {
        Tag tag;
        tag.name = implied;
        push(tag, Space::Html);
    };
    // A td straight in a table at depth 1 pushes tbody, tr and then itself, which makes depth 4.
    // No limit is checked here, as the room was reserved above.
    if ((name == "td" || name == "th" || name == "tr") && !m_stack.isEmpty() && m_stack.last().name == "table") {
        openImplied("tbody");
    }
    if ((name == "td" || name == "th") && !m_stack.isEmpty()
        && (m_stack.last().name == "tbody" || m_stack.last().name == "thead" || m_stack.last().name == "tfoot")) {
        openImplied("tr");
    }
    // Links and nobr do not nest, so the open one is ended as by its end tag. The Marker boundary
    // lets a link in a table cell leave one outside the table alone.
    if ((name == "a" || name == "nobr") && indexOf(name.constData(), Marker) >= 0)
        htmlEndTag(name);
    if ((name == "option" || name == "optgroup") && !m_stack.isEmpty() && m_stack.last().name == "option")
        popTo(m_stack.size() - 1);

    // From here on the content is foreign, and its tags go to foreignStartTag() until the element
    // closes or an integration point opens.
    if (name == "svg") {
        if (!tag.selfClosing)
            push(tag, Space::Svg);
        return true;
    }
    if (name == "math") {
        if (!tag.selfClosing)
            push(tag, Space::MathMl);
        return true;
    }
    // Void and raw-text elements stop here, after they have closed what they close.
    if (!pushes)
        return true;
    if (traits & Formatting)
        ++m_openFormatting;
    push(tag, Space::Html);
    return true;
}

// Called only while an SVG or MathML element that is not an integration point is on top, so the
// stack is never empty here.
bool NestingGuard::foreignStartTag(const Tag &tag)
{
    const QByteArray &name = tag.name;
    const bool leaves = traitsOf(name) & LeavesForeign
                        || (name == "font"
                            && (hasAttribute(tag, "color") || hasAttribute(tag, "face") || hasAttribute(tag, "size")));
    if (leaves) {
        // Dropped, if at all, before anything closes: a tag the tree builder never sees closes
        // nothing.
        if (depth() + 3 > m_limits.maxDepth
            || (traitsOf(name) & Formatting && m_openFormatting >= m_limits.maxOpenFormatting))
            return false;
        // Finds the outermost foreign element of the current run: a p inside svg and g closes both
        // and then opens as HTML.
        int index = m_stack.size();
        while (index > 0 && m_stack.at(index - 1).space != Space::Html && !m_stack.at(index - 1).integrationPoint)
            --index;
        popTo(index);
        return htmlStartTag(tag);
    }
    m_lastStartWasHtml = false;
    // Unlike in HTML, the slash counts for any element here, and nothing is left open.
    if (tag.selfClosing)
        return true;
    if (depth() >= m_limits.maxDepth)
        return false;
    // Inside SVG even <math> is an SVG element, and the reverse; only an annotation-xml opens
    // SVG within MathML.
    const OpenElement &parent = m_stack.last();
    const Space space = parent.space == Space::MathMl && parent.name == "annotation-xml" && name == "svg"
                            ? Space::Svg
                            : parent.space;
    bool integrationPoint = false;
    // Spelled in lower case, since readTag() has folded the name.
    if (space == Space::Svg)
        integrationPoint = name == "foreignobject" || name == "desc" || name == "title";
    else if (space == Space::MathMl)
        integrationPoint = name == "mi" || name == "mo" || name == "mn" || name == "ms" || name == "mtext"
                           || (name == "annotation-xml"
                               && (attributeValue(tag, "encoding") == "text/html"
                                   || attributeValue(tag, "encoding") == "application/xhtml+xml"));
    push(tag, space, integrationPoint);
    return true;
}

void NestingGuard::htmlEndTag(const QByteArray &name)
{
    if (inSelect()) {
        // Inside a select no other end tag has an effect.
        if (name == "option" || name == "optgroup" || name == "select" || name == "template") {
            const int index = indexOf(name.constData(), 0);
            if (index >= 0)
                popTo(index);
        }
        return;
    }
    const quint16 traits = traitsOf(name);
    if (name == "body" || name == "html" || name == "br")
        return;
    // Without an open p, the tree builder inserts an empty one and closes it at once, so the depth
    // is the same afterwards.
    if (name == "p") {
        popTo(paragraphInButtonScope());
        return;
    }
    if (name == "form") {
        // The form alone leaves the open elements; what it holds stays open.
        const int form = indexOf("form", ScopeBoundary);
        if (form >= 0)
            m_stack.remove(form);
        return;
    }
    if (name == "li") {
        // A list inside the item shields it: an li end tag after an unclosed ul is ignored.
        for (int i = m_stack.size() - 1; i >= 0; --i) {
            const OpenElement &element = m_stack.at(i);
            if (element.name == "li" && element.space == Space::Html) {
                popTo(i);
                return;
            }
            if (element.traits & ScopeBoundary || element.integrationPoint || element.name == "ol"
                || element.name == "ul")
                return;
        }
        return;
    }
    if (traits & Heading) {
        // Any heading's end tag closes the nearest heading, so an h2 end tag ends an h1.
        const int heading = indexOfAny(Heading, ScopeBoundary);
        if (heading >= 0)
            popTo(heading);
        return;
    }
    if (traits & Formatting) {
        const int index = indexOf(name.constData(), ScopeBoundary);
        if (index >= 0) {
            // Without a block inside, everything from the element inward closes but only one
            // formatting element ends. With i open in b, the end of b takes the depth from 2 to 0
            // and the count from 2 to 1, as the i is reopened later.
            bool furthestBlock = false;
            for (int i = index + 1; i < m_stack.size(); ++i)
                furthestBlock = furthestBlock || m_stack.at(i).traits & Special;
            // With a block inside, the tree builder moves the formatting into it rather than
            // closing anything: the depth stays.
            if (!furthestBlock) {
                popTo(index);
                m_openFormatting = qMax(0, m_openFormatting - 1);
            }
            return;
        }
    }
    if (name == "td" || name == "th" || name == "tr" || name == "tbody" || name == "thead" || name == "tfoot"
        || name == "table" || name == "caption") {
        // The name is compared before the boundary, so a table's end tag finds the table itself,
        // while a td end tag cannot reach past the nearest table to an outer cell.
        for (int i = m_stack.size() - 1; i >= 0; --i) {
            const OpenElement &element = m_stack.at(i);
            if (element.name == name && element.space == Space::Html) {
                popTo(i);
                return;
            }
            if (element.name == "table" || element.name == "template" || element.name == "html"
                || element.integrationPoint)
                return;
        }
        return;
    }
    if (traits & Special) {
        popTo(indexOf(name.constData(), ScopeBoundary));
        return;
    }
    // gumbo tells elements apart by its table of known tags: an end tag of a name it does not
    // know closes the nearest element it does not know, whatever its name.
    const bool unknown = isUnknownToGumbo(name);
    // With two unknown elements x-a and x-b open, the end tag of x-a closes only x-b, the nearest
    // one.
    for (int i = m_stack.size() - 1; i >= 0; --i) {
        const OpenElement &element = m_stack.at(i);
        const bool same = unknown ? isUnknownToGumbo(element.name) : element.name == name;
        if (same && element.space == Space::Html) {
            popTo(i);
            return;
        }
        // A block in between shields the element: the end tag of a span does nothing while a div
        // inside it is open.
        if (element.traits & Special)
            return;
    }
}

// As gumbo reads an end tag in SVG or MathML: it closes a foreign element only when it is its
// bare name (gumbo compares all between "</" and ">"), and </p> and </br> are no exception (a
// later HTML draft has them close the foreign elements first).
void NestingGuard::foreignEndTag(const QByteArray &name, bool bare)
{
    // Goes outward through the foreign elements. At the first HTML element the tag is handled as
    // HTML, so a div end tag inside svg closes the svg along with the div around it; when no HTML
    // element is open, nothing happens.
    for (int i = m_stack.size() - 1; i >= 0; --i) {
        const OpenElement &element = m_stack.at(i);
        if (element.space == Space::Html) {
            htmlEndTag(name);
            return;
        }
        if (bare && element.name == name) {
            popTo(i);
            return;
        }
    }
}

} // namespace

// Each call has a guard of its own, so no state passes from one text to the next.
QByteArray boundHtmlNesting(const QByteArray &html, const HtmlNestingLimits &limits)
{
    return NestingGuard(html, limits).run();
}

} // namespace Orvane
