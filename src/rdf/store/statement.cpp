/*
 * Stores a triple as three node ids and a weak reference to the subject's model, and looks the
 * nodes up in that model on each access. Copies share one record. Once the model is gone the
 * accessors return null nodes, yet isNull() does not change, because it looks at the subject id
 * alone.
 */
#include <Orvane/rdf/statement.h>
#include "statement_p.h"

#include "model_p.h"

#include <Orvane/rdf/literal.h>
#include <Orvane/rdf/model.h>
#include <Orvane/rdf/property.h>
#include <Orvane/rdf/resource.h>

#include <QWeakPointer>

namespace Orvane {
namespace RDF {

Statement::Statement()
    : d(QSharedPointer<StatementPrivate>::create())
{
}

Statement::Statement(ResourcePtr subject, PropertyPtr predicate, NodePtr object)
    : d(QSharedPointer<StatementPrivate>::create())
{
    d->model = subject->model().d;
    // The ids are read once, here. Predicate and object are later looked up in the subject's
    // model, so their ids must be ones that model knows.
    d->subjectID = subject->id();
    d->predicateID = predicate->id();
    d->objectID = object->id();
}

Statement::Statement(const Statement &other) = default;

Statement::~Statement() = default;

Statement &Statement::operator=(const Statement &other)
{
    d = other.d;
    return *this;
}

bool Statement::operator==(const Statement &other) const
{
    if (!d || !other.d)
        return !d && !other.d;
    // The models are not compared: two statements with ids 3, 4 and 7 are equal whichever models
    // they refer to.
    return d->subjectID == other.d->subjectID && d->predicateID == other.d->predicateID
        && d->objectID == other.d->objectID;
}

bool Statement::isNull() const
{
    // A default-built statement keeps subject id 0, which is also the id of a null resource.
    return d->subjectID == 0;
}

ResourcePtr Statement::subject() const
{
    const std::optional<Model> model = Model::ModelPrivate::liveModel(d->model);
    return model ? model->resourceByID(d->subjectID) : ResourcePtr(new Resource());
}

PropertyPtr Statement::predicate() const
{
    const std::optional<Model> model = Model::ModelPrivate::liveModel(d->model);
    return model ? model->propertyByID(d->predicateID) : PropertyPtr(new Property());
}

NodePtr Statement::object() const
{
    const std::optional<Model> model = Model::ModelPrivate::liveModel(d->model);
    return model ? model->nodeByID(d->objectID) : NodePtr(new Literal());
}

ResourcePtr Statement::asResource() const
{
    const std::optional<Model> model = Model::ModelPrivate::liveModel(d->model);
    // A literal object leads to the null resource below.
    if (model && !isNull() && model->nodeByID(d->objectID)->isResource())
        return model->resourceByID(d->objectID);
    return ResourcePtr(new Resource());
}

QString Statement::asString() const
{
    if (isNull())
        return QString();
    const std::optional<Model> model = Model::ModelPrivate::liveModel(d->model);
    // A resource as object gives an empty string, as Resource::text() does.
    return model ? model->nodeByID(d->objectID)->text() : QString();
}

} // namespace RDF
} // namespace Orvane
