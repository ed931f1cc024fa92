// The RSS 1.0 document model: item order, markup guesses, image and text input, dumps.
#include <Orvane/documentsource.h>
#include <Orvane/rdf/document.h>
#include <Orvane/rdf/item.h>
#include <Orvane/rdf/literal.h>
#include <Orvane/rdf/model.h>
#include <Orvane/rdf/parser.h>
#include <Orvane/rdf/rdfvocab.h>
#include <Orvane/rdf/rssvocab.h>
#include <Orvane/rdf/sequence.h>
#include <Orvane/rdf/statement.h>

#include <QtTest>

using namespace Orvane;

namespace {

// Start tag shared by the test bodies. The default namespace is RSS 1.0, so unprefixed names such
// as channel, item or title are RSS terms; parseRdf() adds the matching end tag.
const char *const rdfHead =
    "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'"
    " xmlns='http://purl.org/rss/1.0/'"
    " xmlns:dc='http://purl.org/dc/elements/1.1/'"
    " xmlns:sy='http://purl.org/rss/1.0/modules/syndication/'"
    " xmlns:content='http://purl.org/rss/1.0/modules/content/'>";

// Wraps the body in the root element and parses it directly with the RDF parser. The static cast
// is unchecked and relies on that parser returning an RDF document, so callers that expect a
// usable channel test isValid() or the content.
RDF::DocumentPtr parseRdf(const QByteArray &body)
{
    const QByteArray xml = QByteArray(rdfHead) + body + "</rdf:RDF>";
    const SpecificDocumentPtr document = RDF::Parser().parse(DocumentSource(xml, QStringLiteral("urn:test")));
    return document.staticCast<RDF::Document>();
}

// A channel whose items element holds the given container, and items urn:x:<name> for each name.
QByteArray channelWithItems(const QByteArray &container, const QStringList &names,
                            const QByteArray &itemElement = "item")
{
    // Each name serves as both the end of the URI and the title, so titles() can show the item
    // order as plain names. Names go into the XML unescaped and must not contain markup
    // characters.
    QByteArray body = "<channel rdf:about='urn:x:channel'><title>C</title>" + container + "</channel>";
    for (const QString &name : names) {
        body += "<" + itemElement + " rdf:about='urn:x:" + name.toUtf8() + "'><title>" + name.toUtf8()
            + "</title></" + itemElement + ">";
    }
    return body;
}

// Builds the items element with its members in the given order: {"c", "a"} lists urn:x:c, then
// urn:x:a. Another kind, such as rdf:Bag, changes the container but not the members.
QByteArray sequence(const QStringList &names, const QByteArray &kind = "rdf:Seq")
{
    QByteArray container = "<items><" + kind + ">";
    for (const QString &name : names)
        container += "<rdf:li rdf:resource='urn:x:" + name.toUtf8() + "'/>";
    return container + "</" + kind + "></items>";
}

// Reads originalTitle() rather than title(), which keeps the markup guess and its escaping out of
// the order tests.
QStringList titles(const QList<RDF::Item> &items)
{
    QStringList list;
    for (const RDF::Item &item : items)
        list.append(item.originalTitle());
    return list;
}

} // namespace

class tst_RdfDocument : public QObject
{
    Q_OBJECT

private slots:
    void itemOrder_data();
    void itemOrder();
    void itemOrderFollowsChanges();
    void markupGuess_data();
    void markupGuess();
    void guessWithoutItems();
    void nullDocument();
    void imageAndTextInput();
    void urlsAndDatesTrimmed();
    void markupInProperties_data();
    void markupInProperties();
    void itemEquality();
    void documentDump();
    void documentDumpWithoutImage();
};

// Each row gives a document body and the titles that items() must return, in order.
void tst_RdfDocument::itemOrder_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("expected");

    const QStringList abc = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    QTest::newRow("sequence order")
        << channelWithItems(sequence({"c", "a", "b"}), abc) << QStringList{"c", "a", "b"};
    // The sequence names d and a, so b and c are unlisted. They come first, sorted by URI, and the
    // listed ones follow in sequence order: b, c, d, a.
    QTest::newRow("unlisted items first, in URI order")
        << channelWithItems(sequence({"d", "a"}), {"d", "c", "b", "a"}) << QStringList{"b", "c", "d", "a"};
    QTest::newRow("no items statement: URI order")
        << channelWithItems(QByteArray(), {"c", "a", "b"}) << abc;
    // The sequence names x, which is described but not typed as an item. It is dropped without
    // disturbing the order of b and a.
    QTest::newRow("member without item type is no item")
        << channelWithItems(sequence({"x", "b", "a"}), {"a", "b"})
               + "<rdf:Description rdf:about='urn:x:x'><title>x</title></rdf:Description>"
        << QStringList{"b", "a"};
    // b stands at places 0 and 2, a at 1. Using the first place gives b, a; using the last would
    // give a, b.
    QTest::newRow("first occurrence of a repeated member counts")
        << channelWithItems(sequence({"b", "a", "b"}), {"a", "b"}) << QStringList{"b", "a"};
    QTest::newRow("a Bag is not a sequence: URI order")
        << channelWithItems(sequence({"c", "b", "a"}, "rdf:Bag"), abc) << abc;
    QTest::newRow("literal members are skipped")
        << channelWithItems("<items><rdf:Seq><rdf:li>text</rdf:li><rdf:li rdf:resource='urn:x:b'/>"
                            "<rdf:li rdf:resource='urn:x:a'/></rdf:Seq></items>",
                            {"a", "b"})
        << QStringList{"b", "a"};
    // The channel merely refers to the sequence by URI, and its members are described later in the
    // document, so the order can't be settled while the channel is being read.
    QTest::newRow("sequence described apart from the channel")
        << channelWithItems("<items rdf:resource='urn:x:seq'/>", abc)
               + "<rdf:Seq rdf:about='urn:x:seq'><rdf:li rdf:resource='urn:x:b'/><rdf:li rdf:resource='urn:x:c'/>"
                 "<rdf:li rdf:resource='urn:x:a'/></rdf:Seq>"
        << QStringList{"b", "c", "a"};
    // An entry element takes the default namespace and so gets a type other than the RSS item. The
    // sequence still lists both nodes, but membership alone makes no item.
    QTest::newRow("items of another type are left out")
        << channelWithItems(sequence({"b", "a"}), {"a", "b"}, "entry") << QStringList();
}

void tst_RdfDocument::itemOrder()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, expected);

    const RDF::DocumentPtr document = parseRdf(body);
    QVERIFY(document->isValid());
    QCOMPARE(titles(document->items()), expected);
}

// The order is worked out once and kept: every change to the store or the sequence must show.
void tst_RdfDocument::itemOrderFollowsChanges()
{
    const RDF::DocumentPtr document = parseRdf(channelWithItems(sequence({"c", "a"}), {"a", "b", "c"}));
    // This first call works out the order that the later changes must renew. b is not in the
    // sequence, so it leads.
    QCOMPARE(titles(document->items()), (QStringList{"b", "c", "a"}));

    // The model is a local object, yet statements added through it must show up in the document:
    // both work on the same store.
    RDF::Model model = document->resource()->model();
    const RDF::ResourcePtr d = model.createResource(QStringLiteral("urn:x:d"));
    // The type statement is what makes d an item; the title statement only lets titles() show it.
    model.addStatement(d, RDF::RDFVocab::self()->type(), RDF::RSSVocab::self()->item());
    model.addStatement(d, RDF::RSSVocab::self()->title(), model.createLiteral(QStringLiteral("d")));
    // b and d are both unlisted now and sort by URI ahead of c and a.
    QCOMPARE(titles(document->items()), (QStringList{"b", "d", "c", "a"}));

    // The node is tested with isSequence() first because the static cast below does no check of
    // its own.
    const RDF::NodePtr items = document->resource()->property(RDF::RSSVocab::self()->items())->object();
    QVERIFY(items->isSequence());
    // This changes the sequence itself rather than adding a statement through the model, a second
    // path by which a kept order can become stale. b moves from the unlisted group to the end,
    // leaving d alone in front.
    items.staticCast<RDF::Sequence>()->append(model.createResource(QStringLiteral("urn:x:b")));
    QCOMPARE(titles(document->items()), (QStringList{"d", "c", "a", "b"}));

    const RDF::ResourcePtr a = model.createResource(QStringLiteral("urn:x:a"));
    // a stays in the sequence but loses its type, so it must vanish from the items.
    model.removeStatement(a->property(RDF::RDFVocab::self()->type()));
    QCOMPARE(titles(document->items()), (QStringList{"d", "c", "b"}));
}

// The expected titles are what title() returns after one decision for the whole feed: escape plain
// text to HTML, or keep everything as HTML.
void tst_RdfDocument::markupGuess_data()
{
    QTest::addColumn<QStringList>("itemTitles");
    QTest::addColumn<QStringList>("expectedTitles");

    // Neither a lone ampersand nor "<" followed by a space counts as markup, so both titles are
    // escaped.
    QTest::newRow("plain text is escaped")
        << QStringList{"Fish & Chips", "5 < 6"} << QStringList{"Fish &amp; Chips", "5 &lt; 6"};
    // The bold title decides for its neighbour too: "Fish & Chips" keeps its bare ampersand. The
    // spaces around the bold title are trimmed.
    QTest::newRow("one title with markup: all kept as HTML")
        << QStringList{"Fish & Chips", " <b>Bold</b> "} << QStringList{"Fish & Chips", "<b>Bold</b>"};
    QTest::newRow("an entity counts as markup")
        << QStringList{"caf&#233;", "a > b"} << QStringList{"caf&#233;", "a > b"};

    // Only the first ten items, in feed order, are looked at.
    QStringList eleven;
    // Ten plain titles fill places 0 to 9 and the marked-up one lands at 10, just beyond the
    // limit, so its tags are expected in escaped form.
    QStringList escaped;
    for (int i = 0; i < 10; ++i) {
        eleven.append(QStringLiteral("Plain %1").arg(i));
        escaped.append(eleven.last());
    }
    eleven.append(QStringLiteral("<i>late</i>"));
    escaped.append(QStringLiteral("&lt;i&gt;late&lt;/i&gt;"));
    QTest::newRow("markup in the eleventh title is not seen") << eleven << escaped;

    // Swapping places 9 and 10 brings the markup inside the limit. Everything is then kept as
    // HTML, so the expected list equals the input.
    QStringList tenth = eleven;
    tenth.swapItemsAt(9, 10);
    QStringList kept = tenth;
    QTest::newRow("markup in the tenth title is seen") << tenth << kept;
}

void tst_RdfDocument::markupGuess()
{
    QFETCH(QStringList, itemTitles);
    QFETCH(QStringList, expectedTitles);

    // The sequence order differs from the URI order, so the ten are taken after sorting.
    QByteArray container = "<items><rdf:Seq>";
    QByteArray itemsXml;
    for (int i = 0; i < itemTitles.count(); ++i) {
        // URIs count down as the sequence goes on: of eleven titles, the first gets urn:x:11 and
        // the last urn:x:1. In URI order the late markup would come first and be noticed, so the
        // eleventh-title row fails if the ten are picked before sorting.
        const QByteArray about = "urn:x:" + QByteArray::number(itemTitles.count() - i);
        container += "<rdf:li rdf:resource='" + about + "'/>";
        // This escaping belongs to the XML layer and is undone by the parser: "<b>" travels as
        // "&lt;b&gt;" and is stored as the text "<b>", not as a child element. Title and
        // description get the same text, so one expected list serves both.
        itemsXml += "<item rdf:about='" + about + "'><title>" + itemTitles.at(i).toHtmlEscaped().toUtf8()
            + "</title><description>" + itemTitles.at(i).toHtmlEscaped().toUtf8() + "</description></item>";
    }
    container += "</rdf:Seq></items>";
    const RDF::DocumentPtr document
        = parseRdf("<channel rdf:about='urn:x:c'>" + container + "</channel>" + itemsXml);

    QStringList gotTitles;
    QStringList gotDescriptions;
    const QList<RDF::Item> items = document->items();
    for (const RDF::Item &item : items) {
        gotTitles.append(item.title());
        gotDescriptions.append(item.description());
    }
    // Titles and descriptions are guessed separately, so both lists are compared.
    QCOMPARE(gotTitles, expectedTitles);
    QCOMPARE(gotDescriptions, expectedTitles);
}

// The flag is set to true before each call, so a result of false proves that the function wrote to
// it. Both a null document and a valid channel without items must answer false.
void tst_RdfDocument::guessWithoutItems()
{
    bool flag = true;
    RDF::Document().getItemTitleFormatInfo(&flag);
    QCOMPARE(flag, false);
    flag = true;
    const RDF::DocumentPtr document = parseRdf("<channel rdf:about='urn:x:c'><title>t</title></channel>");
    document->getItemDescriptionFormatInfo(&flag);
    QCOMPARE(flag, false);
    // A null pointer is allowed; the check is simply that the call returns.
    document->getItemTitleFormatInfo(nullptr);
}

// Default-constructed objects have no resource behind them, yet the accessors must answer. The
// strings are tested with isNull(), which is stricter than isEmpty(): an empty but non-null string
// would fail.
void tst_RdfDocument::nullDocument()
{
    const RDF::Document document;
    QVERIFY(!document.isValid());
    QVERIFY(document.isNull());
    QVERIFY(document.items().isEmpty());
    QVERIFY(document.image().isNull());
    QVERIFY(document.textInput().isNull());
    QVERIFY(document.title().isNull());

    const RDF::Item item;
    QVERIFY(item.isNull());
    QVERIFY(item.title().isNull());
    QVERIFY(item.description().isNull());
}

void tst_RdfDocument::imageAndTextInput()
{
    // The channel only refers to the image and text input; their properties stand in separate
    // top-level elements and are found through the shared URI.
    const RDF::DocumentPtr linked = parseRdf(
        "<channel rdf:about='urn:x:c'><image rdf:resource='urn:x:img'/><textinput rdf:resource='urn:x:ti'/>"
        "</channel>"
        "<image rdf:about='urn:x:img'><title>Logo</title><link>http://l/</link><url>http://l/i.png</url></image>"
        "<textinput rdf:about='urn:x:ti'><title>Go</title><description>Search</description>"
        "<name>q</name><link>http://l/s</link></textinput>");
    const RDF::Image image = linked->image();
    QVERIFY(!image.isNull());
    QCOMPARE(image.title(), QStringLiteral("Logo"));
    QCOMPARE(image.link(), QStringLiteral("http://l/"));
    QCOMPARE(image.url(), QStringLiteral("http://l/i.png"));
    const RDF::TextInput input = linked->textInput();
    QCOMPARE(input.title(), QStringLiteral("Go"));
    QCOMPARE(input.description(), QStringLiteral("Search"));
    QCOMPARE(input.name(), QStringLiteral("q"));
    QCOMPARE(input.link(), QStringLiteral("http://l/s"));

    // With plain text in place of a reference there is no node to read properties from, so both
    // views must be null rather than hold the text.
    const RDF::DocumentPtr literal
        = parseRdf("<channel rdf:about='urn:x:c'><image>http://l/i.png</image><textinput>q</textinput></channel>");
    QVERIFY(literal->image().isNull());
    QVERIFY(literal->textInput().isNull());
}

// Links written over several lines and dates with white space around them, as hand-edited and
// templated RSS 1.0 feeds have; text literals keep their white space.
void tst_RdfDocument::urlsAndDatesTrimmed()
{
    const RDF::DocumentPtr document = parseRdf(
        "<channel rdf:about='\n  http://l/  '><title>  C  </title><link>\n    http://l/\n  </link>"
        "<dc:date>\n 2003-12-13T18:30:02Z\n</dc:date><sy:updateBase> 2000-01-01T12:00+00:00 </sy:updateBase>"
        "<image rdf:resource='urn:x:img'/><textinput rdf:resource=' urn:x:ti '/>"
        "<items><rdf:Seq><rdf:li rdf:resource='http://l/1'/></rdf:Seq></items></channel>"
        "<image rdf:about='urn:x:img'><link> http://l/ </link><url>\thttp://l/i.png\n</url></image>"
        "<textinput rdf:about='urn:x:ti'><link>\nhttp://l/s </link></textinput>"
        "<item rdf:about='  http://l/1\n'><title>\n  One\n</title><link>\n  http://l/1\n</link>"
        "<dc:date> Sat, 13 Dec 2003 18:30:02 GMT </dc:date></item>");
    QCOMPARE(document->link(), QStringLiteral("http://l/"));
    // The URI in rdf:about is trimmed as well, not just the text of link.
    QCOMPARE(document->resource()->uri(), QStringLiteral("http://l/"));
    // 1071340202 is 2003-12-13 18:30:02 UTC in seconds since 1970.
    QCOMPARE(qint64(document->dc().date()), qint64(1071340202));
    // 946728000 is noon UTC on 1 January 2000; the source gives it without seconds.
    QCOMPARE(qint64(document->syn().updateBase()), qint64(946728000));
    QCOMPARE(document->image().link(), QStringLiteral("http://l/"));
    QCOMPARE(document->image().url(), QStringLiteral("http://l/i.png"));
    // The channel refers to " urn:x:ti " with spaces, while the element is named without them. The
    // link is found only if the reference is trimmed before the nodes are matched.
    QCOMPARE(document->textInput().link(), QStringLiteral("http://l/s"));
    const QList<RDF::Item> items = document->items();
    // The sequence names the item without white space and the item's rdf:about has some; they must
    // end up as one node.
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().resource()->uri(), QStringLiteral("http://l/1"));
    QCOMPARE(items.first().link(), QStringLiteral("http://l/1"));
    // The same instant as the channel's date, here written in the mail date format instead of the
    // ISO one.
    QCOMPARE(qint64(items.first().dc().date()), qint64(1071340202));
    QCOMPARE(items.first().originalTitle(), QStringLiteral("\n  One\n"));
}

void tst_RdfDocument::markupInProperties_data()
{
    QTest::addColumn<QByteArray>("itemChildren");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");

    // The b element has no namespace of its own in the source and inherits RSS 1.0 from the root,
    // so the kept text carries an explicit xmlns.
    QTest::newRow("text beside markup")
        << QByteArray("<title>Feed <b>bold</b></title><description><b>Bold</b> text</description>")
        << "Feed <b xmlns=\"http://purl.org/rss/1.0/\">bold</b>"
        << "<b xmlns=\"http://purl.org/rss/1.0/\">Bold</b> text";
    QTest::newRow("parseType Literal")
        << QByteArray("<title>T</title><description rdf:parseType='Literal'><b xmlns='http://www.w3.org/1999/xhtml'>"
                      "Bold</b> text</description>")
        << "T" << "<b xmlns=\"http://www.w3.org/1999/xhtml\">Bold</b> text";
    // A nested node description is no literal: the property has no text.
    QTest::newRow("nested description")
        << QByteArray("<title>T</title><description><rdf:Description rdf:about='urn:x:d'/></description>")
        << "T" << QString();
}

// Markup inside an RSS 1.0 property is kept, not read as a node description that loses it.
void tst_RdfDocument::markupInProperties()
{
    QFETCH(QByteArray, itemChildren);
    QFETCH(QString, title);
    QFETCH(QString, description);
    const RDF::DocumentPtr document = parseRdf(
        "<channel rdf:about='urn:x:c'><items><rdf:Seq><rdf:li rdf:resource='urn:x:1'/></rdf:Seq></items></channel>"
        "<item rdf:about='urn:x:1'>" + itemChildren + "</item>");
    const QList<RDF::Item> items = document->items();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().originalTitle(), title);
    // The nested-description row expects a null string; QString comparison treats null and empty
    // as equal, so this accepts either.
    QCOMPARE(items.first().originalDescription(), description);
}

// The two lists come from separate calls, so equality must rest on what the items refer to, not on
// being the same object.
void tst_RdfDocument::itemEquality()
{
    const RDF::DocumentPtr document = parseRdf(channelWithItems(sequence({"a", "b"}), {"a", "b"}));
    const QList<RDF::Item> first = document->items();
    const QList<RDF::Item> second = document->items();
    QVERIFY(first.at(0) == second.at(0));
    QVERIFY(!(first.at(0) == second.at(1)));
    // Assigning over a null item must make it a full one: it equals its source and its title can
    // be read.
    RDF::Item copy;
    copy = second.at(1);
    QVERIFY(copy == first.at(1));
    QCOMPARE(copy.title(), QStringLiteral("b"));
}

void tst_RdfDocument::documentDump()
{
    // The sequence lists urn:x:2 before urn:x:1 while the elements appear the other way round, so
    // the dump must print Two first.
    const RDF::DocumentPtr document = parseRdf(
        "<channel rdf:about='urn:x:c'><title>News &amp; views</title><link>http://n/</link>"
        "<description>All the news</description><dc:language>en</dc:language>"
        "<sy:updatePeriod>weekly</sy:updatePeriod>"
        "<image rdf:resource='urn:x:img'/><textinput rdf:resource='urn:x:ti'/>"
        "<items><rdf:Seq><rdf:li rdf:resource='urn:x:2'/><rdf:li rdf:resource='urn:x:1'/></rdf:Seq></items>"
        "</channel>"
        "<image rdf:about='urn:x:img'><url>http://n/i.png</url></image>"
        "<textinput rdf:about='urn:x:ti'><name>q</name></textinput>"
        "<item rdf:about='urn:x:1'><title>One</title><dc:creator>Ann</dc:creator></item>"
        "<item rdf:about='urn:x:2'><title>Two</title><link>http://n/2</link><description>2 &lt; 3</description>"
        "<content:encoded>&lt;p&gt;2&lt;/p&gt;</content:encoded></item>");

    // Title, link and description lines appear even when empty, as "##", but an unset Dublin Core
    // field or encoded content differs: the former has no line, the latter prints "##". The update
    // frequency reads 1 although the channel gives none. Plain text shows up escaped ("2 &lt; 3"),
    // while encoded content appears as the HTML it holds.
    const QString expected = QStringLiteral(
        "### Document: ###################\n"
        "title: #News &amp; views#\n"
        "link: #http://n/#\n"
        "description: #All the news#\n"
        "dc:language: #en#\n"
        "syn:updatePeriod: #weekly#\n"
        "syn:updateFrequency: #1#\n"
        "### Image: ###################\n"
        "url: #http://n/i.png#\n"
        "title: ##\n"
        "link: ##\n"
        "### Image end ################\n"
        "### TextInput: ###################\n"
        "title: ##\n"
        "link: ##\n"
        "description: ##\n"
        "name: #q#\n"
        "### TextInput end ################\n"
        "### Item: ###################\n"
        "title: #Two#\n"
        "link: #http://n/2#\n"
        "description: #2 &lt; 3#\n"
        "content:encoded: #<p>2</p>#\n"
        "### Item end ################\n"
        "### Item: ###################\n"
        "title: #One#\n"
        "link: ##\n"
        "description: ##\n"
        "content:encoded: ##\n"
        "dc:creator: #Ann#\n"
        "### Item end ################\n"
        "### Document end ################\n");
    QCOMPARE(document->debugInfo(), expected);
}

// Without either element the two blocks behave differently: the image block is still printed with
// empty fields, and the text input block is left out. The update period has no line, but the
// frequency keeps its default of 1.
void tst_RdfDocument::documentDumpWithoutImage()
{
    const RDF::DocumentPtr document = parseRdf("<channel rdf:about='urn:x:c'><title>T</title></channel>");
    QCOMPARE(document->debugInfo(), QStringLiteral("### Document: ###################\n"
                                                   "title: #T#\n"
                                                   "link: ##\n"
                                                   "description: ##\n"
                                                   "syn:updateFrequency: #1#\n"
                                                   "### Image: ###################\n"
                                                   "url: ##\n"
                                                   "title: ##\n"
                                                   "link: ##\n"
                                                   "### Image end ################\n"
                                                   "### Document end ################\n"));
}

QTEST_GUILESS_MAIN(tst_RdfDocument)
#include "tst_rdfdocument.moc"
