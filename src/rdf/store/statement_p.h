#ifndef ORVANE_RDF_STATEMENT_P_H
#define ORVANE_RDF_STATEMENT_P_H

#include <Orvane/rdf/model.h>

#include <QWeakPointer>

namespace Orvane {
namespace RDF {

class StatementPrivate
{
public:
    unsigned int subjectID = 0;
    unsigned int predicateID = 0;
    unsigned int objectID = 0;
    // Weak: statements are held by their model and must not keep it alive.
    QWeakPointer<Model::ModelPrivate> model;
};

} // namespace RDF
} // namespace Orvane

#endif
