#ifndef ORVANE_FEEDRDFIMPL_P_H
#define ORVANE_FEEDRDFIMPL_P_H

#include <Orvane/feed.h>
#include <Orvane/rdf/document.h>

namespace Orvane {

/// A feed over an RDF::Document. Reads through the document on every call; RSS 1.0 has no
/// categories and nothing the model leaves uninterpreted, so those lists are empty.
class FeedRDFImpl : public Feed
{
public:
    explicit FeedRDFImpl(RDF::DocumentPtr document);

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
    /// The properties the RSS 1.0 model does not read, as elements (unmappedPropertiesElement()).
    QMultiMap<QString, QDomElement> additionalElements() const override;
    /// The channel's dc:date.
    QDateTime updated() const override;
    /// The channel's xml:base, else its link, resolved against the document's URL; else that URL.
    QUrl baseUrl() const override;

protected:
    /// The same properties: extensions such as iTunes reach RSS 1.0 as properties too.
    QDomElement extensionElement() const override;

private:
    RDF::DocumentPtr m_document;
};

} // namespace Orvane

#endif
