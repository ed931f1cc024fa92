#ifndef ORVANE_ITEMATOMIMPL_P_H
#define ORVANE_ITEMATOMIMPL_P_H

#include <Orvane/atom/entry.h>
#include <Orvane/item.h>

namespace Orvane {

/// The format-independent item over one Atom entry (with its feed's authors), which keeps the
/// entry's DOM alive.
class ItemAtomImpl : public Item
{
public:
    /// documentUrl: what the entry's URLs resolve against where no xml:base completes them.
    ItemAtomImpl(const Atom::Entry &entry, const QUrl &documentUrl);

    SpecificItemPtr specificItem() const override;
    QString title() const override;
    QString link() const override;
    QString description() const override;
    QString content() const override;
    time_t datePublished() const override;
    time_t dateUpdated() const override;
    /// The entry's id, or "hash:" and the MD5 of title, description, link and content (see
    /// contentHashId for entries with none of them).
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
    /// published, else updated.
    QDateTime published() const override;
    /// updated, else published.
    QDateTime updated() const override;
    QUrl baseUrl() const override;

protected:
    QDomElement extensionElement() const override;
    /// Completed against the xml:base in scope there, as Atom links are.
    QString resolveExtensionUrl(const QDomElement &at, const QString &url) const override;

private:
    Atom::Entry m_entry;
    QUrl m_documentUrl;
};

} // namespace Orvane

#endif
