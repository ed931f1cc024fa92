#ifndef ORVANE_RDF_SEQUENCE_H
#define ORVANE_RDF_SEQUENCE_H

#include "resource.h"

#include <QList>

namespace Orvane {
namespace RDF {

class SequencePrivate;

/**
 * An rdf:Seq container: a resource that also holds its members in the order they were
 * appended. Copies and clones share both the resource record and the member list, so a
 * member appended through any alias is seen through all of them.
 */
class ORVANE_EXPORT Sequence : public Resource
{
public:
    /// A null sequence; it ignores appends.
    Sequence();
    explicit Sequence(const QString &uri);
    Sequence(const Sequence &other);
    ~Sequence() override;

    void accept(NodeVisitor *visitor, NodePtr self) override;
    Node *clone() const override;
    bool isSequence() const override;

    virtual Sequence &operator=(const Sequence &other);
    virtual void append(NodePtr node);
    virtual QList<NodePtr> items() const;

private:
    // A model breaks the rings of sequences that list each other when it goes.
    friend class Model;

    QSharedPointer<SequencePrivate> ds;
};

} // namespace RDF
} // namespace Orvane

#endif
