/*
 * Makes a property a resource of its own kind that reuses the record, comparison and lookups of
 * Resource.
 */
#include <Orvane/rdf/property.h>

#include <Orvane/rdf/nodevisitor.h>

namespace Orvane {
namespace RDF {

Property::Property() = default;

Property::Property(const QString &uri)
    : Resource(uri)
{
}

Property::Property(const Property &other) = default;

Property::~Property() = default;

Property &Property::operator=(const Property &other)
{
    Resource::operator=(other);
    return *this;
}

void Property::accept(NodeVisitor *visitor, NodePtr self)
{
    // A visitor that declines the property is offered it as a resource next, then as a plain node.
    if (!visitor->visitProperty(self.staticCast<Property>()))
        Resource::accept(visitor, self);
}

Node *Property::clone() const
{
    return new Property(*this);
}

bool Property::isProperty() const
{
    return true;
}

} // namespace RDF
} // namespace Orvane
