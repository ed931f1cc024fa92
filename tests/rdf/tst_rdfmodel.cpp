/*
 * Checks the RDF graph store: a Model hands out nodes for URIs and literals, joins them into
 * statements, and finds them again by id, predicate or type. A node knows its model, so the same
 * question can be put to the resource or to the model, and both must agree. Reuse of nodes is the
 * central rule: one URI means one node, while a null URI or a literal gives a new one with each
 * call. Copies of a Model share one store, but the tests build their own models and pass no graph
 * on to each other.
 */
#include <Orvane/rdf/literal.h>
#include <Orvane/rdf/model.h>
#include <Orvane/rdf/property.h>
#include <Orvane/rdf/rdfvocab.h>
#include <Orvane/rdf/resource.h>
#include <Orvane/rdf/sequence.h>
#include <Orvane/rdf/statement.h>

#include <QStringList>
#include <QtTest>

using namespace Orvane::RDF;

namespace {

QString ex(const char *local)
{
    return QStringLiteral("http://example.org/") + QLatin1String(local);
}

// Keeps the order of the statements, so comparing the result with a list checks order and number
// as well as the texts.
QStringList objectTexts(const QList<StatementPtr> &statements)
{
    QStringList texts;
    for (const StatementPtr &statement : statements)
        texts.append(statement->asString());
    return texts;
}

} // namespace

class tst_RdfModel : public QObject
{
    Q_OBJECT

private slots:
    void resourcesAreReusedByUri();
    void nullUriAlwaysGivesNewNode_data();
    void nullUriAlwaysGivesNewNode();
    void propertyAndSequenceTakeOverResource();
    void literalsAreNeverReused();
    void addingTwiceStoresOnce();
    void foreignNodesAreEntered();
    void removeStatement();
    void lookupsByIdNeverReturnNull();
    void propertiesInDocumentOrder();
    void resourcesWithType();
    void debugInfo();
    void equality();
};

// The comparisons of shared pointers are about identity: asking twice for a URI must return the
// very same node, not an equal copy.
void tst_RdfModel::resourcesAreReusedByUri()
{
    Model model;
    const ResourcePtr x = model.createResource(ex("x"));
    QCOMPARE(model.createResource(ex("x")), x);
    QVERIFY(!x->isAnon());
    QVERIFY(x->model() == model);
    // The id leads back to the same object, so ids and URIs are two ways to one node.
    QCOMPARE(model.nodeByID(x->id()), NodePtr(x));
    QCOMPARE(model.createProperty(ex("p")), model.createProperty(ex("p")));
    QCOMPARE(model.createSequence(ex("s")), model.createSequence(ex("s")));
    // Nodes alone do not make a model non-empty.
    QVERIFY(model.isEmpty());

    // The empty URI is a URI like any other.
    const ResourcePtr empty = model.createResource(QStringLiteral(""));
    QVERIFY(!empty->isAnon());
    QCOMPARE(model.createResource(QStringLiteral("")), empty);
}

void tst_RdfModel::nullUriAlwaysGivesNewNode_data()
{
    QTest::addColumn<bool>("withEmptyUriNodes");
    QTest::newRow("fresh model") << false;
    // QHash files the null and the empty string under one key; a null URI must still not
    // find the node that rdf:about="" made.
    QTest::newRow("model knows the empty URI") << true;
}

// Runs once on a fresh model and once on a model that already holds a node under the empty URI,
// and expects the same from null URIs in both.
void tst_RdfModel::nullUriAlwaysGivesNewNode()
{
    QFETCH(bool, withEmptyUriNodes);
    Model model;
    ResourcePtr emptyResource;
    if (withEmptyUriNodes) {
        emptyResource = model.createResource(QStringLiteral(""));
        model.createSequence(QStringLiteral(""));
        model.createProperty(QStringLiteral(""));
        // Fetched again because createSequence() and createProperty() take over the node stored
        // under a URI. The pointer from the first call is no longer the one the model hands out
        // and would fail the comparison at the end.
        emptyResource = model.createResource(QStringLiteral(""));
    }

    const ResourcePtr a = model.createResource(QString());
    const ResourcePtr b = model.createResource(QString());
    QVERIFY(a->isAnon());
    QVERIFY(b->isAnon());
    // Distinctness is checked in three ways, since each could fail alone: by pointer, by node
    // comparison and by id.
    QVERIFY(a != b);
    QVERIFY(!(*a == *b));
    QVERIFY(a->id() != b->id());

    const SequencePtr s1 = model.createSequence(QString());
    const SequencePtr s2 = model.createSequence(QString());
    QVERIFY(s1->isAnon());
    QVERIFY(s1 != s2);
    QVERIFY(s1->id() != s2->id());

    const PropertyPtr p1 = model.createProperty(QString());
    QVERIFY(p1->isAnon());
    QVERIFY(p1 != model.createProperty(QString()));

    if (withEmptyUriNodes) {
        // The nodes are converted to ResourcePtr so that resources, sequences and a property fit
        // into one list.
        for (const ResourcePtr &anon : {a, b, ResourcePtr(s1), ResourcePtr(s2), ResourcePtr(p1)})
            QVERIFY(anon->id() != emptyResource->id());
        // The node with the empty URI is still what its id and URI name.
        QCOMPARE(model.createResource(QStringLiteral("")), emptyResource);
        // Had a null URI overwritten the stored entry, this id would lead to one of the anonymous
        // nodes instead.
        QCOMPARE(model.resourceByID(emptyResource->id()), emptyResource);
    }
}

// Asking for a property or sequence under a URI that so far has a plain resource replaces the
// stored node by one of the more specific kind. The new node inherits the old id, so an id noted
// earlier stays usable, but a pointer to the old resource is no longer what the model returns.
void tst_RdfModel::propertyAndSequenceTakeOverResource()
{
    Model model;
    const ResourcePtr resource = model.createResource(ex("u"));
    const PropertyPtr property = model.createProperty(ex("u"));
    QCOMPARE(property->id(), resource->id());
    // Asking for a plain resource afterwards doesn't turn the node back: the property is returned
    // as it is.
    QCOMPARE(model.createResource(ex("u")), ResourcePtr(property));
    QCOMPARE(model.nodeByID(resource->id()), NodePtr(property));
    QVERIFY(model.nodeByID(resource->id())->isProperty());
    QCOMPARE(model.propertyByID(resource->id()), property);

    const ResourcePtr seqResource = model.createResource(ex("v"));
    const SequencePtr sequence = model.createSequence(ex("v"));
    QCOMPARE(sequence->id(), seqResource->id());
    // The old id now finds the sequence, just as it found the property above.
    QCOMPARE(model.resourceByID(seqResource->id()), ResourcePtr(sequence));
    QVERIFY(model.createResource(ex("v"))->isSequence());

    // Without a resource under the URI, the property keeps its own id.
    const PropertyPtr fresh = model.createProperty(ex("w"));
    QVERIFY(fresh->id() != resource->id());
    QCOMPARE(model.createResource(ex("w")), ResourcePtr(fresh));
}

// Equal text doesn't make equal literals: each call creates a node with its own id, and a
// statement is told apart by its nodes.
void tst_RdfModel::literalsAreNeverReused()
{
    Model model;
    const ResourcePtr s = model.createResource(ex("s"));
    const PropertyPtr p = model.createProperty(ex("p"));
    const LiteralPtr first = model.createLiteral(QStringLiteral("a"));
    const LiteralPtr second = model.createLiteral(QStringLiteral("a"));
    QVERIFY(first->id() != second->id());
    QCOMPARE(model.literalByID(first->id()), first);
    model.addStatement(s, p, first);
    model.addStatement(s, p, second);
    // Both statements stay although subject, predicate and text agree, because their objects are
    // different nodes. With one shared resource as object, the second would have been dropped.
    QCOMPARE(model.statements().size(), 2);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(objectTexts(model.resourceProperties(s.data(), p)), (QStringList{"a", "a"}));
}

// The same three nodes give the same statement. The second call returns the existing object, and
// neither the overall list nor the list for the subject grows.
void tst_RdfModel::addingTwiceStoresOnce()
{
    Model model;
    const ResourcePtr s = model.createResource(ex("s"));
    const PropertyPtr p = model.createProperty(ex("p"));
    const ResourcePtr o = model.createResource(ex("o"));
    const StatementPtr first = model.addStatement(s, p, o);
    const StatementPtr again = model.addStatement(s, p, o);
    QCOMPARE(again, first);
    QCOMPARE(model.statements(), QList<StatementPtr>{first});
    QCOMPARE(model.resourceProperties(s.data(), p).size(), 1);
    QVERIFY(!model.isEmpty());
}

// A statement may be built from nodes the model did not create: here a subject from another model,
// and a predicate and an object made directly with new. Adding it enters them into the model and
// also changes which model they report.
void tst_RdfModel::foreignNodesAreEntered()
{
    Model other;
    const ResourcePtr s = other.createResource(ex("s"));
    const PropertyPtr p(new Property(ex("p")));
    const SequencePtr o(new Sequence(ex("o")));

    Model model;
    const StatementPtr statement = model.addStatement(s, p, o);
    // The subject belonged to the other model until now. Adding the statement moved it, so its
    // property lookups below are answered by the new model.
    QVERIFY(s->model() == model);
    QVERIFY(o->model() == model);
    QVERIFY(!(s->model() == other));
    // The model holds aliases of the very nodes, with their own kinds.
    QCOMPARE(model.resourceByID(s->id())->uri(), ex("s"));
    QVERIFY(model.nodeByID(p->id())->isProperty());
    QVERIFY(model.nodeByID(o->id())->isSequence());
    // Compared by id and not by pointer, because the model keeps an alias of the node and not the
    // caller's own object.
    QCOMPARE(model.createResource(ex("o"))->id(), o->id());
    QCOMPARE(statement->subject()->uri(), ex("s"));
    QCOMPARE(statement->predicate()->uri(), ex("p"));
    QCOMPARE(statement->asResource()->uri(), ex("o"));
    QVERIFY(s->hasProperty(p));
    // The lookup through the caller's node returns the same statement object that addStatement()
    // returned.
    QCOMPARE(s->property(p), statement);

    // A sequence entered as an alias shares its members with the caller's node.
    o->append(s);
    // The member was appended through the caller's pointer after the sequence had been entered,
    // and it shows in the one the model returns.
    QCOMPARE(model.createSequence(ex("o"))->items().size(), 1);
}

// Removal goes by nodes, not by text. A new literal "A" is a different node from the one in the
// statement, so removing with it has no effect, while passing the statement itself or its actual
// object node works.
void tst_RdfModel::removeStatement()
{
    Model model;
    const ResourcePtr s = model.createResource(ex("s"));
    const PropertyPtr creator = model.createProperty(ex("creator"));
    const StatementPtr a = model.addStatement(s, creator, model.createLiteral(QStringLiteral("A")));
    model.addStatement(s, creator, model.createLiteral(QStringLiteral("B")));

    // Removing what was never added changes nothing.
    model.removeStatement(s, creator, model.createLiteral(QStringLiteral("A")));
    // A default-constructed statement is null, and passing it is allowed and does nothing.
    model.removeStatement(StatementPtr(new Statement()));
    QCOMPARE(model.statements().size(), 2);
    QCOMPARE(s->property(creator)->asString(), QStringLiteral("A"));

    model.removeStatement(a);
    QCOMPARE(model.statements().size(), 1);
    // property() returns the first statement left for the predicate, so "B" moves up once "A" is
    // gone.
    QCOMPARE(s->property(creator)->asString(), QStringLiteral("B"));
    QCOMPARE(objectTexts(s->properties(creator)), QStringList{"B"});

    // The object is taken from the stored statement, so this time the three nodes match and the
    // last statement goes.
    model.removeStatement(s, creator, s->property(creator)->object());
    QVERIFY(model.isEmpty());
    QVERIFY(!s->hasProperty(creator));
    // With nothing left, property() returns a null statement and not a null pointer, so calling
    // isNull() on it is allowed.
    QVERIFY(s->property(creator)->isNull());
    // Nodes stay: the model still hands out the same node for a URI it knew.
    QCOMPARE(model.createResource(ex("s")), s);
}

// Lookups have two ways to miss, an unknown id and an id whose node is of the wrong kind, and both
// give a null object of the kind asked for. Callers can therefore use the result without testing
// the pointer.
void tst_RdfModel::lookupsByIdNeverReturnNull()
{
    Model model;
    const ResourcePtr resource = model.createResource(ex("r"));
    const LiteralPtr literal = model.createLiteral(QStringLiteral("l"));

    QVERIFY(model.nodeByID(0)->isNull());
    // nodeByID() has no particular kind to offer on a miss, and its null node is a literal.
    QVERIFY(model.nodeByID(0)->isLiteral());
    QVERIFY(model.nodeByID(123456789)->isNull());
    QVERIFY(model.resourceByID(literal->id())->isNull());
    QVERIFY(model.resourceByID(literal->id())->isResource());
    QVERIFY(model.literalByID(resource->id())->isNull());
    // A plain resource isn't a property, although the id itself is known to the model.
    QVERIFY(model.propertyByID(resource->id())->isNull());
    QVERIFY(model.propertyByID(resource->id())->isProperty());
    QCOMPARE(model.resourceByID(resource->id()), resource);

    // What a lookup finds nothing for is one shared null object, never a null pointer.
    const PropertyPtr missing = model.createProperty(ex("missing"));
    const StatementPtr none = resource->property(missing);
    QVERIFY(none);
    QVERIFY(none->isNull());
    QVERIFY(none->asString().isNull());
    // The same object comes back from the model and from the resource, so a miss can't be told
    // from another miss by its pointer.
    QCOMPARE(model.resourceProperty(resource.data(), missing), none);
    // An unknown id and the id of a literal lead to the same shared null resource.
    QCOMPARE(model.resourceByID(0), model.resourceByID(literal->id()));
    QVERIFY(!resource->hasProperty(missing));
    QVERIFY(resource->properties(missing).isEmpty());
}

// Statements must come back in the order they were added, also for an anonymous subject, which has
// no URI to be looked up by.
void tst_RdfModel::propertiesInDocumentOrder()
{
    Model model;
    const ResourcePtr anon = model.createResource(QString());
    const PropertyPtr creator = model.createProperty(ex("creator"));
    const PropertyPtr title = model.createProperty(ex("title"));
    const QStringList names{"A", "B", "C", "D", "E", "F", "G", "H"};
    // Adds A, a, B, b and so on, so the statements for one predicate are never adjacent. The
    // lookups below must pick out every second statement and still keep the order.
    for (const QString &name : names) {
        model.addStatement(anon, creator, model.createLiteral(name));
        model.addStatement(anon, title, model.createLiteral(name.toLower()));
    }
    QCOMPARE(anon->property(creator)->asString(), QStringLiteral("A"));
    QCOMPARE(objectTexts(anon->properties(creator)), names);
    QCOMPARE(anon->property(title)->asString(), QStringLiteral("a"));
    // Predicates compare as resources: a plain resource with the property's URI finds it too.
    const PropertyPtr sameUri(new Property(ex("creator")));
    QCOMPARE(anon->property(sameUri)->asString(), QStringLiteral("A"));

    // Another anonymous node shares nothing with this one.
    const ResourcePtr otherAnon = model.createResource(QString());
    QVERIFY(!otherAnon->hasProperty(creator));
}

void tst_RdfModel::resourcesWithType()
{
    Model model;
    // This property comes from the shared vocabulary and was not created by the model, so the
    // statements below enter it like other foreign nodes.
    const PropertyPtr type = RDFVocab::self()->type();
    const ResourcePtr channelClass = model.createResource(ex("channel"));
    const ResourcePtr itemClass = model.createResource(ex("item"));
    const ResourcePtr a = model.createResource(ex("a"));
    // An anonymous node can have a type as well, and must be found by it.
    const ResourcePtr b = model.createResource(QString());
    const ResourcePtr c = model.createResource(ex("c"));
    model.addStatement(a, type, itemClass);
    model.addStatement(b, type, itemClass);
    model.addStatement(c, type, channelClass);
    // A literal naming the class is no type, nor is another predicate.
    model.addStatement(c, type, model.createLiteral(ex("item")));
    // The last two statements give c a literal with the class's URI as its text, and the class
    // itself under another predicate. Neither may bring c into the result, which therefore has two
    // entries, a and b.
    model.addStatement(c, model.createProperty(ex("kind")), itemClass);

    // The class is passed as a new Resource that the model has never seen, so the match has to go
    // by URI and not by pointer or id.
    QList<ResourcePtr> items = model.resourcesWithType(ResourcePtr(new Resource(ex("item"))));
    QCOMPARE(items.size(), 2);
    // Only membership is checked, so this test makes no demand on the order of the result.
    QVERIFY(items.contains(a));
    QVERIFY(items.contains(b));
    QCOMPARE(model.resourcesWithType(channelClass), QList<ResourcePtr>{c});
    // Creating the class node is not enough: without a type statement pointing at it the list is
    // empty.
    QVERIFY(model.resourcesWithType(model.createResource(ex("image"))).isEmpty());
}

void tst_RdfModel::debugInfo()
{
    QVERIFY(Model().debugInfo().isNull());

    Model literalModel;
    literalModel.addStatement(literalModel.createResource(QStringLiteral("x")), literalModel.createProperty(QStringLiteral("p")),
                              literalModel.createLiteral(QStringLiteral("v")));
    // One line per statement, each ended by a newline: resources stand in angle brackets and
    // literals in quotes.
    QCOMPARE(literalModel.debugInfo(), QStringLiteral("<x> <p> \"v\"\n"));

    Model resourceModel;
    resourceModel.addStatement(resourceModel.createResource(QStringLiteral("x")),
                               resourceModel.createProperty(QStringLiteral("p")),
                               resourceModel.createResource(QStringLiteral("y")));
    QCOMPARE(resourceModel.debugInfo(), QStringLiteral("<x> <p> <y>\n"));

    // Placeholders in values are not expanded again.
    Model both;
    const ResourcePtr s = both.createResource(QStringLiteral("%1"));
    // If the values were filled in one after another, a "%2" that came in as the predicate could
    // be replaced by the object text. The quotes inside the literal are printed unescaped.
    both.addStatement(s, both.createProperty(QStringLiteral("%2")), both.createLiteral(QStringLiteral("%1 \"q\"")));
    both.addStatement(s, both.createProperty(QStringLiteral("q")), both.createResource(QStringLiteral("%3")));
    QStringList lines = both.debugInfo().split(QLatin1Char('\n'));
    // The dump ends with a newline, so split() leaves an empty last entry, which is checked and
    // taken off here.
    QCOMPARE(lines.takeLast(), QString());
    // Sorting makes the comparison independent of the order in which the statements are printed.
    lines.sort();
    QCOMPARE(lines, (QStringList{"<%1> <%2> \"%1 \"q\"\"", "<%1> <q> <%3>"}));

    // The list is fetched anew for the second removal, so first() then means the statement that is
    // left.
    both.removeStatement(both.statements().first());
    both.removeStatement(both.statements().first());
    QVERIFY(both.debugInfo().isNull());
}

// Models are equal when they share a store, not when their contents agree: two new empty models
// differ, while a copy equals its source.
void tst_RdfModel::equality()
{
    Model model;
    Model copy(model);
    QVERIFY(copy == model);
    Model assigned;
    QVERIFY(!(assigned == model));
    // Assignment gives up the model's own store and joins the other one.
    assigned = model;
    QVERIFY(assigned == model);
    QVERIFY(!(Model() == Model()));

    // Copies share one store.
    copy.addStatement(copy.createResource(ex("s")), copy.createProperty(ex("p")), copy.createLiteral(QStringLiteral("v")));
    // The statement was added through the copy, and the original sees it because there is just one
    // store.
    QVERIFY(!model.isEmpty());
    QCOMPARE(model.createResource(ex("s"))->property(model.createProperty(ex("p")))->asString(), QStringLiteral("v"));
}

// Needs no GUI, only a QCoreApplication. The include below brings in the meta-object code for the
// test class defined in this source file.
QTEST_GUILESS_MAIN(tst_RdfModel)
#include "tst_rdfmodel.moc"
