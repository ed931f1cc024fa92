#ifndef ORVANE_FEEDJSONFEEDIMPL_P_H
#define ORVANE_FEEDJSONFEEDIMPL_P_H

#include <Orvane/feed.h>
#include <Orvane/jsonfeed/document.h>

namespace Orvane {

/// The format-independent feed over a JSON Feed document, which it keeps alive. Reads the
/// document on every call; relative URLs resolve against the document's base, which is worked
/// out once and handed on to the items.
class FeedJSONFeedImpl : public Feed
{
public:
    explicit FeedJSONFeedImpl(const QSharedPointer<JSONFeed::Document> &document);

    SpecificDocumentPtr specificDocument() const override;
    QList<ItemPtr> items() const override;
    /// JSON Feed has tags on items only: always empty.
    QList<CategoryPtr> categories() const override;
    /// Plain text, escaped to HTML.
    QString title() const override;
    /// home_page_url.
    QString link() const override;
    /// Plain text as HTML.
    QString description() const override;
    /// The icon (the large, square one).
    ImagePtr image() const override;
    /// The favicon.
    ImagePtr icon() const override;
    QList<PersonPtr> authors() const override;
    QString language() const override;
    /// JSON Feed has no rights statement: always null.
    QString copyright() const override;
    /// Each "_" extension object as an element (extensionElements()).
    QMultiMap<QString, QDomElement> additionalElements() const override;
    QUrl baseUrl() const override;
    /// The URL of every entry of "hubs", whatever its type.
    QStringList hubs() const override;
    /// feed_url.
    QString selfUrl() const override;

private:
    QSharedPointer<JSONFeed::Document> m_document;
    QUrl m_base;
};

} // namespace Orvane

#endif
