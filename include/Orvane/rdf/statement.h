#ifndef ORVANE_RDF_STATEMENT_H
#define ORVANE_RDF_STATEMENT_H

#include "node.h"

namespace Orvane {
namespace RDF {

class StatementPrivate;

/**
 * One subject-predicate-object triple. It stores only the ids of its nodes and resolves them
 * through its model on demand, so the model's statement table holds no node pointers and no
 * cycles. The model is referred to weakly; once it is gone, the statement resolves to null
 * nodes and the null string.
 *
 * Copies share one record without copy-on-write.
 */
class ORVANE_EXPORT Statement
{
public:
    /// A null statement: all ids 0, no model.
    Statement();
    /// Joins the ids of the three nodes, in the model of the subject.
    Statement(ResourcePtr subject, PropertyPtr predicate, NodePtr object);
    Statement(const Statement &other);
    virtual ~Statement();

    Statement &operator=(const Statement &other);

    /// Equal when the three ids are; the models are not compared.
    virtual bool operator==(const Statement &other) const;
    virtual bool isNull() const;
    virtual ResourcePtr subject() const;
    virtual PropertyPtr predicate() const;
    virtual NodePtr object() const;
    /// The object as a resource; a null resource when it is a literal.
    virtual ResourcePtr asResource() const;
    /// The text of a literal object; the null string for a resource object.
    virtual QString asString() const;

private:
    // The model reads the ids of its own statements without a lookup through their handles.
    friend class Model;
    QSharedPointer<StatementPrivate> d;
};

} // namespace RDF
} // namespace Orvane

#endif
