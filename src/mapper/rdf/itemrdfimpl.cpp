/*
 * Serves one RDF item through the common item interface. Core texts come from the item's own
 * accessors, people, language and dates from its Dublin Core view, and comment data from
 * properties looked up by URI in the graph. Relative links are completed with the base handed over
 * by the feed. Items without a URI of their own get an id computed from their content, for which
 * the statements about them replace the markup.
 */
#include "itemrdfimpl_p.h"

#include "../../core/urlresolution_p.h"
#include "../../rdf/rss10/dublincore_p.h"

#include <Orvane/category.h>
#include <Orvane/constants.h>
#include <Orvane/enclosure.h>
#include <Orvane/person.h>
#include <Orvane/rdf/model.h>
#include <Orvane/rdf/property.h>
#include <Orvane/rdf/statement.h>
#include <Orvane/texttools.h>
#include "../common/mappinghelpers_p.h"
#include "../../core/modelhelpers_p.h"
#include "propertyelements_p.h"
#include "../../extensions/extensionreaders_p.h"
#include "../../rdf/rss10/privatenamespace_p.h"

namespace Orvane {

namespace {

// What stands for the markup of an anonymous item, which the model no longer has: the
// predicates and values of its statements, sorted, so that neither the item's place in the
// document nor the model's node ids enter it. The parser's own annotations (the position of
// RSS 0.90 items, under the parser's private URI prefix) are left out.
QString statementsAbout(const RDF::ResourcePtr &resource)
{
    const QLatin1String parserAnnotations = RDF::privateUriPrefix();
    QStringList lines;
    // This walks the statements of the entire model, not just the item's, so the cost for one
    // anonymous item grows with the size of the document.
    const QList<RDF::StatementPtr> statements = resource->model().statements();
    for (const RDF::StatementPtr &statement : statements) {
        if (*statement->subject() == *resource && !statement->predicate()->uri().startsWith(parserAnnotations)) {
            // A null resource means that the object is a literal, whose text is used; otherwise
            // the URI of the resource stands for it.
            const QString value = statement->asResource()->isNull() ? statement->asString()
                                                                    : statement->asResource()->uri();
            lines.append(statement->predicate()->uri() + QLatin1Char(' ') + value);
        }
    }
    // Sorting makes the result independent of statement order: lines "b 2" and "a 1" give "a 1",
    // then "b 2", whichever was stored first. Changing the line format or the order would change
    // the text that ids are computed from.
    lines.sort();
    return lines.join(QLatin1Char('\n'));
}

// Modules the RDF model has no vocabulary for are matched by predicate URI; the property need
// not belong to the item's model.
QString propertyText(const RDF::Item &item, const QString &uri)
{
    const RDF::PropertyPtr property(new RDF::Property(uri));
    return item.resource()->property(property)->asString();
}

} // namespace

QList<PersonPtr> personsFromDublinCore(const RDF::DublinCore &dc)
{
    // Creators and contributors are joined before conversion, so a person listed in both roles is
    // passed on twice.
    return personsFromStrings(dc.creators() + dc.contributors());
}

ItemRDFImpl::ItemRDFImpl(const RDF::Item &item, const QUrl &base)
    : m_item(item)
    , m_base(base)
{
}

SpecificItemPtr ItemRDFImpl::specificItem() const
{
    // The caller gets a separate heap copy owned by the shared pointer, so it can outlive this
    // wrapper.
    return SpecificItemPtr(new RDF::Item(m_item));
}

QString ItemRDFImpl::title() const
{
    return m_item.title();
}

QString ItemRDFImpl::link() const
{
    return resolvedUrl(m_item.link(), m_base);
}

QString ItemRDFImpl::description() const
{
    return m_item.description();
}

QString ItemRDFImpl::content() const
{
    return m_item.encodedContent();
}

time_t ItemRDFImpl::datePublished() const
{
    return m_item.dc().date();
}

time_t ItemRDFImpl::dateUpdated() const
{
    return m_item.dc().date();
}

QDateTime ItemRDFImpl::published() const
{
    return RDF::dublinCoreDate(m_item.dc());
}

QDateTime ItemRDFImpl::updated() const
{
    // The same Dublin Core date serves as publication and update time, so the two are equal for
    // RDF items.
    return published();
}

QUrl ItemRDFImpl::baseUrl() const
{
    return m_base;
}

QString ItemRDFImpl::id() const
{
    // A named resource already has an identifier in the document. Only an anonymous one needs a
    // computed id, since it has no URI that the feed itself assigned.
    if (!m_item.resource()->isAnon())
        return m_item.resource()->uri();
    // The statements are passed as a callable, so the walk over the whole model runs only if
    // contentHashId() asks for it.
    return contentHashId(*this, [this] { return statementsAbout(m_item.resource()); });
}

QList<PersonPtr> ItemRDFImpl::authors() const
{
    return personsFromDublinCore(m_item.dc());
}

QString ItemRDFImpl::language() const
{
    return m_item.dc().language();
}

QList<EnclosurePtr> ItemRDFImpl::enclosures() const
{
    return QList<EnclosurePtr>();
}

QList<CategoryPtr> ItemRDFImpl::categories() const
{
    return QList<CategoryPtr>();
}

int ItemRDFImpl::commentsCount() const
{
    return Extensions::commentsCountFromText(propertyText(m_item, slashNamespace() + QLatin1String("comments")));
}

QString ItemRDFImpl::commentsLink() const
{
    return QString();
}

QString ItemRDFImpl::commentsFeed() const
{
    // This property and the one for posting a comment are also listed in isMapped() in
    // propertyelements.cpp. A property newly read here must be added there, or it will also show
    // up among the additional elements.
    return resolvedUrl(propertyText(m_item, commentApiNamespace() + QLatin1String("commentRss")), m_base);
}

QString ItemRDFImpl::commentPostUri() const
{
    return resolvedUrl(propertyText(m_item, commentApiNamespace() + QLatin1String("comment")), m_base);
}

QMultiMap<QString, QDomElement> ItemRDFImpl::additionalElements() const
{
    QList<QDomElement> elements;
    const QDomElement properties = unmappedPropertiesElement(m_item.resource());
    // A null properties element has no children, so an item with nothing unmapped yields an empty
    // list.
    for (QDomElement child = properties.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        elements.append(child);
    return elementsByQualifiedKey(elements);
}

QDomElement ItemRDFImpl::extensionElement() const
{
    return unmappedPropertiesElement(m_item.resource());
}

} // namespace Orvane
