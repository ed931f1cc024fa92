/*
 * Checks what ModelMaker builds from RDF/XML, by feeding it small documents and comparing the
 * resulting statements. A fixture body goes through domOf to become a DOM, through modelOf to
 * become a Model, and in the table test through canonical to become a sorted list of lines that
 * can be compared as text. Tests about order, node identity or very deep input skip the text form
 * and query the model directly. Anonymous nodes get random URIs, so the text form replaces these
 * with a placeholder before comparing.
 */
#include <Orvane/rdf/literal.h>
#include <Orvane/rdf/model.h>
#include <Orvane/rdf/modelmaker.h>
#include <Orvane/rdf/property.h>
#include <Orvane/rdf/rdfvocab.h>
#include <Orvane/rdf/resource.h>
#include <Orvane/rdf/rssvocab.h>
#include <Orvane/rdf/sequence.h>
#include <Orvane/rdf/statement.h>

#include "core/qtcompat_p.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <QStringList>
#include <QtTest>

using namespace Orvane::RDF;

namespace {

// These serve twice: the first three declare the prefixes of a fixture in domOf, and all four are
// shortened again in abbreviate. The example.org one has no prefix in the fixtures, which is why
// the bodies spell out such URIs in full.
const char rdfNs[] = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
const char rssNs[] = "http://purl.org/rss/1.0/";
const char dcNs[] = "http://purl.org/dc/elements/1.1/";
const char exNs[] = "http://example.org/";

// Wraps the body in an rdf:RDF root that declares the three prefixes. The strings go in through
// one arg() call, which substitutes in a single pass, so a percent sign followed by a digit inside
// the body is left alone. Malformed input gives just a warning here; the failure then shows in the
// comparison of the test that asked for the document.
QDomDocument domOf(const QString &body)
{
    const QString xml = QStringLiteral("<rdf:RDF xmlns:rdf=\"%1\" xmlns:rss=\"%2\" xmlns:dc=\"%3\">%4</rdf:RDF>")
                            .arg(QLatin1String(rdfNs), QLatin1String(rssNs), QLatin1String(dcNs), body);
    QDomDocument doc;
    QString error;
    if (!Orvane::QtCompat::setDomContent(doc, xml, &error))
        qWarning() << "fixture is not well-formed:" << error;
    return doc;
}

Model modelOf(const QString &body)
{
    return ModelMaker().createFromXML(domOf(body));
}

// Turns full URIs into the short forms used in the expected lists, for example the URI of rdf:type
// into "rdf:type". The replacements act on the whole text, literals included. Two different
// anonymous nodes both become "_", so the result shows how many lines there are but not which of
// them share a node.
QString abbreviate(QString text)
{
    static const QRegularExpression uuid(QStringLiteral("\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}"));
    text.replace(uuid, QStringLiteral("_"));
    text.replace(QLatin1String(rdfNs), QLatin1String("rdf:"));
    text.replace(QLatin1String(rssNs), QLatin1String("rss:"));
    text.replace(QLatin1String(dcNs), QLatin1String("dc:"));
    text.replace(QLatin1String(exNs), QLatin1String("ex:"));
    return text;
}

// The model's statement lines, sorted, with namespaces abbreviated and anonymous URIs shown
// as "_"; then one "[seq]" line per sequence listing its members.
QStringList canonical(const Model &model)
{
    // Skipping empty parts keeps a trailing line break, or an empty model, from adding an empty
    // line to the list.
    QStringList lines = abbreviate(model.debugInfo()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Sequence members are not statements, so the lines above don't show them. The sequences are
    // found through their rdf:type statement.
    for (const ResourcePtr &resource : model.resourcesWithType(RDFVocab::self()->seq())) {
        const SequencePtr sequence = resource.dynamicCast<Sequence>();
        // A resource can carry the type rdf:Seq without being a Sequence object; the cast then
        // gives null and there are no members to list.
        if (!sequence)
            continue;
        // Members are joined into one line in sequence order, so the sort below can't hide a wrong
        // order among them.
        QString line = QStringLiteral("[seq] <%1>").arg(sequence->uri());
        for (const NodePtr &member : sequence->items()) {
            if (member->isLiteral())
                line += QStringLiteral(" \"%1\"").arg(member->text());
            else
                line += QStringLiteral(" <%1>").arg(member.staticCast<Resource>()->uri());
        }
        lines.append(abbreviate(line));
    }
    // Sorting makes the result independent of the order in which the model reports statements. It
    // goes by character code: "<" comes before "[", so the sequence lines end up last, and "<>"
    // comes before "<_>", which comes before "<ex:". Expected lists have to be written in this
    // order.
    lines.sort();
    return lines;
}

} // namespace

// QtTest runs the private slots as tests in the order they are declared, except constructs_data,
// which supplies the rows that constructs is run with.
class tst_RdfModelMaker : public QObject
{
    Q_OBJECT

private slots:
    void nullDocument();
    void constructs_data();
    void constructs();
    void whiteSpaceIsALiteral();
    void rss10ChannelWithItemSequence();
    void repeatedPropertiesKeepDocumentOrder();
    void emptyAboutDoesNotSwallowAnonymousNodes();
    void deepNestingIsCut();
};

void tst_RdfModelMaker::nullDocument()
{
    // Two kinds of nothing: a document without any root element, and below it a root element
    // without children. Both must give an empty model.
    QVERIFY(ModelMaker().createFromXML(QDomDocument()).isEmpty());
    QVERIFY(modelOf(QString()).isEmpty());
}

// A row holds a body with single-quoted attributes, which constructs changes to double quotes, and
// the lines that canonical must return, already sorted. A new row in any other order fails even if
// the model is right.
void tst_RdfModelMaker::constructs_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("typed node with literals")
        << "<rss:item rdf:about='http://example.org/a'><rss:title>T</rss:title><rss:link>L</rss:link></rss:item>"
        << QStringList{"<ex:a> <rdf:type> <rss:item>", "<ex:a> <rss:link> \"L\"", "<ex:a> <rss:title> \"T\""};
    // The title attribute yields no statement. The element name still becomes the type, even when
    // it is rdf:Description.
    QTest::newRow("property attributes ignored")
        << "<rdf:Description rdf:about='http://example.org/a' dc:title='T'/>"
        << QStringList{"<ex:a> <rdf:type> <rdf:Description>"};
    QTest::newRow("unprefixed about and resource")
        << "<rss:item about='http://example.org/a'><rss:link resource='http://example.org/b'/></rss:item>"
        << QStringList{"<ex:a> <rdf:type> <rss:item>", "<ex:a> <rss:link> <ex:b>"};
    // Both items carry the same nodeID and still become two nodes. That is why the type line is
    // expected twice: the two differ in their URIs until abbreviate makes them equal.
    QTest::newRow("no about: anonymous, rdf:nodeID and rdf:ID ignored")
        << "<rss:item rdf:nodeID='n'><dc:title>A</dc:title></rss:item>"
           "<rss:item rdf:nodeID='n' rdf:ID='i'><dc:title>B</dc:title></rss:item>"
        << QStringList{"<_> <dc:title> \"A\"", "<_> <dc:title> \"B\"", "<_> <rdf:type> <rss:item>",
                       "<_> <rdf:type> <rss:item>"};
    QTest::newRow("rdf:datatype and xml:lang ignored")
        << "<rss:item rdf:about='http://example.org/a'>"
           "<dc:date rdf:datatype='http://www.w3.org/2001/XMLSchema#date' xml:lang='en'>2024-05-01</dc:date></rss:item>"
        << QStringList{"<ex:a> <dc:date> \"2024-05-01\"", "<ex:a> <rdf:type> <rss:item>"};
    QTest::newRow("nested node description")
        << "<rss:channel rdf:about='http://example.org/c'><dc:creator>"
           "<rdf:Description rdf:about='http://example.org/p'><dc:title>P</dc:title></rdf:Description>"
           "</dc:creator></rss:channel>"
        << QStringList{"<ex:c> <dc:creator> <ex:p>", "<ex:c> <rdf:type> <rss:channel>", "<ex:p> <dc:title> \"P\"",
                       "<ex:p> <rdf:type> <rdf:Description>"};
    // Markup inside a property is an XML literal, written as the children's markup.
    QTest::newRow("parseType Literal")
        << "<rss:item rdf:about='http://example.org/a'>"
           "<rss:description rdf:parseType='Literal'>Some <b>bold</b> and <i>italic</i> tail</rss:description></rss:item>"
        << QStringList{"<ex:a> <rdf:type> <rss:item>", "<ex:a> <rss:description> \"Some <b>bold</b> and <i>italic</i> tail\""};
    QTest::newRow("parseType Literal, an element only")
        << "<rss:item rdf:about='http://example.org/a'>"
           "<rss:description rdf:parseType='Literal'><p>x</p></rss:description></rss:item>"
        << QStringList{"<ex:a> <rdf:type> <rss:item>", "<ex:a> <rss:description> \"<p>x</p>\""};
    // No parseType is given here. Text next to an element is enough to make the content an XML
    // literal, whichever of the two comes first.
    QTest::newRow("text beside an element")
        << "<rss:channel rdf:about='http://example.org/c'><rss:title>Feed <b>bold</b></rss:title>"
           "<rss:description><b>Bold</b> text</rss:description></rss:channel>"
        << QStringList{"<ex:c> <rdf:type> <rss:channel>", "<ex:c> <rss:description> \"<b>Bold</b> text\"",
                       "<ex:c> <rss:title> \"Feed <b>bold</b>\""};
    // The nested description itself becomes the object. No anonymous node is put between the
    // channel and it.
    QTest::newRow("parseType Resource is no literal")
        << "<rss:channel rdf:about='http://example.org/c'><dc:creator rdf:parseType='Resource'>"
           "<rdf:Description rdf:about='http://example.org/p'/></dc:creator></rss:channel>"
        << QStringList{"<ex:c> <dc:creator> <ex:p>", "<ex:c> <rdf:type> <rss:channel>",
                       "<ex:p> <rdf:type> <rdf:Description>"};
    // The attribute decides before the content is looked at, so the markup inside leaves no trace
    // in the model.
    QTest::newRow("resource wins over parseType Literal")
        << "<rss:item rdf:about='http://example.org/a'>"
           "<rss:link rdf:parseType='Literal' rdf:resource='http://example.org/b'><b>x</b></rss:link></rss:item>"
        << QStringList{"<ex:a> <rdf:type> <rss:item>", "<ex:a> <rss:link> <ex:b>"};
    // The character reference matters: a raw line break in an attribute value is normalized to a
    // space by XML rules, while &#10; stands for a real line feed that the trimming has to remove
    // as well.
    QTest::newRow("about and resource trimmed")
        << "<rss:item rdf:about='\n  http://example.org/a&#10;'><rss:link rdf:resource='  http://example.org/b\t'/>"
           "</rss:item>"
        << QStringList{"<ex:a> <rdf:type> <rss:item>", "<ex:a> <rss:link> <ex:b>"};
    // Members go into the Sequence and produce no rdf:li statements. References with and without
    // the rdf prefix and plain text are all accepted, in document order.
    QTest::newRow("rdf:Seq members instead of statements")
        << "<rdf:Seq rdf:about='http://example.org/s'><rdf:li rdf:resource='http://example.org/1'/>"
           "<rdf:li resource='http://example.org/2'/><rdf:li>three</rdf:li></rdf:Seq>"
        << QStringList{"<ex:s> <rdf:type> <rdf:Seq>", "[seq] <ex:s> <ex:1> <ex:2> \"three\""};
    // The counterpart of the row above: in any container other than rdf:Seq, shown here with
    // rdf:Bag, rdf:li is a predicate like the rest.
    QTest::newRow("rdf:Bag members are statements")
        << "<rdf:Bag rdf:about='http://example.org/b'><rdf:li rdf:resource='http://example.org/1'/></rdf:Bag>"
        << QStringList{"<ex:b> <rdf:li> <ex:1>", "<ex:b> <rdf:type> <rdf:Bag>"};
    // The numbered form is not collected as a member, so the sequence line is there but lists
    // nothing after the URI.
    QTest::newRow("rdf:_1 is an ordinary predicate")
        << "<rdf:Seq rdf:about='http://example.org/s'><rdf:_1 rdf:resource='http://example.org/1'/></rdf:Seq>"
        << QStringList{"<ex:s> <rdf:_1> <ex:1>", "<ex:s> <rdf:type> <rdf:Seq>", "[seq] <ex:s>"};
    QTest::newRow("resource attribute wins over content")
        << "<rss:item rdf:about='http://example.org/a'><rss:link rdf:resource='http://example.org/b'>text<b/></rss:link></rss:item>"
        << QStringList{"<ex:a> <rdf:type> <rss:item>", "<ex:a> <rss:link> <ex:b>"};
    // An empty reference is kept as the empty URI. It is neither dropped nor turned into an
    // anonymous node, which would show as "<_>".
    QTest::newRow("empty resource attribute")
        << "<rss:item rdf:about='http://example.org/a'><rss:link rdf:resource=''/></rss:item>"
        << QStringList{"<ex:a> <rdf:type> <rss:item>", "<ex:a> <rss:link> <>"};
    // Text and CDATA are joined into one literal, and the markup characters inside the CDATA
    // section stay as they are.
    QTest::newRow("CDATA is literal text")
        << "<rss:item rdf:about='http://example.org/a'><rss:description>a <![CDATA[<p>x</p>]]></rss:description></rss:item>"
        << QStringList{"<ex:a> <rdf:type> <rss:item>", "<ex:a> <rss:description> \"a <p>x</p>\""};
    QTest::newRow("text beside property elements ignored")
        << "<rss:item rdf:about='http://example.org/a'>loose<rss:title>T</rss:title>more</rss:item>"
        << QStringList{"<ex:a> <rdf:type> <rss:item>", "<ex:a> <rss:title> \"T\""};
    // The anonymous object gets a type statement of its own, and the type is anonymous too, hence
    // "_" on both sides of rdf:type.
    QTest::newRow("empty property element: anonymous object")
        << "<rss:item rdf:about='http://example.org/a'><dc:subject/></rss:item>"
        << QStringList{"<_> <rdf:type> <_>", "<ex:a> <dc:subject> <_>", "<ex:a> <rdf:type> <rss:item>"};
    QTest::newRow("about empty is the empty URI")
        << "<rss:channel rdf:about=''><rss:title>T</rss:title></rss:channel>"
        << QStringList{"<> <rdf:type> <rss:channel>", "<> <rss:title> \"T\""};
    // The two descriptions of the same URI end up on one node, although another item refers to it
    // in between. Its type is stated by both elements but expected just once.
    QTest::newRow("one about, one node")
        << "<rdf:Description rdf:about='http://example.org/a'><dc:title>T</dc:title></rdf:Description>"
           "<rss:item rdf:about='http://example.org/b'><dc:relation rdf:resource='http://example.org/a'/></rss:item>"
           "<rdf:Description rdf:about='http://example.org/a'><dc:creator>C</dc:creator></rdf:Description>"
        << QStringList{"<ex:a> <dc:creator> \"C\"", "<ex:a> <dc:title> \"T\"", "<ex:a> <rdf:type> <rdf:Description>",
                       "<ex:b> <dc:relation> <ex:a>", "<ex:b> <rdf:type> <rss:item>"};
    QTest::newRow("comments, PIs and text between node elements")
        << "text<!-- c --><?pi x?><rss:item rdf:about='http://example.org/a'/>tail"
        << QStringList{"<ex:a> <rdf:type> <rss:item>"};
    // No default namespace is declared, so the names have no namespace part and the bare local
    // name serves as the URI.
    QTest::newRow("unqualified element names")
        << "<item about='http://example.org/a'><title>T</title></item>"
        << QStringList{"<ex:a> <rdf:type> <item>", "<ex:a> <title> \"T\""};
}

void tst_RdfModelMaker::constructs()
{
    QFETCH(QString, body);
    QFETCH(QStringList, expected);
    // This changes quotes in text content as well as around attributes, so a row can't pass a bare
    // apostrophe through to the model maker.
    body.replace(QLatin1Char('\''), QLatin1Char('"'));
    QCOMPARE(canonical(modelOf(body)), expected);
}

void tst_RdfModelMaker::whiteSpaceIsALiteral()
{
    // Qt's XML reader drops text nodes that hold only white space, so put one in by hand.
    QDomDocument doc = domOf(QStringLiteral("<rss:item rdf:about=\"http://example.org/a\"><rss:title>x</rss:title></rss:item>"));
    // Walks from rdf:RDF to the item, to its title and to the text node in it. The check below
    // makes sure the walk ended on that node before its value is replaced.
    QDomNode text = doc.documentElement().firstChildElement().firstChildElement().firstChild();
    QVERIFY(text.isText());
    // QDomNode is a handle on shared data, so this changes the document itself. The value must
    // come back untrimmed: two spaces, a tab and a space.
    text.setNodeValue(QStringLiteral("  \t "));
    QCOMPARE(canonical(ModelMaker().createFromXML(doc)),
             (QStringList{"<ex:a> <rdf:type> <rss:item>", "<ex:a> <rss:title> \"  \t \""}));
}

// Reads a typical RSS 1.0 feed. The sequence names item 2 before item 1 while the item elements
// follow as 1 and 2, so the member checks can tell sequence order from the order of the elements.
void tst_RdfModelMaker::rss10ChannelWithItemSequence()
{
    const Model model = modelOf(QStringLiteral(
        "<rss:channel rdf:about=\"http://example.org/\">"
        "<rss:title>Example</rss:title>"
        "<rss:items><rdf:Seq>"
        "<rdf:li rdf:resource=\"http://example.org/2\"/>"
        "<rdf:li rdf:resource=\"http://example.org/1\"/>"
        "</rdf:Seq></rss:items>"
        "</rss:channel>"
        "<rss:item rdf:about=\"http://example.org/1\"><rss:title>One</rss:title><rss:link>http://example.org/1</rss:link></rss:item>"
        "<rss:item rdf:about=\"http://example.org/2\"><rss:title>Two</rss:title><rss:link>http://example.org/2</rss:link></rss:item>"));
    RSSVocab *rss = RSSVocab::self();

    const QList<ResourcePtr> channels = model.resourcesWithType(rss->channel());
    QCOMPARE(channels.size(), 1);
    const ResourcePtr channel = channels.first();
    QCOMPARE(channel->uri(), QStringLiteral("http://example.org/"));
    QCOMPARE(channel->property(rss->title())->asString(), QStringLiteral("Example"));

    const ResourcePtr items = channel->property(rss->items())->asResource();
    // This has to hold before the static cast below, which does no check of its own.
    QVERIFY(items->isSequence());
    QVERIFY(items->isAnon());
    const QList<NodePtr> members = items.staticCast<Sequence>()->items();
    QCOMPARE(members.size(), 2);
    QCOMPARE(members.at(0).staticCast<Resource>()->uri(), QStringLiteral("http://example.org/2"));
    QCOMPARE(members.at(1).staticCast<Resource>()->uri(), QStringLiteral("http://example.org/1"));
    // The members are the very nodes the item elements describe.
    const ResourcePtr second = members.at(0).staticCast<Resource>();
    QCOMPARE(second->property(rss->title())->asString(), QStringLiteral("Two"));
    QCOMPARE(second->property(rss->link())->asString(), QStringLiteral("http://example.org/2"));
    // Two and not four: a reference in the sequence and the later item element with the same URI
    // count as one node.
    QCOMPARE(model.resourcesWithType(rss->item()).size(), 2);
    QVERIFY(!items->hasProperty(RDFVocab::self()->li()));
}

// Goes through the statements directly, since canonical sorts its lines and would hide a change of
// order.
void tst_RdfModelMaker::repeatedPropertiesKeepDocumentOrder()
{
    const Model model = modelOf(QStringLiteral(
        "<rss:item rdf:about=\"http://example.org/a\">"
        "<rss:title>A</rss:title><dc:creator>X</dc:creator><rss:title>B</rss:title><rss:title>C</rss:title>"
        "</rss:item>"));
    // value(0) gives a null pointer for an empty list, so a missing item fails the check below
    // instead of reading past the end.
    const ResourcePtr item = model.resourcesWithType(RSSVocab::self()->item()).value(0);
    QVERIFY(item);
    // With several values for one property, property() returns the first in document order, here
    // "A" out of "A", "B" and "C". The creator in between must not disturb this.
    QCOMPARE(item->property(RSSVocab::self()->title())->asString(), QStringLiteral("A"));
    QStringList titles;
    for (const StatementPtr &statement : item->properties(RSSVocab::self()->title()))
        titles.append(statement->asString());
    QCOMPARE(titles, (QStringList{"A", "B", "C"}));
}

void tst_RdfModelMaker::emptyAboutDoesNotSwallowAnonymousNodes()
{
    // RSS 0.90 style: a channel naming the document itself, items without about.
    const QString rss090 = QStringLiteral("http://my.netscape.com/rdf/simple/0.9/");
    // Built here and not with domOf, because the elements need a default namespace.
    QDomDocument doc;
    QVERIFY(Orvane::QtCompat::setDomContent(doc, QStringLiteral("<rdf:RDF xmlns:rdf=\"%1\" xmlns=\"%2\">"
                                          "<channel rdf:about=\"\"><title>Channel</title></channel>"
                                          "<item><title>First</title></item>"
                                          "<item><title>Second</title></item>"
                                          "<item><description/></item>"
                                          "</rdf:RDF>")
                               .arg(QLatin1String(rdfNs), rss090)));
    const Model model = ModelMaker().createFromXML(doc);
    // These are made outside the model, so the look-ups below succeed by comparing URIs and not by
    // finding the same object.
    const ResourcePtr itemClass(new Resource(rss090 + QLatin1String("item")));
    const PropertyPtr title(new Property(rss090 + QLatin1String("title")));

    const QList<ResourcePtr> items = model.resourcesWithType(itemClass);
    // If items without about were folded into the channel, whose URI is empty, fewer than three
    // separate items would be left.
    QCOMPARE(items.size(), 3);
    QStringList titles;
    for (const ResourcePtr &item : items) {
        QVERIFY(item->isAnon());
        // The third item has no title. property() still returns a statement, a null one, whose
        // string is null; it sorts first and gives the leading QString() in the expected list.
        titles.append(item->property(title)->asString());
    }
    titles.sort();
    QCOMPARE(titles, (QStringList{QString(), "First", "Second"}));

    const ResourcePtr channel = model.resourcesWithType(ResourcePtr(new Resource(rss090 + QLatin1String("channel")))).value(0);
    QVERIFY(channel);
    // An empty about is a name, not a missing one, so the channel has the empty URI and is not
    // anonymous.
    QVERIFY(!channel->isAnon());
    QCOMPARE(channel->uri(), QStringLiteral(""));
    QCOMPARE(channel->properties(title).size(), 1);
    QCOMPARE(channel->property(title)->asString(), QStringLiteral("Channel"));
    // A second type here would mean that an item had been merged into the channel.
    QCOMPARE(channel->properties(RDFVocab::self()->type()).size(), 1);
}

// Feeds in a chain of descriptions nested far deeper than the reader is willing to follow. It must
// return without exhausting the stack and give a consistent model of the upper levels.
void tst_RdfModelMaker::deepNestingIsCut()
{
    // Built in the DOM directly: Qt's own XML reader recurses too deeply for this input. The
    // chain is linked bottom-up and taken apart top-down, because Qt walks up to the root
    // whenever a node is attached below a parent, and deletes a subtree recursively.
    const int depth = 50000;
    const QString rdf = QLatin1String(rdfNs);
    const QString dc = QLatin1String(dcNs);
    QDomDocument doc;
    QList<QDomElement> chain;
    // The root plus two elements for each of the 50000 levels makes 100001 entries. Descriptions
    // and subjects alternate, as RDF/XML requires.
    chain.reserve(2 * depth + 2);
    chain.append(doc.createElementNS(rdf, QStringLiteral("rdf:RDF")));
    for (int i = 0; i < depth; ++i) {
        chain.append(doc.createElementNS(rdf, QStringLiteral("rdf:Description")));
        chain.append(doc.createElementNS(dc, QStringLiteral("dc:subject")));
    }
    // The innermost description holds the one title in the document, so its text in the model
    // would prove that the bottom had been reached.
    QDomElement deepest = doc.createElementNS(rdf, QStringLiteral("rdf:Description"));
    QDomElement title = doc.createElementNS(dc, QStringLiteral("dc:title"));
    title.appendChild(doc.createTextNode(QStringLiteral("deepest")));
    deepest.appendChild(title);
    chain.last().appendChild(deepest);
    for (int i = chain.size() - 1; i > 0; --i)
        chain[i - 1].appendChild(chain.at(i));
    doc.appendChild(chain.first());

    const Model model = ModelMaker().createFromXML(doc);
    int descriptions = 0;
    int subjects = 0;
    for (const StatementPtr &statement : model.statements()) {
        // Compares the nodes, not the pointers. A type statement stands for one description that
        // was read.
        if (*statement->predicate() == *RDFVocab::self()->type())
            ++descriptions;
        else if (statement->predicate()->uri() == dc + QLatin1String("subject"))
            ++subjects;
        QVERIFY(statement->asString() != QLatin1String("deepest"));
    }
    // Far more levels than any feed uses are read, and the rest is left out.
    QVERIFY2(descriptions >= 100, qPrintable(QString::number(descriptions)));
    QVERIFY(descriptions < depth);
    // A chain of n descriptions is held together by n - 1 subjects, for example 100 and 99. Equal
    // counts would mean that the cut left a subject pointing at a node that was not described.
    QCOMPARE(subjects, descriptions - 1);

    // The list still holds a handle to each element, so a detached one lives on until the list
    // goes, and by then it has no deep subtree left to delete.
    for (int i = 0; i + 1 < chain.size(); ++i)
        chain[i].removeChild(chain.at(i + 1));
}

// Runs the tests without a GUI application. The moc include below is needed because the class with
// Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(tst_RdfModelMaker)
#include "tst_rdfmodelmaker.moc"
