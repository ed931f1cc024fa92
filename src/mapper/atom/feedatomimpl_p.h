#ifndef ORVANE_FEEDATOMIMPL_P_H
#define ORVANE_FEEDATOMIMPL_P_H

#include <Orvane/atom/feeddocument.h>
#include <Orvane/feed.h>

namespace Orvane {

/// The format-independent feed over an Atom feed document, which it keeps alive. Reads the
/// document on every call.
class FeedAtomImpl : public Feed
{
public:
    explicit FeedAtomImpl(const QSharedPointer<Atom::FeedDocument> &document);

    SpecificDocumentPtr specificDocument() const override;
    QList<ItemPtr> items() const override;
    QList<CategoryPtr> categories() const override;
    QString title() const override;
    QString link() const override;
    QString description() const override;
    /// The logo, else the picture the extensions give (docs/extensions.md).
    ImagePtr image() const override;
    ImagePtr icon() const override;
    QList<PersonPtr> authors() const override;
    QString language() const override;
    QString copyright() const override;
    QMultiMap<QString, QDomElement> additionalElements() const override;
    QDateTime updated() const override;
    QUrl baseUrl() const override;

protected:
    QDomElement extensionElement() const override;
    /// Completed against the xml:base in scope there, as Atom links are.
    QString resolveExtensionUrl(const QDomElement &at, const QString &url) const override;

private:
    QSharedPointer<Atom::FeedDocument> m_document;
};

} // namespace Orvane

#endif
