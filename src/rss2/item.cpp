/*
 * Reads one RSS 2 item on demand from its DOM element. What the element alone cannot tell comes
 * from the shared Document: the base for relative links and how the channel's items write their
 * text. title() and description() pass the original texts through a normalisation steered by that
 * channel-wide guess, while the original getters stay free of it because the guess is made from
 * them.
 */
#include <Orvane/rss2/item.h>

#include <Orvane/rss2/category.h>
#include <Orvane/rss2/document.h>
#include "dcfallback_p.h"
#include "../core/elementviews_p.h"
#include <Orvane/rss2/enclosure.h>
#include "itemcontent_p.h"
#include "linkbase_p.h"
#include <Orvane/rss2/source.h>

#include <Orvane/constants.h>
#include <Orvane/datetools.h>
#include "../core/modelhelpers_p.h"
#include "../text/texttools_p.h"
#include <Orvane/specificitemvisitor.h>
#include <Orvane/texttools.h>

namespace Orvane {
namespace RSS2 {

class ItemPrivate
{
public:
    // Shared ownership keeps the channel's data alive as long as an item needs it. May be null, so
    // check it before dereferencing.
    QSharedPointer<Document> document;
};

QString itemContent(const ElementWrapper &element)
{
    if (element.isNull())
        return QString();

    // The order decides when an item has several forms. An encoded element wins by being present,
    // so an empty one gives empty content even if a body follows.
    const QDomElement encoded = element.firstElementByTagNameNS(contentNameSpace(), QStringLiteral("encoded"));
    if (!encoded.isNull())
        return encoded.text().trimmed();

    // Here the markup consists of real DOM nodes, which text() would strip, so the children are
    // serialised. The body element itself is left out: a body around one paragraph gives that
    // paragraph's markup only.
    const QDomElement body = element.firstElementByTagNameNS(xhtmlNamespace(), QStringLiteral("body"));
    if (!body.isNull())
        return ElementWrapper::childNodesAsXML(body).trimmed();

    const QDomElement div = element.firstElementByTagNameNS(xhtmlNamespace(), QStringLiteral("div"));
    if (!div.isNull())
        return ElementWrapper::childNodesAsXML(div).trimmed();

    return QString();
}

// Such an item knows its document but wraps no element.
Item::Item(QSharedPointer<Document> document)
    : d(new ItemPrivate)
{
    d->document = document;
}

Item::Item(const QDomElement &element, QSharedPointer<Document> document)
    : ElementWrapper(element)
    , d(new ItemPrivate)
{
    d->document = document;
}

Item::Item(const Item &other) = default;
Item &Item::operator=(const Item &other) = default;
Item::~Item() = default;

bool Item::accept(SpecificItemVisitor *visitor)
{
    return visitor->visitRSS2Item(this);
}

// The text before normalisation, with dc:title standing in for a missing title. The document's
// format guess calls this, so it must not ask for that guess itself.
QString Item::originalTitle() const
{
    return textOrDublinCore(*this, QStringLiteral("title"), QStringLiteral("title"));
}

QString Item::originalDescription() const
{
    return extractElementTextNS(QString(), QStringLiteral("description"));
}

// How the text is treated depends on the channel's items together, not on this title alone. The
// document makes the guess on first use and keeps it for the other items.
QString Item::title() const
{
    return normalizedAsChannelWrites(originalTitle(), d->document.data(), &Document::getItemTitleFormatInfo);
}

QString Item::description() const
{
    return normalizedAsChannelWrites(originalDescription(), d->document.data(),
                                     &Document::getItemDescriptionFormatInfo);
}


QString Item::link() const
{
    const QDomElement element = firstElementByTagNameNS(QString(), QStringLiteral("link"));
    // The base is handed over as a function, so it need not be worked out unless it is asked for.
    // An xml:base on the link element itself applies on top of the item's base.
    return resolvedUrl(element.text().trimmed(), [&] { return withOwnXmlBase(element, baseUrl()); });
}

// Without a document, only an xml:base in scope can supply a base. With one, the channel's link is
// the fallback where no xml:base applies.
QUrl Item::baseUrl() const
{
    if (!d->document)
        return xmlBaseInScope(element(), QUrl());
    return baseOf(element(), d->document->documentUrl(), channelLinkBase(*d->document));
}

QString Item::content() const
{
    return itemContent(*this);
}

QList<Category> Item::categories() const
{
    return childElementViews<Category>(*this, QString(), QStringLiteral("category"));
}

QString Item::comments() const
{
    return extractElementTextNS(QString(), QStringLiteral("comments"));
}

// Falls back to dc:creator, whose local name differs from the RSS one.
QString Item::author() const
{
    return textOrDublinCore(*this, QStringLiteral("author"), QStringLiteral("creator"));
}

QList<Enclosure> Item::enclosures() const
{
    return childElementViews<Enclosure>(*this, QString(), QStringLiteral("enclosure"));
}

QString Item::guid() const
{
    return extractElementTextNS(QString(), QStringLiteral("guid"));
}

// Only the exact value false turns this off. A missing attribute, a missing guid and a value such
// as False all give true, so true does not prove that there is a guid.
bool Item::guidIsPermaLink() const
{
    const QDomElement guid = firstElementByTagNameNS(QString(), QStringLiteral("guid"));
    if (guid.isNull())
        return true;
    return guid.attribute(QStringLiteral("isPermaLink")) != QLatin1String("false");
}

time_t Item::pubDate() const
{
    return dateSeconds(pubDateOrDcDate(*this));
}

// Read as an RFC 822 date only; unlike pubDate, it has no Dublin Core counterpart here.
time_t Item::expirationDate() const
{
    return dateSeconds(rfcDateOfChild(*this, QStringLiteral("expirationDate")));
}

Source Item::source() const
{
    return Source(firstElementByTagNameNS(QString(), QStringLiteral("source")));
}

QString Item::rating() const
{
    return extractElementTextNS(QString(), QStringLiteral("rating"));
}

QList<QDomElement> Item::unhandledElements() const
{
    static const HandledElements handled = [] {
        HandledElements names(QString(), {"title", "link", "description", "pubDate", "expirationDate",
                                          "rating", "source", "guid", "comments", "author"});
        names.add(dublinCoreNamespace(), {"date"});
        return names;
    }();
    return unhandledChildElements(element(), handled);
}

QString Item::debugInfo() const
{
    QString dump = QStringLiteral("### Item: ###################\n");
    appendDumpLine(dump, "title: #", title());
    appendDumpLine(dump, "link: #", link());
    appendDumpLine(dump, "description: #", description());
    appendDumpLine(dump, "content: #", content());
    appendDumpLine(dump, "author: #", author());
    appendDumpLine(dump, "comments: #", comments());
    appendDumpLine(dump, "pubDate: #", dateTimeToString(static_cast<unsigned int>(pubDate())));
    appendDumpLine(dump, "guid: #", guid());
    // Also written for an item without a guid, since guidIsPermaLink() is true then.
    if (guidIsPermaLink())
        dump += QLatin1String("guid is PL: #true#\n");

    // A missing source adds nothing; each category and enclosure adds its own dump.
    appendDumpUnlessNull(dump, source());
    appendDumps(dump, categories());
    appendDumps(dump, enclosures());

    dump += QLatin1String("### Item end ################\n");
    return dump;
}

} // namespace RSS2
} // namespace Orvane
