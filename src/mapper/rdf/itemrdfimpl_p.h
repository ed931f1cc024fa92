#ifndef ORVANE_ITEMRDFIMPL_P_H
#define ORVANE_ITEMRDFIMPL_P_H

#include <Orvane/item.h>
#include <Orvane/rdf/dublincore.h>
#include <Orvane/rdf/item.h>

#include <QUrl>

namespace Orvane {

/// An item over an RDF::Item, which holds its document and so keeps the whole graph alive.
class ItemRDFImpl : public Item
{
public:
    /// base: what the item's relative URLs resolve against (the feed's baseUrl()).
    ItemRDFImpl(const RDF::Item &item, const QUrl &base);

    SpecificItemPtr specificItem() const override;
    QString title() const override;
    QString link() const override;
    QString description() const override;
    QString content() const override;
    time_t datePublished() const override;
    time_t dateUpdated() const override;
    /// The item's URI; for anonymous items (RSS 0.90) a digest of its texts.
    QString id() const override;
    QList<PersonPtr> authors() const override;
    QString language() const override;
    QList<EnclosurePtr> enclosures() const override;
    QList<CategoryPtr> categories() const override;
    int commentsCount() const override;
    QString commentsLink() const override;
    QString commentsFeed() const override;
    QString commentPostUri() const override;
    /// The properties the RSS 1.0 model does not read, as elements (unmappedPropertiesElement()).
    QMultiMap<QString, QDomElement> additionalElements() const override;
    QDateTime published() const override;
    QDateTime updated() const override;
    QUrl baseUrl() const override;

protected:
    /// The same properties: extensions such as iTunes reach RSS 1.0 as properties too.
    QDomElement extensionElement() const override;

private:
    RDF::Item m_item;
    QUrl m_base;
};

/// The persons of a Dublin Core view: creators, then contributors, each in document order;
/// texts that give no person are dropped.
QList<PersonPtr> personsFromDublinCore(const RDF::DublinCore &dc);

} // namespace Orvane

#endif
