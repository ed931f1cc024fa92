#ifndef ORVANE_PROPERTYELEMENTS_P_H
#define ORVANE_PROPERTYELEMENTS_P_H

#include <Orvane/rdf/resource.h>

#include <QDomElement>

namespace Orvane {

/**
 * The properties of a resource that the RSS 1.0 document model does not read (those outside the
 * RSS 1.0 and 0.90, RDF, Dublin Core, syndication and content vocabularies) and the mapping does
 * not map (slash:comments, wfw:comment, wfw:commentRss), written back as the children of one
 * element of a document of its own. Each is an element named by the property's URI, split after
 * a namespace the namespace table knows, else after its last "/", "#" or ":"; it holds a literal
 * as text, names a resource in rdf:resource, and holds an anonymous resource's properties as
 * children. The triple store keeps no DOM, so this stands for the elements the other families
 * hand out. The null element when there are no such properties.
 */
QDomElement unmappedPropertiesElement(const RDF::ResourcePtr &resource);

} // namespace Orvane

#endif
