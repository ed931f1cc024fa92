#ifndef ORVANE_FEEDRSS2IMPL_P_H
#define ORVANE_FEEDRSS2IMPL_P_H

#include <Orvane/feed.h>
#include <Orvane/rss2/document.h>

namespace Orvane {

/// A Feed read on demand from an RSS 2 channel; it keeps the document alive.
class FeedRSS2Impl : public Feed
{
public:
    explicit FeedRSS2Impl(QSharedPointer<RSS2::Document> document);

    SpecificDocumentPtr specificDocument() const override;
    QList<ItemPtr> items() const override;
    /// The categories, then one for each dc:subject of the channel.
    QList<CategoryPtr> categories() const override;
    QString title() const override;
    QString link() const override;
    QString description() const override;
    /// The RSS image, else the picture the extensions give (docs/extensions.md).
    ImagePtr image() const override;
    /// RSS has no icon: always a null image.
    ImagePtr icon() const override;
    /// One person for each dc:creator of the channel; managingEditor and webMaster are not mapped.
    QList<PersonPtr> authors() const override;
    QString language() const override;
    QString copyright() const override;
    QMultiMap<QString, QDomElement> additionalElements() const override;
    /// lastBuildDate, else pubDate (or dc:date).
    QDateTime updated() const override;
    QUrl baseUrl() const override;

protected:
    QDomElement extensionElement() const override;
    /// Completed against the xml:base in scope there.
    QString resolveExtensionUrl(const QDomElement &at, const QString &url) const override;

private:
    QSharedPointer<RSS2::Document> m_document;
};

} // namespace Orvane

#endif
