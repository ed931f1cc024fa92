/*
 * Hands out node ids from one shared counter and supplies the visitor dispatch for nodes without a
 * more specific kind.
 */
#include <Orvane/rdf/node.h>

#include <Orvane/rdf/nodevisitor.h>

namespace Orvane {
namespace RDF {

std::atomic<unsigned int> Node::idCounter{1};

Node::~Node() = default;

void Node::accept(NodeVisitor *visitor, NodePtr self)
{
    visitor->visitNode(self);
}

unsigned int Node::nextId()
{
    // Ids need only be distinct, so relaxed ordering is enough.
    return idCounter.fetch_add(1, std::memory_order_relaxed);
}

} // namespace RDF
} // namespace Orvane
