/*
 * Turns the RDF statements that the feed mapping leaves unread back into a small DOM tree.
 * unmappedPropertiesElement() first tests whether a resource has such statements, then creates a
 * document and lets appendProperties() fill it. That function calls itself for anonymous
 * resources, and isMapped() filters the predicates at every level.
 */
#include "propertyelements_p.h"

#include "../../core/namespacetable_p.h"
#include "../../rdf/rss10/privatenamespace_p.h"

#include <Orvane/constants.h>
#include <Orvane/rdf/contentvocab.h>
#include <Orvane/rdf/dublincorevocab.h>
#include <Orvane/rdf/model.h>
#include <Orvane/rdf/property.h>
#include <Orvane/rdf/rdfvocab.h>
#include <Orvane/rdf/rss09vocab.h>
#include <Orvane/rdf/rssvocab.h>
#include <Orvane/rdf/statement.h>
#include <Orvane/rdf/syndicationvocab.h>

#include <QDomDocument>
#include <QStringList>

#include <algorithm>

namespace Orvane {

namespace {

// Anonymous resources nest at most this deep; RSS 1.0 modules use one or two levels.
constexpr int maxNesting = 8;

// Whole vocabularies are excluded by prefix, single properties by their full URI. So slash
// "comments" counts as mapped, while another property of the slash namespace, such as "section",
// is still handed out.
bool isMapped(const QString &uri)
{
    // The most frequent first.
    static const QStringList mapped = {RDF::RSSVocab::self()->namespaceURI(), RDF::DublinCoreVocab::self()->namespaceURI(),
                                       RDF::ContentVocab::self()->namespaceURI(), RDF::RDFVocab::self()->namespaceURI(),
                                       RDF::SyndicationVocab::self()->namespaceURI(),
                                       RDF::RSS09Vocab::self()->namespaceURI(), QString(RDF::privateUriPrefix())};
    // What the mapping reads besides: the comment count and the CommentAPI links.
    static const QStringList mappedProperties = {slashNamespace() + QLatin1String("comments"),
                                                 commentApiNamespace() + QLatin1String("comment"),
                                                 commentApiNamespace() + QLatin1String("commentRss")};
    for (const QString &prefix : mapped) {
        if (uri.startsWith(prefix))
            return true;
    }
    return mappedProperties.contains(uri);
}

// Adds one child to parent for each unmapped statement about the resource. depth is the number of
// anonymous resources entered so far, 0 for the outermost call.
void appendProperties(QDomDocument &document, QDomElement &parent, const RDF::ResourcePtr &resource, int depth)
{
    const QVector<RDF::StatementPtr> statements = resource->model().statementsAbout(resource.data());
    for (const RDF::StatementPtr &statement : statements) {
        // The filter also applies inside anonymous resources, so an rdf:type or a Dublin Core
        // property nested there is left out.
        const QString uri = statement->predicate()->uri();
        if (isMapped(uri))
            continue;
        // A property's URI is its namespace and local name run together: the namespaces the
        // extension readers know are split off as such, others after their last delimiter.
        const QString known = knownNamespaceOf(uri);
        // The added 1 keeps the delimiter in the namespace: in "urn:x:name" the last colon is at
        // index 5, so split is 6, giving "urn:x:" and "name". If no delimiter occurs, the three
        // searches give -1 and split becomes 0.
        const int split = !known.isNull() ? known.size()
                                          : qMax(qMax(uri.lastIndexOf(QLatin1Char('/')), uri.lastIndexOf(QLatin1Char('#'))),
                                                 uri.lastIndexOf(QLatin1Char(':'))) + 1;
        const QString localName = uri.mid(split);
        // A URI without a delimiter has no namespace part, and one that ends in its delimiter has
        // no local name. Neither can name an element here, so the statement is skipped.
        if (split <= 0 || localName.isEmpty())
            continue;
        QDomElement element = document.createElementNS(uri.left(split), localName);
        const RDF::ResourcePtr object = statement->asResource();
        if (object->isNull()) {
            element.appendChild(document.createTextNode(statement->asString()));
        } else if (object->isAnon()) {
            // The limit also ends the recursion when anonymous resources refer to each other in a
            // circle. At depth 8 the element is still added, but stays empty.
            if (depth < maxNesting)
                appendProperties(document, element, object, depth + 1);
        } else {
            element.setAttributeNS(RDF::RDFVocab::self()->namespaceURI(), QStringLiteral("rdf:resource"), object->uri());
        }
        parent.appendChild(element);
    }
}

} // namespace

QDomElement unmappedPropertiesElement(const RDF::ResourcePtr &resource)
{
    if (!resource || resource->isNull())
        return QDomElement();
    // Most resources have none: they cost no document.
    const QVector<RDF::StatementPtr> statements = resource->model().statementsAbout(resource.data());
    // This uses the same filter as appendProperties(), so a resource whose statements are all
    // mapped returns before any document is built.
    const bool any = std::any_of(statements.cbegin(), statements.cend(),
                                 [](const RDF::StatementPtr &statement) { return !isMapped(statement->predicate()->uri()); });
    if (!any)
        return QDomElement();
    QDomDocument document;
    // The wrapper only groups the properties; the feed and item mappings hand out its children.
    QDomElement element = document.createElement(QStringLiteral("properties"));
    document.appendChild(element);
    appendProperties(document, element, resource, 0);
    return element;
}

} // namespace Orvane
