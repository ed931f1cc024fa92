#include <Orvane/rdf/statement.h>
#include "statement_p.h"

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
    return d->subjectID == other.d->subjectID && d->predicateID == other.d->predicateID
        && d->objectID == other.d->objectID;
}

bool Statement::isNull() const
{
    return d->subjectID == 0;
}

ResourcePtr Statement::subject() const
{
    const QSharedPointer<Model::ModelPrivate> data = d->model.toStrongRef();
    if (!data)
        return ResourcePtr(new Resource());
    return Model(data).resourceByID(d->subjectID);
}

PropertyPtr Statement::predicate() const
{
    const QSharedPointer<Model::ModelPrivate> data = d->model.toStrongRef();
    if (!data)
        return PropertyPtr(new Property());
    return Model(data).propertyByID(d->predicateID);
}

NodePtr Statement::object() const
{
    const QSharedPointer<Model::ModelPrivate> data = d->model.toStrongRef();
    if (!data)
        return NodePtr(new Literal());
    return Model(data).nodeByID(d->objectID);
}

ResourcePtr Statement::asResource() const
{
    const QSharedPointer<Model::ModelPrivate> data = d->model.toStrongRef();
    if (data && !isNull()) {
        const Model model(data);
        if (model.nodeByID(d->objectID)->isResource())
            return model.resourceByID(d->objectID);
    }
    return ResourcePtr(new Resource());
}

QString Statement::asString() const
{
    if (isNull())
        return QString();
    const QSharedPointer<Model::ModelPrivate> data = d->model.toStrongRef();
    if (!data)
        return QString();
    return Model(data).nodeByID(d->objectID)->text();
}

} // namespace RDF
} // namespace Orvane
