#ifndef ORVANE_RDF_NODEVISITOR_H
#define ORVANE_RDF_NODEVISITOR_H

#include "node.h"

namespace Orvane {
namespace RDF {

/**
 * Double-dispatch visitor over the node kinds. A node offers itself to the most specific
 * operation first; an operation that returns false passes it on to the next more general one
 * (sequence or property, then resource, then node; literal, then node). Every operation here
 * does nothing and returns false.
 */
class ORVANE_EXPORT NodeVisitor
{
public:
    virtual ~NodeVisitor();

    /// Calls node->accept(this, node).
    virtual void visit(NodePtr node);

    virtual bool visitLiteral(LiteralPtr);
    virtual bool visitNode(NodePtr);
    virtual bool visitProperty(PropertyPtr);
    virtual bool visitResource(ResourcePtr);
    virtual bool visitSequence(SequencePtr);
};

} // namespace RDF
} // namespace Orvane

#endif
