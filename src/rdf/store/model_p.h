#ifndef ORVANE_RDF_MODEL_P_H
#define ORVANE_RDF_MODEL_P_H

#include <Orvane/rdf/literal.h>
#include <Orvane/rdf/model.h>
#include <Orvane/rdf/nodevisitor.h>
#include <Orvane/rdf/property.h>
#include <Orvane/rdf/resource.h>
#include <Orvane/rdf/sequence.h>
#include <Orvane/rdf/statement.h>

#include <QHash>

#include <atomic>
#include <QList>
#include <QScopedPointer>
#include <QVector>
#include <QString>
#include <QWeakPointer>

#include <optional>

namespace Orvane {
namespace RDF {

class Model::ModelPrivate
{
public:
    // Enters a node into the indexes by its most specific kind.
    class AddToHashesVisitor : public NodeVisitor
    {
    public:
        explicit AddToHashesVisitor(ModelPrivate *data)
            : p(data)
        {
        }

        bool visitNode(NodePtr node) override;
        bool visitResource(ResourcePtr resource) override;
        bool visitProperty(PropertyPtr property) override;
        bool visitSequence(SequencePtr sequence) override;

        ModelPrivate *p;
    };

    ModelPrivate();
    ~ModelPrivate();

    // Member lists hold their nodes strongly, so a sequence that lists itself, directly or
    // through other sequences, would never be freed.
    void breakSequenceRings();

    void indexNode(const NodePtr &node)
    {
        ++revision;
        visitor->visit(node);
    }

    /// The node with that id; the shared null literal when there is none.
    NodePtr nodeById(unsigned int id) const;
    /// The property with that id; the shared null property when there is none.
    PropertyPtr propertyById(unsigned int id) const;

    /// The node with that id when it is of the kind isKind tells, else fallback.
    template <class Kind>
    QSharedPointer<Kind> nodeOfKind(unsigned int id, bool (Node::*isKind)() const,
                                    const QSharedPointer<Kind> &fallback) const
    {
        const auto it = nodesById.constFind(id);
        if (it == nodesById.constEnd() || !(it.value().data()->*isKind)())
            return fallback;
        return it.value().template staticCast<Kind>();
    }

    /// A statement's object, read straight from store's indexes when the statement is store's own.
    static NodePtr objectOf(const QSharedPointer<ModelPrivate> &store, const StatementPtr &statement);

    /// Whether a statement's predicate equals property, as *predicateOf(...) == property
    /// tells, without a handle (and its reference-count traffic) per statement.
    static bool hasPredicate(const QSharedPointer<ModelPrivate> &store, const StatementPtr &statement,
                             const Node &property);
    /// The node with that id when it is a property, else the shared null property; no handle.
    const Node &propertyNodeById(unsigned int id) const;

    /// The store that a node or statement weakly refers to, or none once that store is gone.
    static std::optional<Model> liveModel(const QWeakPointer<ModelPrivate> &store);

    /// Statements are unique per triple of node ids. The ids themselves make the key: the
    /// same identity as the text "subject-predicate-object" without building a string per
    /// statement and per lookup.
    struct StatementKey
    {
        unsigned int subjectId;
        unsigned int predicateId;
        unsigned int objectId;

        bool operator==(const StatementKey &other) const
        {
            return subjectId == other.subjectId && predicateId == other.predicateId && objectId == other.objectId;
        }
    };

    static StatementKey statementKey(unsigned int subjectId, unsigned int predicateId, unsigned int objectId)
    {
        return StatementKey{subjectId, predicateId, objectId};
    }

    static std::atomic<qint64> modelCounter;

    qint64 modelId;
    /// Changes whenever a node or statement enters or leaves the store, so that what is worked
    /// out from the whole store (the order of a channel's items) can tell it is out of date.
    quint64 revision = 0;
    LiteralPtr sharedNullLiteral;
    PropertyPtr sharedNullProperty;
    ResourcePtr sharedNullResource;
    StatementPtr sharedNullStatement;
    QHash<StatementKey, StatementPtr> statementsByKey;
    // A vector, not a QList: QList would hold every shared pointer in an allocation of its own.
    QHash<QString, QVector<StatementPtr>> statementsBySubject;
    QHash<unsigned int, NodePtr> nodesById;
    QHash<QString, ResourcePtr> resourcesByUri;
    QHash<QString, PropertyPtr> propertiesByUri;
    QHash<QString, SequencePtr> sequencesByUri;
    QScopedPointer<AddToHashesVisitor> visitor;
};

inline uint qHash(const Model::ModelPrivate::StatementKey &key, uint seed = 0)
{
    uint hash = seed;
    for (const unsigned int id : {key.subjectId, key.predicateId, key.objectId})
        hash ^= ::qHash(id) + 0x9e3779b9u + (hash << 6) + (hash >> 2);
    return hash;
}

} // namespace RDF
} // namespace Orvane

#endif
