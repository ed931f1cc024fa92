/*
 * Keeps an RDF graph in memory as nodes and statements, each reachable through several hashes that
 * must change together. A node is found by id or by URI, a statement by its triple of node ids or
 * by its subject's URI. New nodes pass through indexNode, and addStatement first enters nodes the
 * store does not know, so a statement's ids can be resolved here. Copies of a model share one
 * store, so a change made through one shows in the others. Failed lookups by id, and
 * resourceProperty, answer with shared null objects that callers can use without a pointer check.
 */
#include <Orvane/rdf/model.h>

#include "model_p.h"
#include "resource_p.h"
#include <Orvane/rdf/rdfvocab.h>
#include "statement_p.h"

namespace Orvane {
namespace RDF {

// One counter serves all stores of the process. Only the uniqueness of the numbers matters, not
// their order relative to other memory accesses, so relaxed increments suffice even when threads
// create models at the same time.
std::atomic<qint64> Model::ModelPrivate::modelCounter{0};

// The shared null objects exist from the start, so no lookup ever hands out a null pointer.
Model::ModelPrivate::ModelPrivate()
    : modelId(modelCounter.fetch_add(1, std::memory_order_relaxed))
    , sharedNullLiteral(new Literal())
    , sharedNullProperty(new Property())
    , sharedNullResource(new Resource())
    , sharedNullStatement(new Statement())
    , visitor(new AddToHashesVisitor(this))
{
}

Model::ModelPrivate::~ModelPrivate()
{
    // This has to run in the destructor's body: the walk starts from sequencesByUri, which is
    // still whole here and is destroyed with the other members afterwards.
    breakSequenceRings();
}

void Model::ModelPrivate::breakSequenceRings()
{
    // One depth-first walk over the member lists: a member that leads back to a list still
    // being walked closes a ring and is dropped. Lists are keyed by their record, which clones
    // of a sequence share.
    enum State { Walking, Done };
    // A list missing from this hash has not been reached yet. Example: A lists B, and B lists A
    // and x. A and B are both Walking when B's member 0 leads back to A, so index 0 of B is noted
    // and B ends up with x alone.
    QHash<const SequencePrivate *, State> state;
    QHash<SequencePrivate *, QList<int>> dropped;
    // The walk keeps its own stack instead of recursing, so long chains of nested sequences cost
    // heap memory rather than call stack.
    struct Frame
    {
        SequencePrivate *list;
        int next;
    };
    QList<Frame> stack;
    for (const SequencePtr &root : qAsConst(sequencesByUri)) {
        if (!root->ds || state.contains(root->ds.data()))
            continue;
        state.insert(root->ds.data(), Walking);
        stack.append({root->ds.data(), 0});
        while (!stack.isEmpty()) {
            Frame &frame = stack.last();
            if (frame.next == frame.list->items.size()) {
                state.insert(frame.list, Done);
                stack.removeLast();
                continue;
            }
            // The index moves on before any descent, so the walk resumes behind this member once
            // the nested list is done.
            const int index = frame.next++;
            const NodePtr &member = frame.list->items.at(index);
            if (!member || !member->isSequence())
                continue;
            SequencePrivate *memberList = static_cast<Sequence *>(member.data())->ds.data();
            if (!memberList)
                continue;
            const auto known = state.constFind(memberList);
            if (known == state.constEnd()) {
                state.insert(memberList, Walking);
                // Appending may move the frames, so the reference to the current frame must not be
                // used after this; the next pass fetches the top again.
                stack.append({memberList, 0});
            } else if (known.value() == Walking) {
                // The member is only noted here, since removing it now would shift the positions
                // that the frames still count on. A list already Done is merely shared by two
                // parents, which closes no ring, so it stays a member.
                dropped[frame.list].append(index);
            }
        }
    }
    for (auto it = dropped.begin(); it != dropped.end(); ++it) {
        const QList<int> &indexes = it.value();
        // Indexes were noted in ascending order, so removal runs from the back: with 1 and 3
        // noted, taking out 3 first leaves 1 pointing at the right member.
        for (int i = indexes.size() - 1; i >= 0; --i)
            it.key()->items.removeAt(indexes.at(i));
    }
}

NodePtr Model::ModelPrivate::nodeById(unsigned int id) const
{
    const auto it = nodesById.constFind(id);
    if (it == nodesById.constEnd())
        return sharedNullLiteral;
    return it.value();
}

PropertyPtr Model::ModelPrivate::propertyById(unsigned int id) const
{
    return nodeOfKind(id, &Node::isProperty, sharedNullProperty);
}

// The reference is to a node held by the index, so use it at once and do not keep it across a
// change to the store: entering another node under the same id can release this one.
const Node &Model::ModelPrivate::propertyNodeById(unsigned int id) const
{
    const auto it = nodesById.constFind(id);
    if (it == nodesById.constEnd() || !it.value()->isProperty())
        return *sharedNullProperty;
    return *it.value();
}

bool Model::ModelPrivate::hasPredicate(const QSharedPointer<ModelPrivate> &store, const StatementPtr &statement,
                                       const Node &property)
{
    const StatementPrivate *data = statement->d.data();
    // Ids are looked up here only for a statement of this very store. One with no store, or with
    // another store, has to resolve its predicate itself.
    if (!data->model.isNull() && data->model == store)
        return store->propertyNodeById(data->predicateID) == property;
    return *statement->predicate() == property;
}

// What statement->object() gives, without its round trip through a fresh handle of this store
// when the statement is this store's own.
NodePtr Model::ModelPrivate::objectOf(const QSharedPointer<ModelPrivate> &store, const StatementPtr &statement)
{
    const StatementPrivate *data = statement->d.data();
    if (!data->model.isNull() && data->model == store)
        return store->nodeById(data->objectID);
    return statement->object();
}

std::optional<Model> Model::ModelPrivate::liveModel(const QWeakPointer<ModelPrivate> &store)
{
    // Promoting the weak pointer once both tests it and holds the store; a test followed by a
    // separate promotion could lose the store in between. The model returned then keeps the store
    // alive.
    const QSharedPointer<ModelPrivate> data = store.toStrongRef();
    if (!data)
        return std::nullopt;
    return Model(data);
}

bool Model::ModelPrivate::AddToHashesVisitor::visitNode(NodePtr node)
{
    // Inserting replaces whatever was stored under the same id, which is how a property or
    // sequence takes the place of a plain resource.
    p->nodesById.insert(node->id(), node);
    return true;
}

bool Model::ModelPrivate::AddToHashesVisitor::visitResource(ResourcePtr resource)
{
    visitNode(resource);
    p->resourcesByUri.insert(resource->uri(), resource);
    return true;
}

bool Model::ModelPrivate::AddToHashesVisitor::visitProperty(PropertyPtr property)
{
    // Going through visitResource enters the property by id and as a resource too, so
    // createResource with the same URI later returns this property instead of making a second
    // node.
    visitResource(property);
    p->propertiesByUri.insert(property->uri(), property);
    return true;
}

bool Model::ModelPrivate::AddToHashesVisitor::visitSequence(SequencePtr sequence)
{
    visitResource(sequence);
    p->sequencesByUri.insert(sequence->uri(), sequence);
    return true;
}

Model::Model()
    : d(new ModelPrivate)
{
}

Model::Model(const QSharedPointer<ModelPrivate> &data)
    : d(data)
{
}

Model::Model(const Model &other) = default;

Model::~Model() = default;

Model &Model::operator=(const Model &other)
{
    d = other.d;
    return *this;
}

bool Model::operator==(const Model &other) const
{
    // Equality means the same store, not the same content: a copy equals its source, while two
    // models built from one document differ.
    return d->modelId == other.d->modelId;
}

// A null URI is never looked up: QHash treats the null and the empty string as one key, so a
// lookup would hand every anonymous node the resource stored under "" (rdf:about="").
ResourcePtr Model::createResource(const QString &uri)
{
    if (!uri.isNull()) {
        const auto it = d->resourcesByUri.constFind(uri);
        if (it != d->resourcesByUri.constEnd())
            return it.value();
    }
    // Reached for an unknown URI and on every call with a null one, so each anonymous node is a
    // new object.
    ResourcePtr resource = ResourcePtr::create(uri);
    resource->setModel(*this);
    d->indexNode(resource);
    return resource;
}

namespace {

// The property or sequence stored under uri, or a new one that takes over the id of a plain
// resource already stored under it (the kinds' own index then holds the new node).
template <class Kind>
QSharedPointer<Kind> findOrCreateSpecialResource(Model &model, Model::ModelPrivate &d,
                                                 const QHash<QString, QSharedPointer<Kind>> &kindByUri,
                                                 const QString &uri)
{
    if (!uri.isNull()) {
        const auto it = kindByUri.constFind(uri);
        if (it != kindByUri.constEnd())
            return it.value();
    }
    QSharedPointer<Kind> node(new Kind(uri));
    node->setModel(model);
    if (!uri.isNull()) {
        const auto known = d.resourcesByUri.constFind(uri);
        // The id must be set before indexing, which files the node under it. If a plain resource
        // with id 7 exists under the URI, the new node becomes 7 as well, so statements and their
        // keys that refer to 7 stay valid and now resolve to the new node.
        if (known != d.resourcesByUri.constEnd())
            node->setId(known.value()->id());
    }
    d.indexNode(node);
    return node;
}

// A node from elsewhere (another model, a vocabulary), entered into the model.
NodePtr enterForeignNode(Model &model, Model::ModelPrivate &d, const NodePtr &node)
{
    const NodePtr entered = ResourceInternals::isSharedTerm(*node) ? ResourceInternals::copyOfTerm(*node)
                                                                    : NodePtr(node->clone());
    entered->setModel(model);
    d.indexNode(entered);
    return entered;
}

} // namespace

PropertyPtr Model::createProperty(const QString &uri)
{
    return findOrCreateSpecialResource(*this, *d, d->propertiesByUri, uri);
}

SequencePtr Model::createSequence(const QString &uri)
{
    return findOrCreateSpecialResource(*this, *d, d->sequencesByUri, uri);
}

// There is no lookup by text: equal texts give separate nodes, unlike resources with equal URIs.
LiteralPtr Model::createLiteral(const QString &text)
{
    // One allocation for the node and its reference counts: a store holds one per property.
    LiteralPtr literal = LiteralPtr::create(text);
    d->indexNode(literal);
    return literal;
}

StatementPtr Model::addStatement(ResourcePtr subject, PropertyPtr predicate, NodePtr object)
{
    // Nodes from elsewhere are entered as aliases, which then report this model as theirs; a
    // vocabulary term, shared by every thread, is entered as a copy with the same URI and id.
    if (!d->nodesById.contains(subject->id()))
        subject = enterForeignNode(*this, *d, subject).staticCast<Resource>();
    if (!d->nodesById.contains(predicate->id()))
        predicate = enterForeignNode(*this, *d, predicate).staticCast<Property>();
    if (!d->nodesById.contains(object->id()))
        object = enterForeignNode(*this, *d, object);

    // The key is built only after foreign nodes are entered, because it must hold the ids of the
    // nodes this store has indexed.
    const ModelPrivate::StatementKey key = ModelPrivate::statementKey(subject->id(), predicate->id(), object->id());
    const auto it = d->statementsByKey.constFind(key);
    // Adding a known triple returns the existing statement, so the subject's list gains no
    // duplicate.
    if (it != d->statementsByKey.constEnd())
        return it.value();

    const StatementPtr statement = StatementPtr::create(subject, predicate, object);
    d->statementsByKey.insert(key, statement);
    ++d->revision;
    // Appending keeps a subject's statements in the order they were added, which decides the one
    // resourceProperty finds first.
    d->statementsBySubject[statement->subject()->uri()].append(statement);
    return statement;
}

void Model::removeStatement(ResourcePtr subject, PropertyPtr predicate, NodePtr object)
{
    const ModelPrivate::StatementKey key = ModelPrivate::statementKey(subject->id(), predicate->id(), object->id());
    const auto it = d->statementsByKey.find(key);
    if (it == d->statementsByKey.end())
        return;
    // This copy keeps the statement alive while both indexes let go of it. Its nodes stay indexed,
    // so they can still be found by id or URI.
    const StatementPtr statement = it.value();
    const auto bySubject = d->statementsBySubject.find(statement->subject()->uri());
    if (bySubject != d->statementsBySubject.end())
        bySubject->removeAll(statement);
    d->statementsByKey.erase(it);
    ++d->revision;
}

void Model::removeStatement(StatementPtr statement)
{
    // The match is by node ids, not by pointer, so a statement object from elsewhere removes this
    // store's statement with the same three ids, if there is one.
    removeStatement(statement->subject(), statement->predicate(), statement->object());
}

bool Model::isEmpty() const
{
    // Only statements count: a model with nodes but no statement is empty.
    return d->statementsByKey.isEmpty();
}

// Scans all statements and returns one entry per matching one, in the hash's order rather than the
// document's. That is why the parser numbers RSS 0.90 items before building the model.
QList<ResourcePtr> Model::resourcesWithType(ResourcePtr type) const
{
    const PropertyPtr typeProperty = RDFVocab::self()->type();
    QList<ResourcePtr> result;
    // A store has few distinct predicates: the answer for each of its own ids is worked out once.
    QHash<unsigned int, bool> isTypePredicate;
    for (const StatementPtr &statement : qAsConst(d->statementsByKey)) {
        const StatementPrivate *data = statement->d.data();
        bool typed;
        if (!data->model.isNull() && data->model == d) {
            auto known = isTypePredicate.find(data->predicateID);
            // With 300 own statements over 10 predicates, the comparison with rdf:type runs 10
            // times instead of 300.
            if (known == isTypePredicate.end())
                known = isTypePredicate.insert(data->predicateID, d->propertyNodeById(data->predicateID) == *typeProperty);
            typed = known.value();
        } else {
            typed = *statement->predicate() == *typeProperty;
        }
        if (typed && *ModelPrivate::objectOf(d, statement) == *type)
            result.append(statement->subject());
    }
    return result;
}

QList<StatementPtr> Model::statements() const
{
    // The list is a snapshot, so callers may add or remove statements while going through it, as
    // the vocabulary conversion does when adding twins.
    return d->statementsByKey.values();
}

NodePtr Model::nodeByID(unsigned int id) const
{
    return d->nodeById(id);
}

ResourcePtr Model::resourceByID(unsigned int id) const
{
    return d->nodeOfKind(id, &Node::isResource, d->sharedNullResource);
}

PropertyPtr Model::propertyByID(unsigned int id) const
{
    return d->propertyById(id);
}

LiteralPtr Model::literalByID(unsigned int id) const
{
    return d->nodeOfKind(id, &Node::isLiteral, d->sharedNullLiteral);
}

bool Model::resourceHasProperty(const Resource *resource, PropertyPtr property) const
{
    // The subject is matched by URI, not by id or pointer, so a handle from another model with the
    // same URI gets this store's answers.
    const QString uri = resource->uri();
    if (!d->resourcesByUri.contains(uri))
        return false;
    const auto it = d->statementsBySubject.constFind(uri);
    if (it == d->statementsBySubject.constEnd())
        return false;
    for (const StatementPtr &statement : *it) {
        if (ModelPrivate::hasPredicate(d, statement, *property))
            return true;
    }
    return false;
}

QVector<StatementPtr> Model::statementsAbout(const Resource *resource) const
{
    return d->statementsBySubject.value(resource->uri());
}

StatementPtr Model::resourceProperty(const Resource *resource, PropertyPtr property) const
{
    const auto it = d->statementsBySubject.constFind(resource->uri());
    if (it != d->statementsBySubject.constEnd()) {
        for (const StatementPtr &statement : *it) {
            if (ModelPrivate::hasPredicate(d, statement, *property))
                return statement;
        }
    }
    // A missing property gives the shared null statement; test the statement itself, since the
    // pointer is not null.
    return d->sharedNullStatement;
}

// Collects matches in the order they were added, into a list of its own, so a caller can remove
// them from the model while iterating; it is empty when nothing matches.
QList<StatementPtr> Model::resourceProperties(const Resource *resource, PropertyPtr property) const
{
    QList<StatementPtr> result;
    const auto it = d->statementsBySubject.constFind(resource->uri());
    if (it != d->statementsBySubject.constEnd()) {
        for (const StatementPtr &statement : *it) {
            if (ModelPrivate::hasPredicate(d, statement, *property))
                result.append(statement);
        }
    }
    return result;
}

QString Model::debugInfo() const
{
    QString info;
    for (const StatementPtr &statement : qAsConst(d->statementsByKey)) {
        // Both URIs go in through one arg() call, which substitutes them in a single pass. With
        // chained calls, an escape such as %1F in the subject's URI would be taken for a
        // placeholder.
        info += QStringLiteral("<%1> <%2> ").arg(statement->subject()->uri(), statement->predicate()->uri());
        if (statement->object()->isLiteral())
            info += QStringLiteral("\"%1\"\n").arg(statement->asString());
        else
            info += QStringLiteral("<%1>\n").arg(statement->asResource()->uri());
    }
    return info;
}

} // namespace RDF
} // namespace Orvane
