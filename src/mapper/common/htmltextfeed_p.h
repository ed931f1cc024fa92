#ifndef ORVANE_HTMLTEXTFEED_P_H
#define ORVANE_HTMLTEXTFEED_P_H

#include <Orvane/feed.h>
#include <Orvane/item.h>
#include <Orvane/parseoptions.h>

#include <QUrl>

namespace Orvane {

/**
 * The feed as it is when options ask nothing of its HTML; otherwise a view over it whose HTML
 * text (and that of its items) is resolved or sanitised as options say, everything else read
 * through unchanged. documentUrl is where the feed came from, the last base of relative URLs.
 */
FeedPtr withHtmlTreatment(const FeedPtr &feed, ParseOptions options, const QUrl &documentUrl);

/// The base of relative URLs in the HTML of item (null for the feed's own text): its
/// baseUrl(), else documentUrl.
QUrl htmlBaseUrl(const Feed &feed, const Item *item, const QUrl &documentUrl);

/// A feed that forwards to another, with its HTML text treated. Every virtual of Feed is
/// forwarded: one added to Feed must be added here too.
class HtmlTextFeed : public Feed
{
public:
    HtmlTextFeed(const FeedPtr &feed, ParseOptions options, const QUrl &documentUrl);

    SpecificDocumentPtr specificDocument() const override;
    QList<ItemPtr> items() const override;
    QList<CategoryPtr> categories() const override;
    QString title() const override;
    QString link() const override;
    QString description() const override;
    ImagePtr image() const override;
    ImagePtr icon() const override;
    QList<PersonPtr> authors() const override;
    QString language() const override;
    QString copyright() const override;
    QMultiMap<QString, QDomElement> additionalElements() const override;
    QDateTime updated() const override;
    QUrl baseUrl() const override;
    PodcastChannelPtr podcast() const override;
    QStringList hubs() const override;
    QString selfUrl() const override;

private:
    QString treated(const QString &html) const;

    const FeedPtr m_feed;
    const ParseOptions m_options;
    const QUrl m_documentUrl;
    const bool m_titleIsHtml;
};

/// An item that forwards to another, with its HTML text treated. Every virtual of Item is
/// forwarded: one added to Item must be added here too.
class HtmlTextItem : public Item
{
public:
    HtmlTextItem(const ItemPtr &item, ParseOptions options, const QUrl &base);

    SpecificItemPtr specificItem() const override;
    QString title() const override;
    QString link() const override;
    QString description() const override;
    QString content() const override;
    time_t datePublished() const override;
    time_t dateUpdated() const override;
    QString id() const override;
    QList<PersonPtr> authors() const override;
    QString language() const override;
    QList<EnclosurePtr> enclosures() const override;
    QList<CategoryPtr> categories() const override;
    int commentsCount() const override;
    QString commentsLink() const override;
    QString commentsFeed() const override;
    QString commentPostUri() const override;
    QMultiMap<QString, QDomElement> additionalElements() const override;
    QDateTime published() const override;
    QDateTime updated() const override;
    QUrl baseUrl() const override;
    ImagePtr image() const override;
    QList<MediaContentPtr> media() const override;
    PodcastEpisodePtr podcast() const override;
    ThreadingPtr threading() const override;

private:
    QString treated(const QString &html) const;

    const ItemPtr m_item;
    const ParseOptions m_options;
    const QUrl m_base;
};

} // namespace Orvane

#endif
