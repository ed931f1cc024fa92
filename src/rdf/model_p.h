#ifndef ORVANE_RDF_MODEL_P_H
#define ORVANE_RDF_MODEL_P_H

#include "literal.h"
#include "model.h"
#include "nodevisitor.h"
#include "property.h"
#include "resource.h"
#include "sequence.h"
#include "statement.h"

#include <QHash>
#include <QList>
#include <QScopedPointer>
#include <QString>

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

    void indexNode(const NodePtr &node) { visitor->visit(node); }

    /// Statements are unique per triple of node ids.
    static QString statementKey(unsigned int subjectId, unsigned int predicateId, unsigned int objectId)
    {
        return QString::number(subjectId) + QLatin1Char('-') + QString::number(predicateId)
            + QLatin1Char('-') + QString::number(objectId);
    }

    static qint64 modelCounter;

    qint64 modelId;
    LiteralPtr sharedNullLiteral;
    PropertyPtr sharedNullProperty;
    ResourcePtr sharedNullResource;
    StatementPtr sharedNullStatement;
    QHash<QString, StatementPtr> statementsByKey;
    QHash<QString, QList<StatementPtr>> statementsBySubject;
    QHash<unsigned int, NodePtr> nodesById;
    QHash<QString, ResourcePtr> resourcesByUri;
    QHash<QString, PropertyPtr> propertiesByUri;
    QHash<QString, SequencePtr> sequencesByUri;
    bool nullsCreated;
    QScopedPointer<AddToHashesVisitor> visitor;
};

} // namespace RDF
} // namespace Orvane

#endif
