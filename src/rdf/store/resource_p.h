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
    unsigned int id = 0;
};

class SequencePrivate
{
public:
    QList<NodePtr> items;
};

} // namespace RDF
} // namespace Orvane

#endif
