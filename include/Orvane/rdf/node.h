#ifndef ORVANE_RDF_NODE_H
#define ORVANE_RDF_NODE_H

#include "../orvane_global.h"

#include <atomic>

#include <QSharedPointer>
#include <QString>

namespace Orvane {
namespace RDF {

class Literal;
class Model;
class Node;
class NodeVisitor;
class Property;
class Resource;
class Sequence;
class Statement;

typedef QSharedPointer<Node> NodePtr;
typedef QSharedPointer<Resource> ResourcePtr;
typedef QSharedPointer<Property> PropertyPtr;
typedef QSharedPointer<Sequence> SequencePtr;
typedef QSharedPointer<Literal> LiteralPtr;
typedef QSharedPointer<Statement> StatementPtr;

/**
 * Anything that can stand in a triple of the RDF store: a resource (also a property or a
 * sequence) or a literal.
 *
 * Nodes are handles over a shared record without copy-on-write: copies and clones are aliases
 * of one node, so an id or model set through one is seen through all. Nodes refer to their
 * model only weakly; a graph of nodes never keeps its model alive.
 */
class ORVANE_EXPORT Node
{
public:
    /**
     * Source of node ids, process-wide and atomic, so that models are built on several threads
     * at once; 0 is never handed out, it marks null nodes.
     */
    static std::atomic<unsigned int> idCounter;

    virtual ~Node();

    /// Double dispatch; self must point at this very node.
    virtual void accept(NodeVisitor *visitor, NodePtr self);

    virtual bool operator==(const Node &other) const = 0;
    /// A new handle of the same class sharing this node's record.
    virtual Node *clone() const = 0;

    virtual bool isNull() const = 0;
    virtual bool isResource() const = 0;
    virtual bool isProperty() const = 0;
    virtual bool isLiteral() const = 0;
    virtual bool isSequence() const = 0;
    virtual bool isAnon() const = 0;
    virtual unsigned int id() const = 0;
    virtual QString text() const = 0;
    virtual void setModel(const Model &model) = 0;
    virtual void setId(unsigned int id) = 0;

protected:
    Node() = default;
    Node(const Node &) = default;
    Node &operator=(const Node &) = default;

    /// Takes the counter's value and advances it.
    static unsigned int nextId();
};

} // namespace RDF
} // namespace Orvane

#endif
