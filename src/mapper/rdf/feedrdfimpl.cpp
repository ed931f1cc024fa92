#include "feedrdfimpl_p.h"

#include "imagerdfimpl_p.h"
#include "itemrdfimpl_p.h"
#include "../common/mappinghelpers_p.h"
#include "../../core/urlresolution_p.h"
#include "../../rdf/rss10/dublincore_p.h"
#include "../../core/modelhelpers_p.h"
#include "propertyelements_p.h"

#include <Orvane/category.h>
#include <Orvane/person.h>

namespace Orvane {

FeedRDFImpl::FeedRDFImpl(RDF::DocumentPtr document)
    : m_document(document)
{
}

SpecificDocumentPtr FeedRDFImpl::specificDocument() const
{
    return m_document;
}

QList<ItemPtr> FeedRDFImpl::items() const
{
    return mapEach<Item, ItemRDFImpl>(m_document->items(), baseUrl());
}

QList<CategoryPtr> FeedRDFImpl::categories() const
{
    return QList<CategoryPtr>();
}

QString FeedRDFImpl::title() const
{
    return m_document->title();
}

QString FeedRDFImpl::link() const
{
    // The base is worked out here instead of taken from baseUrl(), because without an xml:base
    // that method derives its answer from this very link. A relative xml:base is itself first
    // resolved against the document's URL.
    const QString xmlBase = m_document->xmlBase();
    return resolvedUrl(m_document->link(), xmlBase.isEmpty() ? m_document->documentUrl()
                                                             : resolveLink(xmlBase, m_document->documentUrl()));
}

QString FeedRDFImpl::description() const
{
    return m_document->description();
}

ImagePtr FeedRDFImpl::image() const
{
    return ImagePtr(new ImageRDFImpl(m_document->image(), baseUrl()));
}

ImagePtr FeedRDFImpl::icon() const
{
    // An image object is returned instead of a null pointer, so callers can dereference the result
    // without checking it.
    return ImagePtr(new ImageRDFImpl(RDF::Image(), QUrl()));
}

QList<PersonPtr> FeedRDFImpl::authors() const
{
    return personsFromDublinCore(m_document->dc());
}

QString FeedRDFImpl::language() const
{
    return m_document->dc().language();
}

QString FeedRDFImpl::copyright() const
{
    return m_document->dc().rights();
}

QMultiMap<QString, QDomElement> FeedRDFImpl::additionalElements() const
{
    QList<QDomElement> elements;
    const QDomElement properties = unmappedPropertiesElement(m_document->resource());
    // When there are no unmapped properties the element is null and has no children, so the loop
    // does not run and the map is built from an empty list.
    for (QDomElement child = properties.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        elements.append(child);
    return elementsByQualifiedKey(elements);
}

QDomElement FeedRDFImpl::extensionElement() const
{
    return unmappedPropertiesElement(m_document->resource());
}

QDateTime FeedRDFImpl::updated() const
{
    return RDF::dublinCoreDate(m_document->dc());
}

QUrl FeedRDFImpl::baseUrl() const
{
    const QUrl documentUrl = m_document->documentUrl();
    const QString xmlBase = m_document->xmlBase();
    if (!xmlBase.isEmpty())
        return resolveLink(xmlBase, documentUrl);
    // A relative link in a document without a URL can remain without a scheme after this step. It
    // could not complete other URLs, so the document's URL is returned instead.
    const QUrl link = resolveLink(m_document->link(), documentUrl);
    return link.scheme().isEmpty() ? documentUrl : link;
}

} // namespace Orvane
