#ifndef ORVANE_RDF_MODEL_H
#define ORVANE_RDF_MODEL_H

#include "node.h"

#include <QList>
#include <QVector>
#include <QString>

namespace Orvane {
namespace RDF {

/**
 * The in-memory triple store that RSS 1.0 and RSS 0.90 documents are read into. It creates
 * nodes, reusing the node it already holds for a URI, indexes them by id and by URI, stores
 * each triple once, and answers lookups with shared null objects rather than null pointers,
 * so calls can be chained without checks.
 *
 * A Model is a handle: copies share one store without copy-on-write, and the store lives as
 * long as some handle does. Nodes and statements refer to it only weakly.
 */
class ORVANE_EXPORT Model
{
public:
    class ModelPrivate;

    /// A new, empty store.
    Model();
    Model(const Model &other);
    virtual ~Model();

    Model &operator=(const Model &other);
    /// True when both handles share one store.
    bool operator==(const Model &other) const;

    /// The resource stored under uri, or a new one; a null uri always gives a new anonymous one.
    virtual ResourcePtr createResource(const QString &uri);
    /// A property takes over the id of a resource already stored under its URI, and replaces it.
    virtual PropertyPtr createProperty(const QString &uri);
    virtual SequencePtr createSequence(const QString &uri);
    /// Literals are never reused: each call gives a new node.
    virtual LiteralPtr createLiteral(const QString &text);

    /// Adds the triple unless present; returns the stored statement either way. Nodes that this
    /// store does not hold yet are entered (as aliases) and then report this store as theirs.
    virtual StatementPtr addStatement(ResourcePtr subject, PropertyPtr predicate, NodePtr object);
    virtual void removeStatement(ResourcePtr subject, PropertyPtr predicate, NodePtr object);
    virtual void removeStatement(StatementPtr statement);

    /// True without statements; nodes alone do not count.
    virtual bool isEmpty() const;
    /// The subjects of all rdf:type statements with that object, in no particular order.
    virtual QList<ResourcePtr> resourcesWithType(ResourcePtr type) const;
    /// All statements, in no particular order.
    virtual QList<StatementPtr> statements() const;

    virtual NodePtr nodeByID(unsigned int id) const;
    virtual ResourcePtr resourceByID(unsigned int id) const;
    virtual PropertyPtr propertyByID(unsigned int id) const;
    virtual LiteralPtr literalByID(unsigned int id) const;

    virtual bool resourceHasProperty(const Resource *resource, PropertyPtr property) const;
    virtual StatementPtr resourceProperty(const Resource *resource, PropertyPtr property) const;
    virtual QList<StatementPtr> resourceProperties(const Resource *resource, PropertyPtr property) const;
    /// Every statement about the resource, in the order they were added; shares the store's
    /// own list, so it costs no copy.
    QVector<StatementPtr> statementsAbout(const Resource *resource) const;

    /// One line per statement: "<subject> <predicate> " then "\"text\"" or "<object>".
    virtual QString debugInfo() const;

private:
    friend class Resource;
    friend class Statement;
    friend class Document;
    explicit Model(const QSharedPointer<ModelPrivate> &data);

    QSharedPointer<ModelPrivate> d;
};

} // namespace RDF
} // namespace Orvane

#endif
