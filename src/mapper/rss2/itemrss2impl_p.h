#ifndef ORVANE_ITEMRSS2IMPL_P_H
#define ORVANE_ITEMRSS2IMPL_P_H

#include <Orvane/item.h>
#include <Orvane/rss2/item.h>

namespace Orvane {

/// An Item read on demand from an RSS 2 item and the modules commonly found beside it
/// (slash, CommentAPI, iTunes, Atom). The RSS2::Item keeps its document alive.
class ItemRSS2Impl : public Item
{
public:
    explicit ItemRSS2Impl(const RSS2::Item &item);

    SpecificItemPtr specificItem() const override;
    QString title() const override;
    /// The item link, else a permalink guid.
    QString link() const override;
    QString description() const override;
    QString content() const override;
    time_t datePublished() const override;
    /// atom:updated, else dcterms:modified, else the publication date.
    time_t dateUpdated() const override;
    /// The guid, else "hash:" and a digest of title, description, link and content (see
    /// contentHashId for items with none of them).
    QString id() const override;
    /// The author, then one person for each dc:creator (the first only when it stood in for the author).
    QList<PersonPtr> authors() const override;
    QString language() const override;
    QList<EnclosurePtr> enclosures() const override;
    /// The categories, then one for each dc:subject.
    QList<CategoryPtr> categories() const override;
    int commentsCount() const override;
    QString commentsLink() const override;
    QString commentsFeed() const override;
    QString commentPostUri() const override;
    QMultiMap<QString, QDomElement> additionalElements() const override;
    QDateTime published() const override;
    /// atom:updated, else published().
    QDateTime updated() const override;
    QUrl baseUrl() const override;

protected:
    QDomElement extensionElement() const override;
    /// Completed against the xml:base in scope there.
    QString resolveExtensionUrl(const QDomElement &at, const QString &url) const override;

private:
    QString urlOfChild(const QString &namespaceURI, const QString &localName) const;

    RSS2::Item m_item;
};

} // namespace Orvane

#endif
