/*
 * Starts a double dispatch: the node picks the handler for its kind, and the default handlers
 * return false so that it can try a more general one.
 */
#include <Orvane/rdf/nodevisitor.h>

namespace Orvane {
namespace RDF {

NodeVisitor::~NodeVisitor() = default;

void NodeVisitor::visit(NodePtr node)
{
    node->accept(this, node);
}

bool NodeVisitor::visitLiteral(LiteralPtr)
{
    return false;
}

bool NodeVisitor::visitNode(NodePtr)
{
    return false;
}

bool NodeVisitor::visitProperty(PropertyPtr)
{
    return false;
}

bool NodeVisitor::visitResource(ResourcePtr)
{
    return false;
}

bool NodeVisitor::visitSequence(SequencePtr)
{
    return false;
}

} // namespace RDF
} // namespace Orvane
