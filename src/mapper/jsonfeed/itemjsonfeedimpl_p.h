#ifndef ORVANE_ITEMJSONFEEDIMPL_P_H
#define ORVANE_ITEMJSONFEEDIMPL_P_H

#include <Orvane/item.h>
#include <Orvane/jsonfeed/document.h>
#include <Orvane/jsonfeed/item.h>

namespace Orvane {

/// The format-independent item over one JSON Feed item. It keeps its document alive, which
/// gives the authors and language an item without its own has; relative URLs resolve against
/// base, the document's.
class ItemJSONFeedImpl : public Item
{
public:
    ItemJSONFeedImpl(const JSONFeed::Item &item, const QSharedPointer<JSONFeed::Document> &document,
                     const QUrl &base);

    SpecificItemPtr specificItem() const override;
    /// Plain text, escaped to HTML.
    QString title() const override;
    /// url, else external_url.
    QString link() const override;
    /// The summary, plain text as HTML.
    QString description() const override;
    /// content_html, else content_text as HTML.
    QString content() const override;
    /// date_published, else date_modified.
    time_t datePublished() const override;
    /// date_modified, else date_published.
    time_t dateUpdated() const override;
    /// The item's id (a number converted), else the digest of what the item shows.
    QString id() const override;
    /// The item's authors, else the feed's.
    QList<PersonPtr> authors() const override;
    /// The item's language, else the feed's.
    QString language() const override;
    /// One per attachment with a URL, then one for the item's image (URL only) when it has one.
    QList<EnclosurePtr> enclosures() const override;
    /// One per tag that is not empty.
    QList<CategoryPtr> categories() const override;
    /// JSON Feed has no comment data: -1.
    int commentsCount() const override;
    QString commentsLink() const override;
    QString commentsFeed() const override;
    QString commentPostUri() const override;
    /// Each "_" extension object as an element (extensionElements()).
    QMultiMap<QString, QDomElement> additionalElements() const override;
    /// date_published, else date_modified.
    QDateTime published() const override;
    /// date_modified, else date_published.
    QDateTime updated() const override;
    QUrl baseUrl() const override;
    /// image, else banner_image.
    ImagePtr image() const override;

private:
    JSONFeed::Item m_item;
    QSharedPointer<JSONFeed::Document> m_document;
    QUrl m_base;
};

} // namespace Orvane

#endif
