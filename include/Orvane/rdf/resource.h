#ifndef ORVANE_RDF_RESOURCE_H
#define ORVANE_RDF_RESOURCE_H

#include "node.h"

#include <QList>

namespace Orvane {
namespace RDF {

class ResourcePrivate;

/**
 * A node named by a URI, or anonymous, when created from a null URI, under a generated
 * unique URI. The statements about it are read through the model that holds it.
 *
 * Copies and clones share one record (no copy-on-write). The model is referred to weakly:
 * once the last model handle is gone, the property lookups answer as for a resource without
 * statements.
 */
class ORVANE_EXPORT Resource : public Node
{
public:
    /// A null resource.
    Resource();
    /// A new node with the next node id; a null uri makes it anonymous.
    explicit Resource(const QString &uri);
    Resource(const Resource &other);
    ~Resource() override;

    Resource &operator=(const Resource &other);

    void accept(NodeVisitor *visitor, NodePtr self) override;
    /// Resources (properties and sequences included) are equal by URI, anonymous ones by id.
    bool operator==(const Node &other) const override;
    Node *clone() const override;

    bool isNull() const override;
    bool isResource() const override;
    bool isProperty() const override;
    bool isLiteral() const override;
    bool isSequence() const override;
    bool isAnon() const override;
    unsigned int id() const override;
    QString text() const override;
    void setModel(const Model &model) override;
    void setId(unsigned int id) override;

    /// The model holding this resource, or a new empty model when it is gone.
    virtual Model model() const;
    virtual bool hasProperty(PropertyPtr property) const;
    /// The first statement about this resource with that predicate; never a null pointer.
    virtual StatementPtr property(PropertyPtr property) const;
    /// All statements about this resource with that predicate, in the order they were added.
    virtual QList<StatementPtr> properties(PropertyPtr property) const;
    virtual QString uri() const;

private:
    friend struct ResourceInternals;
    QSharedPointer<ResourcePrivate> d;
};

} // namespace RDF
} // namespace Orvane

#endif
