#include <Orvane/rss2/parser.h>

#include <Orvane/rss2/document.h>

#include <Orvane/documentsource.h>
#include "../core/documentsource_p.h"
#include "../core/xmlaccept_p.h"

#include <QHash>
#include <QSet>

namespace Orvane {
namespace RSS2 {

namespace {

// Lenient reading of element-based RSS, whose names have no namespace: the document element and
// the elements of the format in another case, where none of the exact case stands beside them,
// items beside the channel, and the items of documents concatenated after the first.

// The format's element names, by their lower case form.
const QHash<QString, QString> &rssNames()
{
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> byFoldedName;
        for (const char *name : {"rss", "channel", "item", "title", "link", "description", "language", "copyright",
                                 "managingEditor", "webMaster", "pubDate", "lastBuildDate", "category", "generator",
                                 "docs", "cloud", "ttl", "image", "rating", "textInput", "skipHours", "skipDays",
                                 "hour", "day", "url", "width", "height", "name", "author", "comments", "enclosure",
                                 "guid", "source"}) {
            const QString text = QString::fromLatin1(name);
            byFoldedName.insert(text.toLower(), text);
        }
        return byFoldedName;
    }();
    return names;
}

// The element under another name, with its attributes and children; a DOM element's name is
// fixed once it is made.
QDomElement renamed(QDomElement element, const QString &name)
{
    QDomElement replacement = element.ownerDocument().createElementNS(QString(), name);
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        replacement.setAttributeNS(attribute.namespaceURI(), attribute.name(), attribute.value());
    }
    while (!element.firstChild().isNull())
        replacement.appendChild(element.firstChild());
    element.parentNode().replaceChild(replacement, element);
    return replacement;
}

// The children of the element named in another case get the format's name, unless one of that
// name stands beside them; then the same one level down, where the format nests elements.
int normaliseNames(const QDomElement &parent, int depth)
{
    QSet<QString> present;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        present.insert(child.tagName());
    int renamedCount = 0;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (!child.namespaceURI().isEmpty())
            continue;
        const QString name = rssNames().value(child.tagName().toLower());
        // textinput is RSS 0.91's own spelling.
        if (!name.isNull() && name != child.tagName() && !present.contains(name) && child.tagName() != QLatin1String("textinput")) {
            child = renamed(child, name);
            ++renamedCount;
        }
        if (depth > 0 && child.hasChildNodes())
            renamedCount += normaliseNames(child, depth - 1);
    }
    return renamedCount;
}

QString times(int count)
{
    return count == 1 ? QStringLiteral("(1 time)") : QStringLiteral("(%1 times)").arg(count);
}

// The document element rss in another case; the only change accept() makes.
QDomElement rssElement(const DocumentSource &source, const QDomDocument &document)
{
    const QDomElement exact = document.namedItem(QStringLiteral("rss")).toElement();
    if (!exact.isNull() || !source.isLenient())
        return exact;
    QDomElement root = document.documentElement();
    if (root.isNull() || !root.namespaceURI().isEmpty() || root.tagName().toLower() != QLatin1String("rss"))
        return QDomElement();
    DocumentSourceInternals::addRepair(source, QStringLiteral("document element %1 read as rss").arg(root.tagName()));
    return renamed(root, QStringLiteral("rss"));
}

void readLeniently(const DocumentSource &source, const QDomElement &rss)
{
    if (const int count = normaliseNames(rss, 2))
        DocumentSourceInternals::addRepair(source, QStringLiteral("element names in another case read as RSS names %1").arg(times(count)));
    QDomElement channel = rss.firstChildElement(QStringLiteral("channel"));
    if (channel.isNull())
        return;
    int beside = 0;
    for (QDomElement item = rss.firstChildElement(QStringLiteral("item")); !item.isNull();) {
        const QDomElement next = item.nextSiblingElement(QStringLiteral("item"));
        if (item.namespaceURI().isEmpty()) {
            channel.appendChild(item);
            ++beside;
        }
        item = next;
    }
    if (beside)
        DocumentSourceInternals::addRepair(source, QStringLiteral("items beside the channel read as its items %1").arg(times(beside)));
    int appended = 0;
    const QList<QDomDocument> following = DocumentSourceInternals::takeFollowingDocuments(source);
    for (const QDomDocument &document : following) {
        const QDomElement otherChannel = document.documentElement().firstChildElement(QStringLiteral("channel"));
        for (QDomElement item = otherChannel.firstChildElement(QStringLiteral("item")); !item.isNull();
             item = item.nextSiblingElement(QStringLiteral("item"))) {
            channel.appendChild(rss.ownerDocument().importNode(item, true));
            ++appended;
        }
    }
    if (!following.isEmpty())
        DocumentSourceInternals::addRepair(source, QStringLiteral("items of the %1 documents after the first appended %2")
                                                       .arg(following.size())
                                                       .arg(times(appended)));
}

} // namespace

Parser::Parser() = default;
Parser::Parser(const Parser &other) = default;
Parser &Parser::operator=(const Parser &other) = default;
Parser::~Parser() = default;

bool Parser::accept(const DocumentSource &source) const
{
    const QDomDocument document = domForXmlAccept(source);
    if (document.isNull())
        return false;
    return !rssElement(source, document).isNull();
}

SpecificDocumentPtr Parser::parse(const DocumentSource &source) const
{
    const QDomDocument document = source.asDomDocument();
    if (source.isLenient()) {
        const QDomElement rss = rssElement(source, document);
        if (!rss.isNull())
            readLeniently(source, rss);
    }
    return SpecificDocumentPtr(new Document(Document::fromXML(document)));
}

QString Parser::format() const
{
    return QStringLiteral("rss2");
}

} // namespace RSS2
} // namespace Orvane
