#include <Orvane/rss2/item.h>

#include <Orvane/rss2/category.h>
#include <Orvane/rss2/document.h>
#include "dcfallback_p.h"
#include "../core/elementviews_p.h"
#include <Orvane/rss2/enclosure.h>
#include "itemcontent_p.h"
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
    QSharedPointer<Document> document;
};

QString itemContent(const ElementWrapper &element)
{
    if (element.isNull())
        return QString();

    const QDomElement encoded = element.firstElementByTagNameNS(contentNameSpace(), QStringLiteral("encoded"));
    if (!encoded.isNull())
        return encoded.text().trimmed();

    const QDomElement body = element.firstElementByTagNameNS(xhtmlNamespace(), QStringLiteral("body"));
    if (!body.isNull())
        return ElementWrapper::childNodesAsXML(body).trimmed();

    const QDomElement div = element.firstElementByTagNameNS(xhtmlNamespace(), QStringLiteral("div"));
    if (!div.isNull())
        return ElementWrapper::childNodesAsXML(div).trimmed();

    return QString();
}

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

QString Item::originalTitle() const
{
    return textOrDublinCore(*this, QStringLiteral("title"), QStringLiteral("title"));
}

QString Item::originalDescription() const
{
    return extractElementTextNS(QString(), QStringLiteral("description"));
}

QString Item::title() const
{
    return normalizedAsChannelWrites(originalTitle(), d->document.data(), &Document::getItemTitleFormatInfo);
}

QString Item::description() const
{
    return normalizedAsChannelWrites(originalDescription(), d->document.data(),
                                     &Document::getItemDescriptionFormatInfo);
}

namespace {

// Whether a link starts with an RFC 3986 scheme (ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"),
// in any case: such a link is absolute whatever its scheme.
bool hasScheme(const QString &link)
{
    const auto isAlpha = [](ushort c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (link.isEmpty() || !isAlpha(link.at(0).unicode()))
        return false;
    for (int i = 1; i < link.size(); ++i) {
        const ushort c = link.at(i).unicode();
        if (c == ':')
            return true;
        if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return false;
    }
    return false;
}

// The scheme of a link with one, colon included ("https:"), or a null string.
QString schemeOf(const QString &link)
{
    return hasScheme(link) ? link.left(link.indexOf(QLatin1Char(':')) + 1) : QString();
}

} // namespace

QString Item::link() const
{
    const QString link = extractElementTextNS(QString(), QStringLiteral("link"));
    if (link.isEmpty())
        return QString();
    if (hasScheme(link) || !d->document)
        return link;

    const QString channelLink = d->document->link();
    if (channelLink.isEmpty())
        return link;
    // A network-path link names its host; only the scheme comes from the channel.
    if (link.startsWith(QLatin1String("//"))) {
        const QString scheme = schemeOf(channelLink);
        return scheme.isNull() ? link : scheme + link;
    }
    // Any other relative link is appended to the whole channel link, path included: stored
    // links rely on that, with channel links written both with and without a trailing slash.
    if (link.startsWith(QLatin1Char('/')) || channelLink.endsWith(QLatin1Char('/')))
        return channelLink + link;
    return channelLink + QLatin1Char('/') + link;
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

bool Item::guidIsPermaLink() const
{
    const QDomElement guid = firstElementByTagNameNS(QString(), QStringLiteral("guid"));
    if (guid.isNull())
        return true;
    return guid.attribute(QStringLiteral("isPermaLink")) != QLatin1String("false");
}

time_t Item::pubDate() const
{
    return pubDateOrDcDate(*this);
}

time_t Item::expirationDate() const
{
    return time_t(parseDate(extractElementTextNS(QString(), QStringLiteral("expirationDate")), RFCDate));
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
    if (guidIsPermaLink())
        dump += QLatin1String("guid is PL: #true#\n");

    appendDumpUnlessNull(dump, source());
    appendDumps(dump, categories());
    appendDumps(dump, enclosures());

    dump += QLatin1String("### Item end ################\n");
    return dump;
}

} // namespace RSS2
} // namespace Orvane
