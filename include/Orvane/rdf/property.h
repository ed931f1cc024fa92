#ifndef ORVANE_RDF_PROPERTY_H
#define ORVANE_RDF_PROPERTY_H

#include "resource.h"

namespace Orvane {
namespace RDF {

/**
 * A resource used as the predicate of statements. It equals a plain resource with the same
 * URI. Copies share the record, as for every node.
 */
class ORVANE_EXPORT Property : public Resource
{
public:
    /// A null property.
    Property();
    explicit Property(const QString &uri);
    Property(const Property &other);
    ~Property() override;

    Property &operator=(const Property &other);

    void accept(NodeVisitor *visitor, NodePtr self) override;
    Node *clone() const override;
    bool isProperty() const override;
};

} // namespace RDF
} // namespace Orvane

#endif
