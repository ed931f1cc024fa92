/*
 * Adds an ordered list of nodes to a resource. Copies and clones share that list along with the
 * resource record, so an append through one is seen through the others.
 */
#include <Orvane/rdf/sequence.h>

#include <Orvane/rdf/nodevisitor.h>
#include "resource_p.h"

namespace Orvane {
namespace RDF {

Sequence::Sequence() = default;

Sequence::Sequence(const QString &uri)
    : Resource(uri)
    , ds(new SequencePrivate)
{
}

Sequence::Sequence(const Sequence &other) = default;

Sequence::~Sequence() = default;

void Sequence::accept(NodeVisitor *visitor, NodePtr self)
{
    if (!visitor->visitSequence(self.staticCast<Sequence>()))
        Resource::accept(visitor, self);
}

Node *Sequence::clone() const
{
    return new Sequence(*this);
}

bool Sequence::isSequence() const
{
    return true;
}

Sequence &Sequence::operator=(const Sequence &other)
{
    Resource::operator=(other);
    ds = other.ds;
    return *this;
}

void Sequence::append(NodePtr node)
{
    // A default-built sequence is null and has no list, so the node is dropped and items() stays
    // empty.
    if (ds)
        ds->items.append(node);
}

QList<NodePtr> Sequence::items() const
{
    return ds ? ds->items : QList<NodePtr>();
}

} // namespace RDF
} // namespace Orvane
