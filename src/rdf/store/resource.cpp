/*
 * Implements a resource as a handle to a shared record of URI, id, anonymity and model. Copies,
 * assignments and clones point at the same record, so setId() or setModel() on one shows in the
 * others. Property lookups go through the weakly held model, with this resource as the subject,
 * and give null, false or empty results once that model is gone. Vocabulary terms are frozen by a
 * flag, and copyOfTerm() makes a separate, writable record from one.
 */
#include <Orvane/rdf/resource.h>

#include <Orvane/rdf/model.h>
#include <Orvane/rdf/nodevisitor.h>
#include <Orvane/rdf/property.h>
#include "model_p.h"
#include "resource_p.h"
#include <Orvane/rdf/sequence.h>
#include <Orvane/rdf/statement.h>

#include <QUuid>

#include <typeinfo>

namespace Orvane {
namespace RDF {

namespace {

// The store of a resource; none for a null resource or once the store is gone.
std::optional<Model> liveModelOf(const QSharedPointer<ResourcePrivate> &d)
{
    if (!d)
        return std::nullopt;
    return Model::ModelPrivate::liveModel(d->model);
}

} // namespace

// Leaves d null, which is what makes a resource null.
Resource::Resource() = default;

Resource::Resource(const QString &uri)
    : d(QSharedPointer<ResourcePrivate>::create())
{
    // Only a null string makes the resource anonymous; an empty but non-null one is kept as its
    // URI.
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
    // Property and Sequence also end up here when their own handler declines, so visitNode() is
    // the last resort.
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
    // An anonymous URI is generated, so identity rests on the id. Named resources match by URI
    // alone: ids 5 and 9 with the same URI are equal, and so are a Property and a Resource that
    // share one.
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
    // 0 stands for a null resource; nextId() starts at 1 to keep clear of it.
    return d ? d->id : 0;
}

QString Resource::text() const
{
    return QString();
}

// A vocabulary term is shared by every thread, so it belongs to no model and keeps its id.
void Resource::setModel(const Model &model)
{
    if (d && !d->sharedTerm)
        d->model = model.d;
}

void Resource::setId(unsigned int id)
{
    if (d && !d->sharedTerm)
        d->id = id;
}

void ResourceInternals::markAsSharedTerm(Resource &term)
{
    // Any setId() or setModel() meant for the term has to come before this, as both ignore it
    // afterwards.
    if (term.d)
        term.d->sharedTerm = true;
}

bool ResourceInternals::isSharedTerm(const Node &node)
{
    if (!node.isResource())
        return false;
    const auto &resource = static_cast<const Resource &>(node);
    return resource.d && resource.d->sharedTerm;
}

NodePtr ResourceInternals::copyOfTerm(const Node &term)
{
    const auto &resource = static_cast<const Resource &>(term);
    Resource *copy = resource.isProperty() ? new Property : new Resource;
    // The default constructor left d null, so the copy needs a record. Its model stays unset and
    // sharedTerm stays false, which lets setModel() and setId() work on it.
    copy->d = QSharedPointer<ResourcePrivate>::create();
    copy->d->uri = resource.d->uri;
    copy->d->isAnon = resource.d->isAnon;
    copy->d->id = resource.d->id;
    return NodePtr(copy);
}

Model Resource::model() const
{
    const std::optional<Model> model = liveModelOf(d);
    return model ? *model : Model();
}

bool Resource::hasProperty(PropertyPtr property) const
{
    const std::optional<Model> model = liveModelOf(d);
    return model && model->resourceHasProperty(this, property);
}

StatementPtr Resource::property(PropertyPtr property) const
{
    const std::optional<Model> model = liveModelOf(d);
    return model ? model->resourceProperty(this, property) : StatementPtr(new Statement());
}

QList<StatementPtr> Resource::properties(PropertyPtr property) const
{
    const std::optional<Model> model = liveModelOf(d);
    return model ? model->resourceProperties(this, property) : QList<StatementPtr>();
}

QString Resource::uri() const
{
    return d ? d->uri : QString();
}

} // namespace RDF
} // namespace Orvane
