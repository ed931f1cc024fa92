#ifndef ORVANE_RDF_MODELMAKER_H
#define ORVANE_RDF_MODELMAKER_H

#include "model.h"

#include <QDomDocument>

namespace Orvane {
namespace RDF {

/**
 * Reads the DOM of an RDF/XML document into a new model: the subset that RSS 1.0 and
 * RSS 0.90 use (typed node elements named by an about attribute or anonymous, property
 * elements with a literal, a resource reference or a nested node description, and rdf:Seq
 * containers). Everything else is read in that plain way or ignored; nothing is an error.
 * The DOM must have been built with namespace processing.
 */
class ORVANE_EXPORT ModelMaker
{
public:
    /// A null document gives an empty model.
    Model createFromXML(const QDomDocument &doc);
};

} // namespace RDF
} // namespace Orvane

#endif
