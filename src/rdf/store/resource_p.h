#ifndef ORVANE_RDF_RESOURCE_P_H
#define ORVANE_RDF_RESOURCE_P_H

#include <Orvane/rdf/model.h>

#include <QList>
#include <QString>
#include <QWeakPointer>

namespace Orvane {
namespace RDF {

class ResourcePrivate
{
public:
    QString uri;
    // Weak, so that a graph of nodes never keeps its model alive.
    QWeakPointer<Model::ModelPrivate> model;
    bool isAnon = false;
    // A vocabulary term, shared by every thread: never written after it is built.
    bool sharedTerm = false;
    unsigned int id = 0;
};

// What the store and the vocabularies do to resource records beyond the public interface.
struct ResourceInternals
{
    static void markAsSharedTerm(Resource &term);
    static bool isSharedTerm(const Node &node);
    /// A new record with the term's URI and id, of the term's kind (resource or property).
    static NodePtr copyOfTerm(const Node &term);
};

class SequencePrivate
{
public:
    QList<NodePtr> items;
};

} // namespace RDF
} // namespace Orvane

#endif
