// The RDF parser: what it accepts, RSS 1.0 documents, and the conversion of RSS 0.90.
#include <Orvane/documentsource.h>
#include <Orvane/feed.h>
#include <Orvane/item.h>
#include <Orvane/parsercollection.h>
#include <Orvane/rdf/document.h>
#include <Orvane/rdf/item.h>
#include <Orvane/rdf/model.h>
#include <Orvane/rdf/parser.h>
#include <Orvane/rdf/property.h>
#include <Orvane/rdf/resource.h>
#include <Orvane/rdf/rss09vocab.h>
#include <Orvane/rdf/statement.h>

#include <QtTest>

using namespace Orvane;

namespace {

// The root element is left open here, so whoever uses this head must append the closing rdf:RDF
// tag. Elements without a prefix fall into the RSS 0.90 namespace.
const QByteArray rss090Head =
    "<?xml version='1.0'?>"
    "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'"
    " xmlns='http://my.netscape.com/rdf/simple/0.9/'>";

// An RSS 0.90 document with the given channel attributes and items titled "item 0", "item 1", ...
QByteArray rss090Document(int itemCount, const QByteArray &channelAttributes = QByteArray())
{
    // The attributes are pasted straight after the tag name, so a non-empty value must begin with
    // a blank, as in " rdf:about=''".
    QByteArray xml = rss090Head + "<channel" + channelAttributes
        + "><title>Classic</title><link>http://c/</link><description>Old style</description></channel>"
          "<image><title>Badge</title><url>http://c/b.gif</url><link>http://c/</link></image>";
    // Title and link carry the same number, so a test can check the order of the items and also
    // that each link stayed with its own title. A count of 0 leaves the channel, image and text
    // input in place.
    for (int i = 0; i < itemCount; ++i) {
        xml += "<item><title>item " + QByteArray::number(i) + "</title><link>http://c/" + QByteArray::number(i)
            + "</link></item>";
    }
    return xml + "<textinput><title>Search</title><name>q</name><link>http://c/s</link></textinput></rdf:RDF>";
}

// Counterpart of rss090Document(): a count of 3 gives "item 0", "item 1", "item 2", and 0 gives an
// empty list.
QStringList expectedTitles(int count)
{
    QStringList titles;
    for (int i = 0; i < count; ++i)
        titles.append(QStringLiteral("item %1").arg(i));
    return titles;
}

// Calls the RDF parser directly instead of going through Orvane::parse(), so a document that is
// not valid still comes back and can be examined. The cast is unchecked and relies on this parser
// producing RDF documents.
RDF::DocumentPtr parseSource(const DocumentSource &source)
{
    return RDF::Parser().parse(source).staticCast<RDF::Document>();
}

QStringList titles(const RDF::DocumentPtr &document)
{
    QStringList list;
    // Iterating over a const list keeps the range-for from detaching the shared Qt container.
    const QList<RDF::Item> items = document->items();
    for (const RDF::Item &item : items)
        list.append(item.originalTitle());
    return list;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills a
// table, and the slot of the same name without the suffix then runs once per row, fetching the
// columns by name. Most tests feed XML from memory through parseSource() and compare what the
// resulting document reports.
class tst_RdfParser : public QObject
{
    Q_OBJECT

private slots:
    void accept_data();
    void accept();
    void format();
    void rss10();
    void rss090_data();
    void rss090();
    void rss090ImageAndTextInputAreNotLinked();
    void rss090PropertiesGetRss10Twins();
    void reparsingKeepsTheOrder();
    void rss10DomIsLeftAlone();
    void withoutChannel_data();
    void withoutChannel();
    void copiedParserParses();
    void deepNesting_data();
    void deepNesting();
};

// Acceptance and well-formedness are separate columns because sound XML can still be refused, as
// the RSS 2 and Atom rows are.
void tst_RdfParser::accept_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("wellFormed");

    QTest::newRow("RSS 1.0") << QByteArray("<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'"
                                           " xmlns='http://purl.org/rss/1.0/'/>")
                             << true << true;
    QTest::newRow("RSS 0.90") << rss090Document(1) << true << true;
    // The prefix is "r" here: the root is recognised by namespace URI and local name, whatever
    // prefix the document picked.
    QTest::newRow("root rdf:Description")
        << QByteArray("<r:Description xmlns:r='http://www.w3.org/1999/02/22-rdf-syntax-ns#'/>") << true << true;
    QTest::newRow("RDF local name, no namespace") << QByteArray("<RDF/>") << false << true;
    // This URI differs from the RDF namespace only by the missing "#" at its end, so a comparison
    // by prefix or by the start of the URI would wrongly accept it.
    QTest::newRow("RDF in a look-alike namespace")
        << QByteArray("<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns'/>") << false << true;
    QTest::newRow("RSS 2") << QByteArray("<rss version='2.0'><channel/></rss>") << false << true;
    QTest::newRow("Atom") << QByteArray("<feed xmlns='http://www.w3.org/2005/Atom'/>") << false << true;
    QTest::newRow("empty") << QByteArray() << false << false;
    // The start tag alone would qualify, but the root is never closed, so the bytes do not form a
    // document.
    QTest::newRow("malformed") << QByteArray("<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>")
                               << false << false;
}

// The expected warning has to be registered before accept() runs. Qt Test also fails a row whose
// registered message never arrives, so the bad rows prove the warning as well as the refusal.
void tst_RdfParser::accept()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, accepted);
    QFETCH(bool, wellFormed);
    // Bytes that are no XML make the source warn once.
    if (!wellFormed)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*")));
    QCOMPARE(RDF::Parser().accept(DocumentSource(xml, QString())), accepted);
}

void tst_RdfParser::format()
{
    QCOMPARE(RDF::Parser().format(), QStringLiteral("rdf"));
}

void tst_RdfParser::rss10()
{
    // The sequence in the channel lists items 3, 1, 2 while the item elements follow in the order
    // 1, 2, 3, so the two orders can be told apart.
    const QByteArray xml =
        "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' xmlns='http://purl.org/rss/1.0/'>"
        "<channel rdf:about='http://n/'><title>N</title><link>http://n/</link><description>D</description>"
        "<items><rdf:Seq><rdf:li rdf:resource='http://n/3'/><rdf:li rdf:resource='http://n/1'/>"
        "<rdf:li rdf:resource='http://n/2'/></rdf:Seq></items></channel>"
        "<item rdf:about='http://n/1'><title>one</title></item>"
        "<item rdf:about='http://n/2'><title>two</title></item>"
        "<item rdf:about='http://n/3'><title>three</title></item>"
        "</rdf:RDF>";
    const RDF::DocumentPtr document = parseSource(DocumentSource(xml, QString()));
    QVERIFY(document->isValid());
    // The resource behind the document is the channel, so its URI is the channel's rdf:about.
    QCOMPARE(document->resource()->uri(), QStringLiteral("http://n/"));
    QCOMPARE(document->title(), QStringLiteral("N"));
    // The sequence decides. Reading the elements in document order, or sorting them by URI, would
    // give one, two, three.
    QCOMPARE(titles(document), (QStringList{"three", "one", "two"}));
}

void tst_RdfParser::rss090_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QStringList>("titles");

    // Twelve items: a numbering compared as text would put item 10 before item 2.
    QTest::newRow("twelve items") << rss090Document(12) << expectedTitles(12);
    QTest::newRow("one item") << rss090Document(1) << expectedTitles(1);
    QTest::newRow("no items") << rss090Document(0) << QStringList();
    // rdf:about="" names the document itself; the anonymous items must stay separate nodes.
    QTest::newRow("channel about the empty URI") << rss090Document(5, " rdf:about=''") << expectedTitles(5);
    // With a URI of its own the channel is a named node while the items remain anonymous, and the
    // order must hold in that mix too.
    QTest::newRow("channel with an about") << rss090Document(3, " rdf:about='http://c/'") << expectedTitles(3);
    // The URIs run from z to a, against the alphabet, so sorting the items by URI would swap them.
    // These items have no links, which is why the link check in rss090() passes over this row.
    QTest::newRow("items with abouts")
        << QByteArray(rss090Head + "<channel><title>Classic</title></channel>"
                                   "<item rdf:about='http://c/z'><title>item 0</title></item>"
                                   "<item rdf:about='http://c/a'><title>item 1</title></item></rdf:RDF>")
        << expectedTitles(2);
}

void tst_RdfParser::rss090()
{
    QFETCH(QByteArray, xml);
    // This local variable hides the helper function of the same name, hence the leading "::" where
    // the helper is called below.
    QFETCH(QStringList, titles);

    const RDF::DocumentPtr document = parseSource(DocumentSource(xml, QString()));
    QVERIFY(document->isValid());
    QCOMPARE(document->title(), QStringLiteral("Classic"));
    QCOMPARE(::titles(document), titles);

    // The links were converted too and stay with their items.
    const QList<RDF::Item> items = document->items();
    if (xml.contains("<link>http://c/0</link>")) {
        for (int i = 0; i < items.count(); ++i)
            QCOMPARE(items.at(i).link(), QStringLiteral("http://c/%1").arg(i));
    }
}

// The generated document does contain an image and a text input, but they stand beside the channel
// and nothing inside the channel refers to them. The document therefore reports both as null,
// while its own link and description are still readable.
void tst_RdfParser::rss090ImageAndTextInputAreNotLinked()
{
    const RDF::DocumentPtr document = parseSource(DocumentSource(rss090Document(2), QString()));
    QCOMPARE(document->link(), QStringLiteral("http://c/"));
    QCOMPARE(document->description(), QStringLiteral("Old style"));
    QVERIFY(document->image().isNull());
    QVERIFY(document->textInput().isNull());
}

void tst_RdfParser::rss090PropertiesGetRss10Twins()
{
    const RDF::DocumentPtr document = parseSource(DocumentSource(rss090Document(1), QString()));
    const RDF::Model model = document->resource()->model();
    RDF::RSS09Vocab *rss09 = RDF::RSS09Vocab::self();
    // Builds the class URI from the RSS 0.90 namespace and the local name of the element.
    const auto rss09Class = [rss09](const char *name) {
        return RDF::ResourcePtr(new RDF::Resource(rss09->namespaceURI() + QLatin1String(name)));
    };

    // Image and text input keep their 0.90 classes, but their properties read in RSS 1.0 terms.
    const QList<RDF::ResourcePtr> images = model.resourcesWithType(rss09Class("image"));
    // A failed QCOMPARE leaves the function, so first() below is not reached with an empty list.
    QCOMPARE(images.count(), 1);
    const RDF::Image image(images.first());
    QCOMPARE(image.title(), QStringLiteral("Badge"));
    QCOMPARE(image.url(), QStringLiteral("http://c/b.gif"));
    QCOMPARE(image.link(), QStringLiteral("http://c/"));
    // The original 0.90 property is still there next to its RSS 1.0 twin: the conversion adds
    // properties and does not replace them.
    QCOMPARE(images.first()->property(rss09->url())->asString(), QStringLiteral("http://c/b.gif"));

    const QList<RDF::ResourcePtr> inputs = model.resourcesWithType(rss09Class("textinput"));
    QCOMPARE(inputs.count(), 1);
    const RDF::TextInput input(inputs.first());
    QCOMPARE(input.name(), QStringLiteral("q"));
    QCOMPARE(input.title(), QStringLiteral("Search"));
    QCOMPARE(input.link(), QStringLiteral("http://c/s"));

    // Only the channel is re-typed.
    QVERIFY(model.resourcesWithType(rss09->channel()).isEmpty());
    // The item is still found under its 0.90 class after the conversion.
    QCOMPARE(model.resourcesWithType(rss09->item()).count(), 1);
}

// Both parses work on the DOM held by one source, and each parse writes index elements into it, so
// the second one meets the leftovers of the first. Eleven items bring in a two-digit index, which
// a comparison as text would sort wrongly.
void tst_RdfParser::reparsingKeepsTheOrder()
{
    const DocumentSource source(rss090Document(11), QString());
    const RDF::DocumentPtr first = parseSource(source);
    const RDF::DocumentPtr second = parseSource(source);
    QCOMPARE(titles(second), expectedTitles(11));
    // Looked at only after the second parse, to show that the first document is not disturbed by
    // it.
    QCOMPARE(titles(first), expectedTitles(11));

    // Each parse leaves one more index element in the shared DOM.
    const QDomElement item = source.asDomDocument().documentElement()
                                 .firstChildElement(QStringLiteral("item"));
    QVERIFY(!item.isNull());
    QCOMPARE(item.lastChildElement().localName(), QStringLiteral("itemIndex"));
    // The second parse numbers from 0 again instead of continuing after the first one's 10, and
    // its element is the last child.
    QCOMPARE(item.lastChildElement().text(), QStringLiteral("0"));
    QCOMPARE(item.lastChildElement().previousSiblingElement().localName(), QStringLiteral("itemIndex"));
}

void tst_RdfParser::rss10DomIsLeftAlone()
{
    // RSS 1.0 items are in another namespace and get no index element.
    const QByteArray xml =
        "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' xmlns='http://purl.org/rss/1.0/'>"
        "<channel rdf:about='http://n/'/><item rdf:about='http://n/1'><title>one</title></item></rdf:RDF>";
    const DocumentSource source(xml, QString());
    // Serialised before the parse, so that an element or attribute added to the DOM would show up
    // as a difference in the text afterwards.
    const QString before = source.asDomDocument().toString();
    QVERIFY(parseSource(source)->isValid());
    QCOMPARE(source.asDomDocument().toString(), before);
}

void tst_RdfParser::withoutChannel_data()
{
    QTest::addColumn<QByteArray>("xml");

    QTest::newRow("no channel") << QByteArray(
        "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' xmlns='http://purl.org/rss/1.0/'>"
        "<item rdf:about='http://n/1'><title>one</title></item></rdf:RDF>");
    // There is no default namespace here, so the element is called channel but is not the RSS 1.0
    // one.
    QTest::newRow("channel in no namespace") << QByteArray(
        "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
        "<channel rdf:about='http://n/'><title>T</title></channel></rdf:RDF>");
    QTest::newRow("plain RDF") << QByteArray(
        "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
        "<rdf:Description rdf:about='urn:x'/></rdf:RDF>");
}

// Having an RDF root is enough for accept(), so these sources pass it. Whether there is a usable
// channel is known only after parsing, and then the document comes back not valid and without
// items.
void tst_RdfParser::withoutChannel()
{
    QFETCH(QByteArray, xml);
    const DocumentSource source(xml, QString());
    QVERIFY(RDF::Parser().accept(source));
    QVERIFY(!parseSource(source)->isValid());
    QVERIFY(parseSource(source)->items().isEmpty());

    QVERIFY(Orvane::parse(source).isNull());
    // The XML itself is sound, so the error is InvalidDocument and not MalformedXml. The
    // collection keeps only its last error, so it is read straight after the parse.
    QCOMPARE(parserCollection()->lastError(), InvalidDocument);
}

void tst_RdfParser::copiedParserParses()
{
    // Covers both the copy constructor and the assignment, and then parses with the copy alone.
    const RDF::Parser original;
    RDF::Parser copy(original);
    copy = original;
    const RDF::DocumentPtr document
        = copy.parse(DocumentSource(rss090Document(3), QString())).staticCast<RDF::Document>();
    QCOMPARE(titles(document), expectedTitles(3));
}

void tst_RdfParser::deepNesting_data()
{
    QTest::addColumn<int>("levels");
    QTest::addColumn<bool>("parses");

    // Each level is two elements: an item and the link property that holds the next one.
    QTest::newRow("500 levels: read, nesting cut short") << 500 << true;
    QTest::newRow("100000 levels: refused before the DOM is built") << 100000 << false;
}

void tst_RdfParser::deepNesting()
{
    QFETCH(int, levels);
    QFETCH(bool, parses);

    QByteArray xml = rss090Head + "<channel><title>Deep</title></channel>";
    xml.reserve(xml.size() + levels * 26);
    // The link stays open, so the next item lands inside it: two levels give item, link, item,
    // link. The second loop closes them in reverse order.
    for (int i = 0; i < levels; ++i)
        xml += "<item><title>t</title><link>";
    for (int i = 0; i < levels; ++i)
        xml += "</link></item>";
    xml += "</rdf:RDF>";

    if (!parses)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("nested deeper")));
    const FeedPtr feed = Orvane::parse(DocumentSource(xml, QString()));
    QCOMPARE(bool(feed), parses);
    if (!parses) {
        QCOMPARE(parserCollection()->lastError(), MalformedXml);
        // The feed is null on this path, and the checks below would dereference it.
        return;
    }
    const QList<ItemPtr> items = feed->items();
    QVERIFY(!items.isEmpty());
    // Something was read, but fewer items than the document nests: the limit cuts the depth
    // instead of failing the whole feed.
    QVERIFY(items.count() < levels);
    // Every item has the same title, so this holds whichever of them comes first.
    QCOMPARE(items.first()->title(), QStringLiteral("t"));
    QVERIFY(!feed->debugInfo().isEmpty());
}

// Runs the tests on a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_RdfParser)
#include "tst_rdfparser.moc"
