/*
 * Checks the building blocks of the RDF model: nodes and their ids, equality, copies, sequences,
 * visitors and statements. Nodes and statements act as handles: copies share data, null handles
 * answer with null values, and a statement finds its nodes through a model by id. The two visitors
 * at the top record what they are offered, and a table of small factory functions supplies one
 * node of each kind to them. The id counter is shared by the whole process, so the first test must
 * run before anything else creates a node.
 */
#include <Orvane/rdf/literal.h>
#include <Orvane/rdf/model.h>
#include <Orvane/rdf/nodevisitor.h>
#include <Orvane/rdf/property.h>
#include <Orvane/rdf/resource.h>
#include <Orvane/rdf/sequence.h>
#include <Orvane/rdf/statement.h>

#include <QRegularExpression>
#include <QScopedPointer>
#include <QStringList>
#include <QtTest>

using namespace Orvane::RDF;

namespace {

// Records every offer of a node and declines those not named in accepting.
class RecordingVisitor : public NodeVisitor
{
public:
    explicit RecordingVisitor(const QStringList &accepting)
        : m_accepting(accepting)
    {
    }

    // A method answers true to accept the node. Answering false makes the dispatch go on to the
    // next, more general method.
    bool visitLiteral(LiteralPtr) override { return record(QStringLiteral("literal")); }
    bool visitNode(NodePtr) override { return record(QStringLiteral("node")); }
    bool visitProperty(PropertyPtr) override { return record(QStringLiteral("property")); }
    bool visitResource(ResourcePtr) override { return record(QStringLiteral("resource")); }
    bool visitSequence(SequencePtr) override { return record(QStringLiteral("sequence")); }

    QStringList visits;

private:
    bool record(const QString &kind)
    {
        // Recorded before the answer is given, so the list also shows the offers that were
        // declined, in the order they were made.
        visits.append(kind);
        return m_accepting.contains(kind);
    }

    // Names of the kinds to accept. An empty list declines everything and so brings out the full
    // chain of offers.
    QStringList m_accepting;
};

// Only visitNode overridden: every kind must fall through to it.
class NodeOnlyVisitor : public NodeVisitor
{
public:
    bool visitNode(NodePtr node) override
    {
        ids.append(node->id());
        return true;
    }
    // Gets one entry per call, so a node offered twice would show up as a second id.
    QList<unsigned int> ids;
};

// Makes a fresh node of one kind, so a table row names the kind it dispatches.
using MakeNode = NodePtr (*)();

// The returned pointer owns the new node, and each call uses up another id.
NodePtr makeResource() { return NodePtr(new Resource(QStringLiteral("http://example.org/r"))); }
NodePtr makeProperty() { return NodePtr(new Property(QStringLiteral("http://example.org/p"))); }
NodePtr makeSequence() { return NodePtr(new Sequence(QStringLiteral("http://example.org/s"))); }
NodePtr makeLiteral() { return NodePtr(new Literal(QStringLiteral("text"))); }

} // namespace

// Lets QtTest store the function pointer in a table column and fetch it again. The macro must
// stand outside any namespace.
Q_DECLARE_METATYPE(MakeNode)

class tst_RdfNode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ids();
    void anonymousResources();
    void resourceEquality();
    void literalEquality();
    void copiesAndClonesAlias();
    void nullHandles();
    void sequenceMembers();
    void visitorDispatch_data();
    void visitorDispatch();
    void statementObjects();
    void nullStatements();
    void modelReferenceIsWeak();
};

// QtTest calls this before the other tests. A node created earlier, for example by a static
// object, would take id 1 and break both checks.
void tst_RdfNode::initTestCase()
{
    // Nothing in this process has made a node yet, so the very first one gets id 1.
    QCOMPARE(Node::idCounter.load(), 1u);
    const Resource first(QStringLiteral("http://example.org/first"));
    QCOMPARE(first.id(), 1u);
}

// All kinds of nodes draw from one counter, in order of construction. If a gets 2, then b, c and d
// get 3, 4 and 5, and the counter stands at 6, the next id to give out.
void tst_RdfNode::ids()
{
    const Resource a(QStringLiteral("http://example.org/a"));
    const Literal b(QStringLiteral("b"));
    const Property c(QStringLiteral("http://example.org/c"));
    const Sequence d(QStringLiteral("http://example.org/d"));
    QCOMPARE(b.id(), a.id() + 1);
    QCOMPARE(c.id(), a.id() + 2);
    QCOMPARE(d.id(), a.id() + 3);
    QCOMPARE(Node::idCounter.load(), a.id() + 4);

    // Default-constructed handles are null: they report id 0 and leave the counter as it was.
    QCOMPARE(Resource().id(), 0u);
    QCOMPARE(Literal().id(), 0u);
    QCOMPARE(Sequence().id(), 0u);
    QCOMPARE(Node::idCounter.load(), a.id() + 4);
}

void tst_RdfNode::anonymousResources()
{
    // The braces are needed: with parentheses this would declare a function instead of a variable.
    // A null string asks for an anonymous node, which gets a generated URI in braces.
    const Resource anon{QString()};
    QVERIFY(anon.isAnon());
    QVERIFY(!anon.isNull());
    QVERIFY(QRegularExpression(QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"))
                .match(anon.uri())
                .hasMatch());
    QVERIFY(Resource(QString()).uri() != anon.uri());

    // Null and empty strings mean different things here. An empty string is a real, empty URI, so
    // the node is named and its URI is not null.
    const Resource empty{QStringLiteral("")};
    QVERIFY(!empty.isAnon());
    QVERIFY(!empty.uri().isNull());
    QVERIFY(empty.uri().isEmpty());

    // Sequences follow the same rule as resources, whereas a literal with a null text is still no
    // anonymous node.
    QVERIFY(Sequence(QString()).isAnon());
    QVERIFY(!Literal(QString()).isAnon());
}

// Named resources are equal when their URIs match exactly, upper and lower case included. Property
// and Sequence count as resources in this, in either direction, but a literal with the same text
// does not.
void tst_RdfNode::resourceEquality()
{
    const QString uri = QStringLiteral("http://example.org/x");
    const Resource resource(uri);
    QVERIFY(resource == Resource(uri));
    QVERIFY(!(resource == Resource(QStringLiteral("http://example.org/X"))));
    QVERIFY(resource == Property(uri));
    QVERIFY(Property(uri) == resource);
    QVERIFY(Sequence(uri) == resource);
    QVERIFY(!(resource == Literal(uri)));
    QVERIFY(!(Literal(uri) == resource));

    const Resource anon1{QString()};
    const Resource anon2{QString()};
    // Two anonymous nodes are different even though both were made from a null string. A copy or a
    // clone is equal to its source because it shares the id.
    QVERIFY(!(anon1 == anon2));
    QVERIFY(anon1 == Resource(anon1));
    QScopedPointer<Node> clone(anon1.clone());
    QVERIFY(anon1 == *clone);
    // An anonymous node compares by id, so a named node that took its id is equal to it.
    Resource named(QStringLiteral("http://example.org/named"));
    QVERIFY(!(anon1 == named));
    named.setId(anon1.id());
    QVERIFY(anon1 == named);

    // Null handles are equal to each other, also across Resource and Property, but not to a handle
    // with data.
    QVERIFY(Resource() == Resource());
    QVERIFY(Resource() == Property());
    QVERIFY(!(Resource() == resource));
    QVERIFY(!(resource == Resource()));
}

// Literals compare by text and not by id, the opposite of anonymous resources. A null literal and
// one with an empty text are different, whichever side they are on.
void tst_RdfNode::literalEquality()
{
    const Literal a(QStringLiteral("a"));
    const Literal otherA(QStringLiteral("a"));
    QVERIFY(a.id() != otherA.id());
    QVERIFY(a == otherA);
    QVERIFY(!(a == Literal(QStringLiteral("A"))));
    QVERIFY(Literal() == Literal());
    QVERIFY(!(Literal() == Literal(QStringLiteral(""))));
    QVERIFY(!(Literal(QStringLiteral("")) == Literal()));
    QCOMPARE(QString(a), QStringLiteral("a"));
    QCOMPARE(a.text(), QStringLiteral("a"));
}

// Copying, assigning and cloning all give another handle on the same data, so a change made
// through one is seen through the others. Code that needs an independent node has to construct
// one.
void tst_RdfNode::copiesAndClonesAlias()
{
    Resource resource(QStringLiteral("http://example.org/r"));
    Resource copy(resource);
    copy.setId(4711);
    QCOMPARE(resource.id(), 4711u);

    Resource assigned;
    assigned = resource;
    QCOMPARE(assigned.uri(), resource.uri());
    assigned.setId(4712);
    QCOMPARE(resource.id(), 4712u);

    // Pairs a node with the test that must hold for its clone, so one loop can serve all four
    // kinds.
    struct Row {
        NodePtr node;
        bool (Node::*kind)() const;
    };
    const QList<Row> rows{{NodePtr(new Resource(QStringLiteral("http://example.org/a"))), &Node::isResource},
                          {NodePtr(new Property(QStringLiteral("http://example.org/b"))), &Node::isProperty},
                          {NodePtr(new Sequence(QStringLiteral("http://example.org/c"))), &Node::isSequence},
                          {NodePtr(new Literal(QStringLiteral("d"))), &Node::isLiteral}};
    for (const Row &row : rows) {
        // clone() returns a plain pointer that the caller has to delete, hence the scoped pointer.
        QScopedPointer<Node> clone(row.node->clone());
        QVERIFY(((*clone).*row.kind)());
        // Comparing all three flags also catches a clone that claims too much, such as a plain
        // resource that comes back as a property.
        QCOMPARE(clone->isProperty(), row.node->isProperty());
        QCOMPARE(clone->isSequence(), row.node->isSequence());
        QCOMPARE(clone->isLiteral(), row.node->isLiteral());
        QCOMPARE(clone->id(), row.node->id());
        // A clone is the same node, not a new one.
        clone->setId(9000);
        QCOMPARE(row.node->id(), 9000u);
    }

    // The model set through a clone is seen by the original.
    Model model;
    ResourcePtr original(new Resource(QStringLiteral("http://example.org/m")));
    QScopedPointer<Node> clone(original->clone());
    clone->setModel(model);
    QVERIFY(original->model() == model);
}

// Calls on a null handle are allowed and do nothing harmful: reads give null or empty results and
// writes are ignored.
void tst_RdfNode::nullHandles()
{
    const Resource resource;
    const Model model;
    QVERIFY(resource.isNull());
    QVERIFY(resource.isResource());
    QVERIFY(!resource.isAnon());
    QVERIFY(resource.uri().isNull());
    QVERIFY(resource.text().isNull());
    QVERIFY(!resource.hasProperty(PropertyPtr(new Property(QStringLiteral("http://example.org/p")))));
    const StatementPtr statement = resource.property(PropertyPtr(new Property(QStringLiteral("http://example.org/p"))));
    // The pointer itself is not null; it leads to a null statement. That is why callers can chain
    // property() and asString() without a check in between.
    QVERIFY(statement);
    QVERIFY(statement->isNull());
    QVERIFY(resource.properties(PropertyPtr(new Property(QStringLiteral("http://example.org/p")))).isEmpty());
    QVERIFY(!(resource.model() == model));

    // Setting an id or a model must not turn a null handle into a real node, so the id stays 0.
    Resource mutableNull;
    mutableNull.setId(5);
    mutableNull.setModel(model);
    QCOMPARE(mutableNull.id(), 0u);
    QVERIFY(!(mutableNull.model() == model));

    Literal literal;
    literal.setId(5);
    QVERIFY(literal.isNull());
    QVERIFY(literal.isLiteral());
    QCOMPARE(literal.id(), 0u);
    QVERIFY(literal.text().isNull());
}

// The member list belongs to the shared data, so it grows whichever handle appends to it. The
// calls go through a copy, the original, a clone and an assigned handle, and the original counts
// 2, then 3, then 4 members.
void tst_RdfNode::sequenceMembers()
{
    Sequence sequence(QStringLiteral("http://example.org/seq"));
    Sequence copy(sequence);
    const NodePtr first(new Resource(QStringLiteral("http://example.org/1")));
    const NodePtr second(new Literal(QStringLiteral("2")));
    copy.append(first);
    sequence.append(second);
    QCOMPARE(sequence.items().size(), 2);
    // Compares pointers, so the sequence must hand back the very nodes that were put in.
    QCOMPARE(sequence.items().at(0), first);
    QCOMPARE(sequence.items().at(1), second);
    QCOMPARE(copy.items(), sequence.items());

    QScopedPointer<Node> clone(sequence.clone());
    // The cast is valid because cloning a sequence gives a sequence. The first node is now in the
    // list twice, as duplicates are kept.
    static_cast<Sequence *>(clone.data())->append(first);
    QCOMPARE(sequence.items().size(), 3);

    Sequence assigned;
    assigned = sequence;
    assigned.append(second);
    QCOMPARE(sequence.items().size(), 4);
    QCOMPARE(assigned.uri(), sequence.uri());

    Sequence null;
    // Appending to a null sequence is dropped, and the handle stays null.
    null.append(first);
    QVERIFY(null.items().isEmpty());
    QVERIFY(null.isNull());
}

// Columns are the factory, the kinds the visitor accepts, and the offers expected. Offers run from
// the most specific kind to the most general and stop at the first that is accepted.
void tst_RdfNode::visitorDispatch_data()
{
    QTest::addColumn<MakeNode>("makeNode");
    QTest::addColumn<QStringList>("accepting");
    QTest::addColumn<QStringList>("visits");

    const QStringList all{QStringLiteral("literal"), QStringLiteral("node"), QStringLiteral("property"),
                          QStringLiteral("resource"), QStringLiteral("sequence")};
    // The explicit conversion gives the value the exact type of the column, which QtTest insists
    // on. Accepting everything shows that the most specific method comes first, as just one offer
    // is made.
    QTest::newRow("resource accepted") << MakeNode(makeResource) << all << QStringList{"resource"};
    QTest::newRow("resource declined") << MakeNode(makeResource) << QStringList() << QStringList{"resource", "node"};
    QTest::newRow("property accepted") << MakeNode(makeProperty) << all << QStringList{"property"};
    // Declining the property leads on to resource; accepting there keeps the node from being
    // offered as a plain node.
    QTest::newRow("property to resource")
        << MakeNode(makeProperty) << QStringList{"resource"} << QStringList{"property", "resource"};
    QTest::newRow("property declined")
        << MakeNode(makeProperty) << QStringList() << QStringList{"property", "resource", "node"};
    QTest::newRow("sequence accepted") << MakeNode(makeSequence) << all << QStringList{"sequence"};
    // A sequence falls back to resource and is at no point offered as a property.
    QTest::newRow("sequence declined")
        << MakeNode(makeSequence) << QStringList() << QStringList{"sequence", "resource", "node"};
    QTest::newRow("literal accepted") << MakeNode(makeLiteral) << all << QStringList{"literal"};
    // A literal is not a resource, so its chain goes straight to node.
    QTest::newRow("literal declined") << MakeNode(makeLiteral) << QStringList() << QStringList{"literal", "node"};
}

void tst_RdfNode::visitorDispatch()
{
    QFETCH(MakeNode, makeNode);
    QFETCH(QStringList, accepting);
    QFETCH(QStringList, visits);

    RecordingVisitor visitor(accepting);
    visitor.visit(makeNode());
    QCOMPARE(visitor.visits, visits);

    // Kept in a variable this time, because the visitor must report the id of this same node and
    // another call of the factory would give a new one.
    const NodePtr node = makeNode();
    NodeOnlyVisitor nodeOnly;
    nodeOnly.visit(node);
    QCOMPARE(nodeOnly.ids, QList<unsigned int>{node->id()});

    // The base visitor declines everything and ignores what it is shown.
    NodeVisitor base;
    base.visit(node);
    QVERIFY(!base.visitNode(node));
}

void tst_RdfNode::statementObjects()
{
    Model model;
    const ResourcePtr subject = model.createResource(QStringLiteral("http://example.org/s"));
    const PropertyPtr predicate = model.createProperty(QStringLiteral("http://example.org/p"));
    const ResourcePtr target = model.createResource(QStringLiteral("http://example.org/o"));
    const LiteralPtr text = model.createLiteral(QStringLiteral("value"));

    const StatementPtr toResource = model.addStatement(subject, predicate, target);
    QVERIFY(!toResource->isNull());
    // Asking for the wrong kind of object is no error. asString() gives a null string when the
    // object is a resource, and asResource() gives a null resource when it is a literal.
    QVERIFY(toResource->asString().isNull());
    QCOMPARE(toResource->asResource(), target);
    QCOMPARE(toResource->subject(), subject);
    QCOMPARE(toResource->predicate(), predicate);
    QCOMPARE(toResource->object(), NodePtr(target));

    const StatementPtr toLiteral = model.addStatement(subject, predicate, text);
    QCOMPARE(toLiteral->asString(), QStringLiteral("value"));
    QVERIFY(toLiteral->asResource()->isNull());
    // Same subject and predicate, but the objects have different ids, which is enough to make the
    // statements unequal.
    QVERIFY(!(*toLiteral == *toResource));

    // Statements are equal by their three ids, whatever model they resolve through.
    const Statement built(subject, predicate, text);
    QVERIFY(built == *toLiteral);
    QCOMPARE(built.asString(), QStringLiteral("value"));

    // A statement keeps ids, not nodes: it resolves to whatever the model holds under them.
    const PropertyPtr takeover = model.createProperty(target->uri());
    QCOMPARE(takeover->id(), target->id());
    QCOMPARE(toResource->asResource(), ResourcePtr(takeover));
}

void tst_RdfNode::nullStatements()
{
    const Statement null;
    QVERIFY(null.isNull());
    QVERIFY(null.asString().isNull());
    // The accessors return valid pointers to null nodes, so the results can be used without a
    // check for a null pointer.
    QVERIFY(null.subject()->isNull());
    QVERIFY(null.predicate()->isNull());
    QVERIFY(null.object()->isNull());
    QVERIFY(null.asResource()->isNull());
    QVERIFY(null == Statement());

    Model model;
    // A null subject makes the whole statement null, even though the predicate and the object are
    // real nodes of a model.
    const Statement fromNullSubject(ResourcePtr(new Resource()),
                                    model.createProperty(QStringLiteral("http://example.org/p")),
                                    model.createLiteral(QStringLiteral("v")));
    QVERIFY(fromNullSubject.isNull());
    QVERIFY(fromNullSubject.asString().isNull());
    QVERIFY(fromNullSubject.asResource()->isNull());
}

// Nodes and statements refer to their model without owning it. Whoever wants to follow them must
// keep a Model handle alive for as long as that takes.
void tst_RdfNode::modelReferenceIsWeak()
{
    // Declared outside the block so that they outlive the model created inside it.
    ResourcePtr subject;
    PropertyPtr predicate;
    StatementPtr statement;
    {
        Model model;
        subject = model.createResource(QStringLiteral("http://example.org/s"));
        predicate = model.createProperty(QStringLiteral("http://example.org/p"));
        statement = model.addStatement(subject, predicate, model.createLiteral(QStringLiteral("v")));
        // Shows that the look-ups work while the model exists; without this the negative checks
        // after the block would prove nothing.
        QVERIFY(subject->hasProperty(predicate));
        QCOMPARE(subject->property(predicate)->asString(), QStringLiteral("v"));
        QCOMPARE(subject->properties(predicate).size(), 1);
        QVERIFY(subject->model() == model);
    }
    // The last model handle is gone; the nodes and the statement must not have kept it alive.
    QVERIFY(!subject->hasProperty(predicate));
    QVERIFY(subject->property(predicate)->isNull());
    QVERIFY(subject->property(predicate)->asString().isNull());
    QVERIFY(subject->properties(predicate).isEmpty());
    QVERIFY(subject->model().isEmpty());
    QVERIFY(statement->asString().isNull());
    QVERIFY(statement->subject()->isNull());
    QVERIFY(statement->predicate()->isNull());
    QVERIFY(statement->object()->isNull());
    QVERIFY(statement->asResource()->isNull());
    // The statement still has its ids, so it is not null although nothing can be resolved any
    // more. isNull() therefore does not tell whether the model is still there.
    QVERIFY(!statement->isNull());
}

// No GUI application is needed for these tests. The include that follows brings in the moc code
// for the test class defined above.
QTEST_GUILESS_MAIN(tst_RdfNode)
#include "tst_rdfnode.moc"
