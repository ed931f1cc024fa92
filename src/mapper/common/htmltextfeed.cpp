/*
 * Puts a view over a feed that sanitises or resolves its HTML text as it is read and forwards the
 * rest to the wrapped objects. withHtmlTreatment() decides whether a view is needed at all, and
 * items() then wraps the feed's items, fixing for each the base that htmlBaseUrl() picks. Both
 * wrappers send their HTML through a treated() method, which hands the text, the options and a
 * base to treatedHtml(). Treated text is not kept, so reading a title or description twice does
 * the work twice.
 */
#include "htmltextfeed_p.h"

#include <Orvane/safehtml.h>
#include <Orvane/rss2/document.h>

namespace Orvane {

namespace {

// Sanitising takes precedence: with both flags set only sanitizeHtml() runs, and it is given the
// same base that resolveHtmlUrls() would get. With neither flag the text comes back as it went in.
QString treatedHtml(const QString &html, ParseOptions options, const QUrl &base)
{
    if (options.testFlag(SafeHtml))
        return sanitizeHtml(html, base);
    if (options.testFlag(AbsoluteHtmlUrls))
        return resolveHtmlUrls(html, base);
    return html;
}

} // namespace

FeedPtr withHtmlTreatment(const FeedPtr &feed, ParseOptions options, const QUrl &documentUrl)
{
    // The null test has to come before the wrapper is made, as the constructor of HtmlTextFeed
    // dereferences the feed.
    if (!feed || options == NoParseOption)
        return feed;
    return FeedPtr(new HtmlTextFeed(feed, options, documentUrl));
}

// An item whose baseUrl() is empty falls straight to documentUrl; the feed's own baseUrl() is not
// tried in between. A format that wants items to inherit the feed's base must therefore return it
// from the item's baseUrl().
QUrl htmlBaseUrl(const Feed &feed, const Item *item, const QUrl &documentUrl)
{
    const QUrl base = item ? item->baseUrl() : feed.baseUrl();
    return base.isEmpty() ? documentUrl : base;
}

// The document type is looked at once, here, so title() need not repeat the cast. The cast gives
// null for anything but an RSS2 document, which makes the title count as HTML for the other
// formats. feed must not be null.
HtmlTextFeed::HtmlTextFeed(const FeedPtr &feed, ParseOptions options, const QUrl &documentUrl)
    : m_feed(feed),
      m_options(options),
      m_documentUrl(documentUrl),
      // An RSS channel title is handed out as written, not as HTML (see Feed).
      m_titleIsHtml(!feed->specificDocument().dynamicCast<RSS2::Document>())
{
}

// The null item selects the feed's own base. It is worked out on each call, whereas an item gets
// its base once, on construction.
QString HtmlTextFeed::treated(const QString &html) const
{
    return treatedHtml(html, m_options, htmlBaseUrl(*m_feed, nullptr, m_documentUrl));
}

SpecificDocumentPtr HtmlTextFeed::specificDocument() const { return m_feed->specificDocument(); }

QList<ItemPtr> HtmlTextFeed::items() const
{
    // Each call makes new wrappers, so callers cannot compare items from two calls by pointer.
    QList<ItemPtr> items;
    for (const ItemPtr &item : m_feed->items())
        items.append(ItemPtr(new HtmlTextItem(item, m_options, htmlBaseUrl(*m_feed, item.data(), m_documentUrl))));
    return items;
}

QList<CategoryPtr> HtmlTextFeed::categories() const { return m_feed->categories(); }
// Sending a plain RSS title through the HTML functions could make them take a literal "<" in it
// for markup, so it bypasses treated().
QString HtmlTextFeed::title() const { return m_titleIsHtml ? treated(m_feed->title()) : m_feed->title(); }
QString HtmlTextFeed::link() const { return m_feed->link(); }
QString HtmlTextFeed::description() const { return treated(m_feed->description()); }
ImagePtr HtmlTextFeed::image() const { return m_feed->image(); }
ImagePtr HtmlTextFeed::icon() const { return m_feed->icon(); }
QList<PersonPtr> HtmlTextFeed::authors() const { return m_feed->authors(); }
QString HtmlTextFeed::language() const { return m_feed->language(); }
QString HtmlTextFeed::copyright() const { return m_feed->copyright(); }
QDateTime HtmlTextFeed::updated() const { return m_feed->updated(); }
QUrl HtmlTextFeed::baseUrl() const { return m_feed->baseUrl(); }
QMultiMap<QString, QDomElement> HtmlTextFeed::additionalElements() const { return m_feed->additionalElements(); }
PodcastChannelPtr HtmlTextFeed::podcast() const { return m_feed->podcast(); }
QStringList HtmlTextFeed::hubs() const { return m_feed->hubs(); }
QString HtmlTextFeed::selfUrl() const { return m_feed->selfUrl(); }

// base comes with the fallback to documentUrl already applied, so the item needs neither the feed
// nor the document URL later.
HtmlTextItem::HtmlTextItem(const ItemPtr &item, ParseOptions options, const QUrl &base)
    : m_item(item), m_options(options), m_base(base)
{
}

QString HtmlTextItem::treated(const QString &html) const
{
    return treatedHtml(html, m_options, m_base);
}

SpecificItemPtr HtmlTextItem::specificItem() const { return m_item->specificItem(); }
// Unlike the feed's title, an item's title is treated whatever the format.
QString HtmlTextItem::title() const { return treated(m_item->title()); }
QString HtmlTextItem::link() const { return m_item->link(); }
QString HtmlTextItem::description() const { return treated(m_item->description()); }
QString HtmlTextItem::content() const { return treated(m_item->content()); }
time_t HtmlTextItem::datePublished() const { return m_item->datePublished(); }
time_t HtmlTextItem::dateUpdated() const { return m_item->dateUpdated(); }
QDateTime HtmlTextItem::published() const { return m_item->published(); }
QDateTime HtmlTextItem::updated() const { return m_item->updated(); }
// Reports what the wrapped item says, which can be empty even though m_base, used for the HTML,
// has fallen back to the document's URL.
QUrl HtmlTextItem::baseUrl() const { return m_item->baseUrl(); }
QString HtmlTextItem::id() const { return m_item->id(); }
QList<PersonPtr> HtmlTextItem::authors() const { return m_item->authors(); }
QString HtmlTextItem::language() const { return m_item->language(); }
QList<EnclosurePtr> HtmlTextItem::enclosures() const { return m_item->enclosures(); }
QList<CategoryPtr> HtmlTextItem::categories() const { return m_item->categories(); }
int HtmlTextItem::commentsCount() const { return m_item->commentsCount(); }
QString HtmlTextItem::commentsLink() const { return m_item->commentsLink(); }
QString HtmlTextItem::commentsFeed() const { return m_item->commentsFeed(); }
QString HtmlTextItem::commentPostUri() const { return m_item->commentPostUri(); }
QMultiMap<QString, QDomElement> HtmlTextItem::additionalElements() const { return m_item->additionalElements(); }
ImagePtr HtmlTextItem::image() const { return m_item->image(); }
QList<MediaContentPtr> HtmlTextItem::media() const { return m_item->media(); }
PodcastEpisodePtr HtmlTextItem::podcast() const { return m_item->podcast(); }
ThreadingPtr HtmlTextItem::threading() const { return m_item->threading(); }

} // namespace Orvane
