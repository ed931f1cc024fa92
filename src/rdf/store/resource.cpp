#include <Orvane/rdf/resource.h>

#include <Orvane/rdf/model.h>
#include <Orvane/rdf/nodevisitor.h>
#include <Orvane/rdf/property.h>
#include "resource_p.h"
#include <Orvane/rdf/sequence.h>
#include <Orvane/rdf/statement.h>

#include <QUuid>

#include <typeinfo>

namespace Orvane {
namespace RDF {

Resource::Resource() = default;

Resource::Resource(const QString &uri)
    : d(QSharedPointer<ResourcePrivate>::create())
{
    if (uri.isNull()) {
        d->uri = QUuid::createUuid().toString();
        d->isAnon = true;
    } else {
        d->uri = uri;
    }
    d->id = nextId();
}

Resource::Resource(const Resource &other)
    : Node(other)
    , d(other.d)
{
}

Resource::~Resource() = default;

Resource &Resource::operator=(const Resource &other)
{
    d = other.d;
    return *this;
}

void Resource::accept(NodeVisitor *visitor, NodePtr self)
{
    if (!visitor->visitResource(self.staticCast<Resource>()))
        visitor->visitNode(self);
}

bool Resource::operator==(const Node &other) const
{
    // The model's own node kinds are told by their type alone; dynamic_cast, which walks the
    // class hierarchy, is left for other classes. Predicates are compared on every property
    // lookup.
    const std::type_info &type = typeid(other);
    const Resource *o = type == typeid(Property) || type == typeid(Resource) || type == typeid(Sequence)
        ? static_cast<const Resource *>(&other)
        : dynamic_cast<const Resource *>(&other);
    if (!o)
        return false;
    if (!d || !o->d)
        return !d && !o->d;
    if (d->isAnon || o->d->isAnon)
        return d->id == o->d->id;
    return d->uri == o->d->uri;
}

Node *Resource::clone() const
{
    return new Resource(*this);
}

bool Resource::isNull() const
{
    return !d;
}

bool Resource::isResource() const
{
    return true;
}

bool Resource::isProperty() const
{
    return false;
}

bool Resource::isLiteral() const
{
    return false;
}

bool Resource::isSequence() const
{
    return false;
}

bool Resource::isAnon() const
{
    return d && d->isAnon;
}

unsigned int Resource::id() const
{
    return d ? d->id : 0;
}

QString Resource::text() const
{
    return QString();
}

void Resource::setModel(const Model &model)
{
    if (d)
        d->model = model.d;
}

void Resource::setId(unsigned int id)
{
    if (d)
        d->id = id;
}

Model Resource::model() const
{
    if (d) {
        const QSharedPointer<Model::ModelPrivate> data = d->model.toStrongRef();
        if (data)
            return Model(data);
    }
    return Model();
}

bool Resource::hasProperty(PropertyPtr property) const
{
    if (!d)
        return false;
    const QSharedPointer<Model::ModelPrivate> data = d->model.toStrongRef();
    if (!data)
        return false;
    return Model(data).resourceHasProperty(this, property);
}

StatementPtr Resource::property(PropertyPtr property) const
{
    if (d) {
        const QSharedPointer<Model::ModelPrivate> data = d->model.toStrongRef();
        if (data)
            return Model(data).resourceProperty(this, property);
    }
    return StatementPtr(new Statement());
}

QList<StatementPtr> Resource::properties(PropertyPtr property) const
{
    if (!d)
        return QList<StatementPtr>();
    const QSharedPointer<Model::ModelPrivate> data = d->model.toStrongRef();
    if (!data)
        return QList<StatementPtr>();
    return Model(data).resourceProperties(this, property);
}

QString Resource::uri() const
{
    return d ? d->uri : QString();
}

} // namespace RDF
} // namespace Orvane
