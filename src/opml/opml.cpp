/*
 * Turns an OPML list into a tree of Outline values and writes such a tree back as XML.
 * Document::read() takes the DOM from a DocumentSource, checks its root, fills the head fields and
 * hands the body to readOutlines(). toXml() goes the other way through writeOutlines() and
 * writeOutlineStart(), and both directions rely on knownAttribute() to tell OPML's own attributes
 * from the rest. Outline and Document keep their fields in reference-counted private objects.
 * Reading, writing and feeds() walk the tree with explicit stacks, so deep nesting costs heap
 * instead of call stack.
 */
#include <Orvane/opml.h>

#include <Orvane/datetools.h>
#include <Orvane/documentsource.h>

#include "../text/texttools_p.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QLocale>
#include <QXmlStreamWriter>

#include <algorithm>
#include <utility>

namespace Orvane {
namespace Opml {

// An outline with an xmlUrl is a feed and one with children is a folder; nothing keeps it from
// being both, and feeds() allows for that.
class OutlinePrivate : public QSharedData
{
public:
    QString text;
    QString title;
    QString type;
    QString xmlUrl;
    QString htmlUrl;
    QString description;
    QStringList categories;
    // Name and value of the attributes knownAttribute() does not recognise. The reader stores them
    // sorted, while setOtherAttributes() keeps the order it is given.
    QList<QPair<QString, QString>> otherAttributes;
    QList<Outline> children;
};

Outline::Outline() : d(new OutlinePrivate) {}
Outline::Outline(const Outline &other) = default;
Outline &Outline::operator=(const Outline &other) = default;
Outline::~Outline() = default;

QString Outline::text() const { return d->text; }
void Outline::setText(const QString &text) { d->text = text; }
QString Outline::title() const { return d->title; }
void Outline::setTitle(const QString &title) { d->title = title; }
// Prefers the title and falls back to the text, the reverse of writeOutlineStart(), which prefers
// the text and falls back to the title.
QString Outline::displayName() const { return d->title.isEmpty() ? d->text : d->title; }
QString Outline::type() const { return d->type; }
void Outline::setType(const QString &type) { d->type = type; }
QString Outline::xmlUrl() const { return d->xmlUrl; }
void Outline::setXmlUrl(const QString &url) { d->xmlUrl = url; }
QString Outline::htmlUrl() const { return d->htmlUrl; }
void Outline::setHtmlUrl(const QString &url) { d->htmlUrl = url; }
QString Outline::description() const { return d->description; }
void Outline::setDescription(const QString &description) { d->description = description; }
QStringList Outline::categories() const { return d->categories; }
void Outline::setCategories(const QStringList &categories) { d->categories = categories; }
QList<QPair<QString, QString>> Outline::otherAttributes() const { return d->otherAttributes; }
void Outline::setOtherAttributes(const QList<QPair<QString, QString>> &attributes) { d->otherAttributes = attributes; }
QList<Outline> Outline::children() const { return d->children; }
void Outline::setChildren(const QList<Outline> &children) { d->children = children; }
void Outline::appendChild(const Outline &child) { d->children.append(child); }
// The reader trims addresses but setXmlUrl() does not, so the check trims again: an address made
// only of blanks is no feed.
bool Outline::isFeed() const { return !d->xmlUrl.trimmed().isEmpty(); }

bool Outline::operator==(const Outline &other) const
{
    // Two copies that still share their data are equal without looking further. Otherwise the
    // fields are compared one by one, and the children by this same operator. Lists compare by
    // position, so the same categories or attributes in another order make the outlines differ.
    return d == other.d
        || (d->text == other.d->text && d->title == other.d->title && d->type == other.d->type
            && d->xmlUrl == other.d->xmlUrl && d->htmlUrl == other.d->htmlUrl
            && d->description == other.d->description && d->categories == other.d->categories
            && d->otherAttributes == other.d->otherAttributes && d->children == other.d->children);
}

class DocumentPrivate : public QSharedData
{
public:
    // A document built in code starts out valid; only read() clears this, and it sets errorString
    // along with it.
    bool valid = true;
    QString errorString;
    QStringList repairs;
    // The version as read, empty for a document built in code. toXml() does not use it.
    QString version;
    QString title;
    QDateTime dateCreated;
    QDateTime dateModified;
    QString ownerName;
    QString ownerEmail;
    QList<Outline> outlines;
};

Document::Document() : d(new DocumentPrivate) {}
Document::Document(const Document &other) = default;
Document &Document::operator=(const Document &other) = default;
Document::~Document() = default;

bool Document::isValid() const { return d->valid; }
QString Document::errorString() const { return d->errorString; }
QStringList Document::repairs() const { return d->repairs; }
QString Document::version() const { return d->version; }
QString Document::title() const { return d->title; }
void Document::setTitle(const QString &title) { d->title = title; }
QDateTime Document::dateCreated() const { return d->dateCreated; }
void Document::setDateCreated(const QDateTime &date) { d->dateCreated = date; }
QDateTime Document::dateModified() const { return d->dateModified; }
void Document::setDateModified(const QDateTime &date) { d->dateModified = date; }
QString Document::ownerName() const { return d->ownerName; }
void Document::setOwnerName(const QString &name) { d->ownerName = name; }
QString Document::ownerEmail() const { return d->ownerEmail; }
void Document::setOwnerEmail(const QString &email) { d->ownerEmail = email; }
QList<Outline> Document::outlines() const { return d->outlines; }
void Document::setOutlines(const QList<Outline> &outlines) { d->outlines = outlines; }
void Document::appendOutline(const Outline &outline) { d->outlines.append(outline); }

namespace {

// OPML names its attributes in camel case, but lists written by hand or by old tools vary the
// case ("xmlurl", "XMLURL"), so the known names are matched without it.
enum class Known { Text, Title, Type, XmlUrl, HtmlUrl, Description, Category, Other };

// The table holds the names in lower case and the comparison ignores case, so "XMLURL" gives
// XmlUrl. A name not in the table gives Other, which the reader keeps as an extra attribute and
// the writer takes as leave to write it as one.
Known knownAttribute(const QString &name)
{
    static const std::pair<const char *, Known> names[] = {
        {"text", Known::Text},       {"title", Known::Title},
        {"type", Known::Type},       {"xmlurl", Known::XmlUrl},
        {"htmlurl", Known::HtmlUrl}, {"description", Known::Description},
        {"category", Known::Category}};
    for (const auto &entry : names) {
        if (name.compare(QLatin1String(entry.first), Qt::CaseInsensitive) == 0)
            return entry.second;
    }
    return Known::Other;
}

// Blank parts are dropped: " news, ,tech" gives "news" and "tech", and an empty value gives an
// empty list.
QStringList splitCategories(const QString &value)
{
    QStringList categories;
    for (const QString &part : value.split(QLatin1Char(','))) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            categories.append(trimmed);
    }
    return categories;
}

// Fills an outline from the element's own attributes only; its children are added later by
// readOutlines().
Outline outlineFromAttributes(const QDomElement &element)
{
    Outline outline;
    QList<QPair<QString, QString>> others;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        const QString name = attribute.nodeName();
        const QString value = attribute.value();
        switch (knownAttribute(name)) {
        case Known::Text: outline.setText(value); break;
        case Known::Title: outline.setTitle(value); break;
        case Known::Type: outline.setType(value); break;
        // Blanks around an address are dropped, while text, title and description keep theirs.
        case Known::XmlUrl: outline.setXmlUrl(value.trimmed()); break;
        case Known::HtmlUrl: outline.setHtmlUrl(value.trimmed()); break;
        case Known::Description: outline.setDescription(value); break;
        case Known::Category: outline.setCategories(splitCategories(value)); break;
        case Known::Other: others.append(qMakePair(name, value)); break;
        }
    }
    // QDomNamedNodeMap promises no particular order, so the extras are sorted by name, then value.
    // Without this, reading one list twice could give outlines that compare unequal and XML that
    // differs.
    std::sort(others.begin(), others.end());
    outline.setOtherAttributes(others);
    return outline;
}

// Compares the local name, so a namespace prefix does not matter. Qt fills localName() only when
// the DOM was built with namespace processing; without that no outline would match.
bool isOutline(const QDomElement &element)
{
    return element.localName().compare(QLatin1String("outline"), Qt::CaseInsensitive) == 0;
}

// The outlines below parent, built without recursion: a list may nest as deep as the reader
// allows, and each level is finished before it is handed to the one above.
QList<Outline> readOutlines(const QDomElement &parent)
{
    // One entry per open element: next is the child to visit after the current one, outline is the
    // element itself without its children, and children gathers those already finished.
    struct Level
    {
        QDomElement next;
        Outline outline;
        QList<Outline> children;
    };
    // Other elements are stepped over together with their content, so an outline inside one of
    // them is not found. A null element, as for a list without a body, yields a null child and
    // thus an empty result.
    auto firstOutline = [](const QDomElement &from) {
        QDomElement child = from.firstChildElement();
        while (!child.isNull() && !isOutline(child))
            child = child.nextSiblingElement();
        return child;
    };
    auto nextOutline = [](const QDomElement &from) {
        QDomElement sibling = from.nextSiblingElement();
        while (!sibling.isNull() && !isOutline(sibling))
            sibling = sibling.nextSiblingElement();
        return sibling;
    };

    QList<Level> stack;
    // The bottom level stands for parent itself; its outline is a placeholder that is never handed
    // on.
    stack.append(Level{firstOutline(parent), Outline(), {}});
    while (true) {
        Level &top = stack.last();
        if (!top.next.isNull()) {
            const QDomElement element = top.next;
            // Advance before the append below: growing the stack may move its entries, after which
            // top must not be used.
            top.next = nextOutline(element);
            stack.append(Level{firstOutline(element), outlineFromAttributes(element), {}});
            continue;
        }
        // With only the bottom level left and nothing more to visit, the walk is over. For A
        // holding B, followed by C, the pushes are A, B, C; B is finished into A, then A and C
        // into the bottom level, which gives A, C.
        if (stack.size() == 1)
            return top.children;
        // Taken off first, so that last() below is the level of the parent element.
        Level finished = stack.takeLast();
        finished.outline.setChildren(finished.children);
        stack.last().children.append(finished.outline);
    }
}

// A missing parent or child gives an empty string, since QDom answers calls on a null element with
// null results. Unlike outline and attribute names, the name must match in case.
QString childText(const QDomElement &parent, const char *name)
{
    return parent.firstChildElement(QLatin1String(name)).text().trimmed();
}

// An invalid QDateTime stands for no date, and toXml() leaves such a date out. A parse result of 0
// counts as no date, the epoch itself included.
QDateTime readDate(const QString &text)
{
    if (text.isEmpty())
        return QDateTime();
    const unsigned int seconds = parseDate(text, RFCDate);
    return seconds == 0 ? QDateTime() : QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

} // namespace

Document Document::read(const DocumentSource &source)
{
    Document document;
    const QDomDocument dom = source.asDomDocument();
    // Stored ahead of the checks, so that a document that fails them still reports its repairs.
    document.d->repairs = source.repairs();
    const QDomElement root = dom.documentElement();
    if (dom.isNull()) {
        document.d->valid = false;
        // The source's own message is filled in last, so a "%1" inside it is not mistaken for a
        // place marker.
        document.d->errorString = QStringLiteral("not an OPML list: line %1, column %2: %3")
                                      .arg(source.errorLine())
                                      .arg(source.errorColumn())
                                      .arg(source.errorString());
        return document;
    }
    // Case and prefix of the root do not matter. On a mismatch the title, dates, owner and
    // outlines keep their defaults.
    if (root.localName().compare(QLatin1String("opml"), Qt::CaseInsensitive) != 0) {
        document.d->valid = false;
        document.d->errorString = QStringLiteral("not an OPML list: its root element is not opml");
        return document;
    }
    document.d->version = root.attribute(QStringLiteral("version"));
    const QDomElement head = root.firstChildElement(QStringLiteral("head"));
    document.d->title = childText(head, "title");
    document.d->dateCreated = readDate(childText(head, "dateCreated"));
    document.d->dateModified = readDate(childText(head, "dateModified"));
    document.d->ownerName = childText(head, "ownerName");
    document.d->ownerEmail = childText(head, "ownerEmail");
    document.d->outlines = readOutlines(root.firstChildElement(QStringLiteral("body")));
    return document;
}

// Collects the feeds at every depth. A folder X holding A and B, with C inside B, gives A, B, C if
// those three have addresses. Each result keeps its children, and a feed listed twice appears
// twice.
QList<Outline> Document::feeds() const
{
    QList<Outline> feeds;
    // Depth first in document order, with an explicit stack of the lists still to walk.
    QList<QPair<QList<Outline>, int>> stack;
    stack.append(qMakePair(d->outlines, 0));
    while (!stack.isEmpty()) {
        auto &top = stack.last();
        if (top.second == top.first.size()) {
            stack.removeLast();
            continue;
        }
        // The outline is copied and the index moved on before the append below, which may move the
        // entry top refers to.
        const Outline outline = top.first.at(top.second++);
        if (outline.isFeed())
            feeds.append(outline);
        if (!outline.children().isEmpty())
            stack.append(qMakePair(outline.children(), 0));
    }
    return feeds;
}

namespace {

// An attribute name that can be written without a namespace declaration; prefixed names (their
// namespace is not kept) and names XML cannot hold are dropped.
bool isWritableName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1String("xmlns")))
        return false;
    // A colon fails this test, which is what drops prefixed names. Digits, "-" and "." are
    // accepted after the first character only: "a-1" passes, "1a" does not.
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool letter = c.isLetter() || c == QLatin1Char('_');
        if (!(letter || (i > 0 && (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.')))))
            return false;
    }
    return true;
}

// Converted to UTC first, so that the fixed GMT is true: 01:30 at +02:00 becomes 23:30:00 GMT on
// the day before. The C locale keeps day and month names English whatever the user's locale. GMT
// is added outside the pattern, where its M would be read as a month.
QString rfc822(const QDateTime &date)
{
    return QLocale::c().toString(date.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")) + QStringLiteral(" GMT");
}

void writeAttribute(QXmlStreamWriter &writer, const char *name, const QString &value)
{
    if (!value.isEmpty())
        writer.writeAttribute(QLatin1String(name), xmlCarriable(value));
}

// Leaves the element open, so that child outlines can be written inside it; writeOutlines() closes
// it.
void writeOutlineStart(QXmlStreamWriter &writer, const Outline &outline)
{
    writer.writeStartElement(QStringLiteral("outline"));
    // OPML requires text; a feed without one is named by its title.
    writer.writeAttribute(QStringLiteral("text"), xmlCarriable(outline.text().isEmpty() ? outline.title() : outline.text()));
    // From here on empty values are left out, whereas text is written even when empty.
    writeAttribute(writer, "title", outline.title());
    writeAttribute(writer, "type", outline.type());
    writeAttribute(writer, "xmlUrl", outline.xmlUrl());
    writeAttribute(writer, "htmlUrl", outline.htmlUrl());
    writeAttribute(writer, "description", outline.description());
    writeAttribute(writer, "category", outline.categories().join(QLatin1Char(',')));
    for (const auto &attribute : outline.otherAttributes()) {
        // Code may have put a name such as "title" among the extras. Writing it could repeat an
        // attribute written above, which XML forbids, so known names are skipped in any case.
        if (isWritableName(attribute.first) && knownAttribute(attribute.first) == Known::Other)
            writer.writeAttribute(attribute.first, xmlCarriable(attribute.second));
    }
}

void writeOutlines(QXmlStreamWriter &writer, const QList<Outline> &outlines)
{
    // Without recursion, as the reader: a tree built in code may be deeper than any stack.
    QList<QPair<QList<Outline>, int>> stack;
    stack.append(qMakePair(outlines, 0));
    while (!stack.isEmpty()) {
        auto &top = stack.last();
        if (top.second == top.first.size()) {
            stack.removeLast();
            // A finished list ends the outline it belongs to. The outermost list belongs to the
            // body element, which toXml() opens and closes.
            if (!stack.isEmpty())
                writer.writeEndElement();
            continue;
        }
        const Outline outline = top.first.at(top.second++);
        writeOutlineStart(writer, outline);
        // Pushed even when empty, unlike in feeds(): taking the empty list off again is what
        // closes the element.
        stack.append(qMakePair(outline.children(), 0));
    }
}

} // namespace

// Writes the head and body even when they have no content, but the fields in the head only when
// set. Validity, error text and repairs are not written.
QByteArray Document::toXml() const
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("opml"));
    // Fixed, whatever version() returns for a list that was read.
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    writer.writeStartElement(QStringLiteral("head"));
    if (!d->title.isEmpty())
        writer.writeTextElement(QStringLiteral("title"), xmlCarriable(d->title));
    if (d->dateCreated.isValid())
        writer.writeTextElement(QStringLiteral("dateCreated"), rfc822(d->dateCreated));
    if (d->dateModified.isValid())
        writer.writeTextElement(QStringLiteral("dateModified"), rfc822(d->dateModified));
    if (!d->ownerName.isEmpty())
        writer.writeTextElement(QStringLiteral("ownerName"), xmlCarriable(d->ownerName));
    if (!d->ownerEmail.isEmpty())
        writer.writeTextElement(QStringLiteral("ownerEmail"), xmlCarriable(d->ownerEmail));
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("body"));
    writeOutlines(writer, d->outlines);
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

} // namespace Opml
} // namespace Orvane
