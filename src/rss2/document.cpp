/*
 * Reads an RSS 2 channel on demand from its DOM element: the getters search the element's children
 * on each call, and only the guess at how items write titles and descriptions is kept. A Document
 * made from XML without an rss element holding a channel is null, which isValid() reports. Items
 * carry a shared copy of the Document, from which they take the base for their links and that
 * guess. The guess in turn walks the items, so it must read their original texts, not the
 * normalised ones that depend on it.
 */
#include <Orvane/rss2/document.h>

#include <Orvane/rss2/category.h>
#include <Orvane/rss2/cloud.h>
#include "dcfallback_p.h"
#include "linkbase_p.h"
#include "../core/elementviews_p.h"
#include <Orvane/rss2/image.h>
#include <Orvane/rss2/item.h>
#include <Orvane/rss2/textinput.h>

#include <Orvane/constants.h>
#include <Orvane/datetools.h>
#include <Orvane/documentvisitor.h>
#include "../core/modelhelpers_p.h"
#include "../text/texttools_p.h"
#include <Orvane/texttools.h>

#include <QHash>

namespace Orvane {
namespace RSS2 {

namespace {

// How the channel's items write one field; guessed once, on first use.
struct ItemFieldFormat
{
    // Tells "not yet guessed" from a guess whose two answers are both false.
    bool known = false;
    bool isCDATA = false;
    bool containsMarkup = false;
};

// Whether the first item writes the field as CDATA, and whether the leading items' texts,
// taken together, hold markup. Both false when there are no items.
void guessItemFormat(ItemFieldFormat &format, const QList<Item> &items, const QString &localName,
                     QString (Item::*originalText)() const)
{
    // Set before the early return, so that a channel without items counts as settled and is not
    // searched again on each call.
    format.known = true;
    if (items.isEmpty())
        return;
    // Looks at the first item and the element's first child alone: where plain text precedes a
    // CDATA section, the answer is false. It is also false when the first item has no such
    // element, for instance because its title is written as dc:title.
    const QDomElement first = items.first().firstElementByTagNameNS(QString(), localName);
    format.isCDATA = first.firstChild().isCDATASection();
    format.containsMarkup = leadingItemsContainMarkup(items, originalText);
}

// Either pointer may be null when the caller wants just one of the answers.
void reportItemFormat(const ItemFieldFormat &format, bool *isCDATA, bool *containsMarkup)
{
    if (isCDATA)
        *isCDATA = format.isCDATA;
    if (containsMarkup)
        *containsMarkup = format.containsMarkup;
}

} // namespace

// The markup guess for a channel's items, shared by every copy, also those its items hold.
class DocumentPrivate
{
public:
    // Titles and descriptions are guessed separately, since a feed may write plain titles beside
    // descriptions full of markup.
    ItemFieldFormat titles;
    ItemFieldFormat descriptions;
};

// Even a null Document gets its private data, because the format getters dereference d without a
// check.
Document::Document()
    : d(new DocumentPrivate)
{
}

Document::Document(const QDomElement &channel)
    : ElementWrapper(channel)
    , d(new DocumentPrivate)
{
}

Document::Document(const Document &other) = default;
Document &Document::operator=(const Document &other) = default;
Document::~Document() = default;

// Takes exact names among direct children only; a lenient Parser has renamed elements such as RSS
// or Channel before it calls this. Each missing step yields a null node, so the result is then a
// null Document.
Document Document::fromXML(const QDomDocument &document)
{
    const QDomNode rss = document.namedItem(QStringLiteral("rss"));
    const QDomNode channel = rss.namedItem(QStringLiteral("channel"));
    return Document(channel.toElement());
}

bool Document::accept(DocumentVisitor *visitor)
{
    return visitor->visitRSS2Document(this);
}

bool Document::isValid() const
{
    return !isNull();
}

// The fallback to dc:title depends on the title element being absent, not on its text being
// useful.
QString Document::title() const
{
    return textOrDublinCore(*this, QStringLiteral("title"), QStringLiteral("title"));
}

QString Document::link() const
{
    return extractElementTextNS(QString(), QStringLiteral("link"));
}

// Shared with Item::baseUrl(), which needs the same fallback for its own links.
QUrl channelLinkBase(const Document &document)
{
    const QUrl documentUrl = document.documentUrl();
    const QString link = document.link();
    if (link.isEmpty())
        return documentUrl;
    // The document's URL serves as the fallback base here, because the channel's link cannot be
    // its own base: calling baseUrl() instead would come back to this function without end.
    const QUrl resolved = resolveLink(link, baseOf(document.element(), documentUrl, documentUrl));
    // A relative link stays without a scheme when the document's URL is unknown. It could not
    // serve as a base then, so the document's URL is returned, even if empty.
    return resolved.scheme().isEmpty() ? documentUrl : resolved;
}

QUrl Document::baseUrl() const
{
    return baseOf(element(), documentUrl(), channelLinkBase(*this));
}

// Normalised without regard to the items' format guess, which covers the items' texts alone.
QString Document::description() const
{
    return normalize(extractElementTextNS(QString(), QStringLiteral("description")));
}

QString Document::language() const
{
    return textOrDublinCore(*this, QStringLiteral("language"), QStringLiteral("language"));
}

QString Document::copyright() const
{
    return textOrDublinCore(*this, QStringLiteral("copyright"), QStringLiteral("rights"));
}

QString Document::managingEditor() const
{
    return extractElementTextNS(QString(), QStringLiteral("managingEditor"));
}

QString Document::webMaster() const
{
    return extractElementTextNS(QString(), QStringLiteral("webMaster"));
}

// A pubDate that cannot be parsed still rules out dc:date, as the fallback looks at presence only.
time_t Document::pubDate() const
{
    return dateSeconds(pubDateOrDcDate(*this));
}

time_t Document::lastBuildDate() const
{
    return dateSeconds(rfcDateOfChild(*this, QStringLiteral("lastBuildDate")));
}

QList<Category> Document::categories() const
{
    return childElementViews<Category>(*this, QString(), QStringLiteral("category"));
}

QString Document::generator() const
{
    return extractElementTextNS(QString(), QStringLiteral("generator"));
}

QString Document::docs() const
{
    return extractElementTextNS(QString(), QStringLiteral("docs"));
}

Cloud Document::cloud() const
{
    return Cloud(firstElementByTagNameNS(QString(), QStringLiteral("cloud")));
}

// Returns 0 for a missing ttl and for one that is not a number, so callers cannot tell these from
// a written 0.
int Document::ttl() const
{
    return decimalNumber<int>(extractElementTextNS(QString(), QStringLiteral("ttl"))).value_or(0);
}

Image Document::image() const
{
    return Image(firstElementByTagNameNS(QString(), QStringLiteral("image")));
}

// Both spellings are read, with textInput winning when a channel has the two. The lenient Parser
// leaves textinput as it is and relies on this second lookup.
TextInput Document::textInput() const
{
    QDomElement element = firstElementByTagNameNS(QString(), QStringLiteral("textInput"));
    if (element.isNull())
        element = firstElementByTagNameNS(QString(), QStringLiteral("textinput"));
    return TextInput(element);
}

// Hours written as 6, 6 and x give a set holding just 6: duplicates merge and text that is no
// number is skipped. No range is applied to the numbers.
QSet<int> Document::skipHours() const
{
    QSet<int> hours;
    const ElementWrapper skip(firstElementByTagNameNS(QString(), QStringLiteral("skipHours")));
    if (skip.isNull())
        return hours;
    const QList<QDomElement> elements = skip.elementsByTagNameNS(QString(), QStringLiteral("hour"));
    for (const QDomElement &element : elements) {
        if (const std::optional<int> hour = decimalNumber<int>(element.text()))
            hours.insert(*hour);
    }
    return hours;
}

// Day names must match exactly, including case and surrounding space; other texts are left out of
// the set without notice.
QSet<Document::Weekday> Document::skipDays() const
{
    // Built once, on the first call, and only read afterwards.
    static const QHash<QString, Weekday> dayNames = {
        {QStringLiteral("Monday"), Monday},
        {QStringLiteral("Tuesday"), Tuesday},
        {QStringLiteral("Wednesday"), Wednesday},
        {QStringLiteral("Thursday"), Thursday},
        {QStringLiteral("Friday"), Friday},
        {QStringLiteral("Saturday"), Saturday},
        {QStringLiteral("Sunday"), Sunday},
    };

    QSet<Weekday> days;
    const ElementWrapper skip(firstElementByTagNameNS(QString(), QStringLiteral("skipDays")));
    if (skip.isNull())
        return days;
    const QList<QDomElement> elements = skip.elementsByTagNameNS(QString(), QStringLiteral("day"));
    for (const QDomElement &element : elements) {
        const auto day = dayNames.constFind(element.text());
        if (day != dayNames.constEnd())
            days.insert(day.value());
    }
    return days;
}

// Makes new Item objects on each call. They stay usable after this Document is gone, because they
// own the copy together; the private data holds no items, so no ownership cycle arises.
QList<Item> Document::items() const
{
    const QList<QDomElement> elements = elementsByTagNameNS(QString(), QStringLiteral("item"));
    QList<Item> items;
    // Returns before the copy below is made, which would have no item to serve.
    if (elements.isEmpty())
        return items;
    // One copy for all items of this call: it shares the element and the format cache.
    const QSharedPointer<Document> document(new Document(*this));
    items.reserve(elements.size());
    for (const QDomElement &element : elements)
        items.append(Item(element, document));
    return items;
}

QList<QDomElement> Document::unhandledElements() const
{
    // The names are grouped by namespace: dc:date counts as handled, whereas a date element in no
    // namespace is reported as unhandled.
    static const HandledElements handled = [] {
        HandledElements names(QString(), {"title", "link", "description", "language", "copyright",
                                          "managingEditor", "webMaster", "pubDate", "lastBuildDate",
                                          "skipDays", "skipHours", "item", "textinput", "textInput",
                                          "image", "ttl", "generator", "docs", "cloud"});
        names.add(dublinCoreNamespace(), {"language", "rights", "date"});
        return names;
    }();
    return unhandledChildElements(element(), handled);
}

// The first call on one copy settles the answer for all copies, although the method is const,
// since d is shared. It passes originalTitle because title() asks this method: known is already
// true by then, so title() would be normalised with a half-made guess.
void Document::getItemTitleFormatInfo(bool *isCDATA, bool *containsMarkup) const
{
    ItemFieldFormat &format = d->titles;
    if (!format.known)
        guessItemFormat(format, items(), QStringLiteral("title"), &Item::originalTitle);
    reportItemFormat(format, isCDATA, containsMarkup);
}

// Works as for titles but keeps its own cache entry, so asking for one field does not settle the
// other.
void Document::getItemDescriptionFormatInfo(bool *isCDATA, bool *containsMarkup) const
{
    ItemFieldFormat &format = d->descriptions;
    if (!format.known)
        guessItemFormat(format, items(), QStringLiteral("description"), &Item::originalDescription);
    reportItemFormat(format, isCDATA, containsMarkup);
}

// A textual dump of the getters' results, not of the XML: fallbacks and normalisation have already
// been applied to what it shows.
QString Document::debugInfo() const
{
    QString dump = QStringLiteral("### Document: ###################\n");
    appendDumpLine(dump, "title: #", title());
    appendDumpLine(dump, "description: #", description());
    appendDumpLine(dump, "link: #", link());
    appendDumpLine(dump, "language: #", language());
    appendDumpLine(dump, "copyright: #", copyright());
    appendDumpLine(dump, "managingEditor: #", managingEditor());
    appendDumpLine(dump, "webMaster: #", webMaster());
    appendDumpLine(dump, "pubDate: #", dateTimeToString(static_cast<unsigned int>(pubDate())));
    appendDumpLine(dump, "lastBuildDate: #", dateTimeToString(static_cast<unsigned int>(lastBuildDate())));

    // Optional parts that the channel lacks are null views and leave no trace in the dump, while
    // the lists add one block per entry.
    appendDumpUnlessNull(dump, textInput());
    appendDumpUnlessNull(dump, cloud());
    appendDumpUnlessNull(dump, image());
    appendDumps(dump, categories());
    appendDumps(dump, items());

    dump += QLatin1String("### Document end ################\n");
    return dump;
}

} // namespace RSS2
} // namespace Orvane
