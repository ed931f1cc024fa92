/*
 * Checks the Atom classes directly on a DOM tree, without the general parser or the format-neutral
 * feed objects. Each test turns markup into a QDomDocument with AtomTest::dom(), wraps an element
 * in FeedDocument, Entry, Link, Content or a similar class, and compares getters and debugInfo()
 * text. The wrappers read from the DOM, so relative addresses depend on the xml:base of the
 * surrounding elements. Recurring rules are that an absent value is a null string, an absent date
 * or length is 0, and an element counts only under its right namespace and parent. The last tests
 * cover documents with a lone entry and the dispatch of visitors.
 */
#include <Orvane/atom/category.h>
#include <Orvane/atom/content.h>
#include <Orvane/atom/entry.h>
#include <Orvane/atom/entrydocument.h>
#include <Orvane/atom/feeddocument.h>
#include <Orvane/atom/generator.h>
#include <Orvane/atom/link.h>
#include <Orvane/atom/person.h>
#include <Orvane/atom/source.h>
#include "atom/textconstruct_p.h"
#include <Orvane/datetools.h>
#include <Orvane/documentvisitor.h>
#include <Orvane/specificitemvisitor.h>

#include <QtTest>

#include "atomtestutil.h"

using namespace Orvane::Atom;
using Orvane::DocumentVisitor;
using Orvane::ElementWrapper;
using Orvane::SpecificDocument;
using Orvane::SpecificItem;
using Orvane::SpecificItemVisitor;
using Orvane::dateTimeToString;

// Lets a Format be stored in a QVariant, which addColumn() and QFETCH need. The macro has to stand
// outside any namespace and before the first use of the type in a table.
Q_DECLARE_METATYPE(Orvane::Atom::Content::Format)

namespace {

// Keeps the list order, so a comparison also checks the order in which persons are returned.
QStringList names(const QList<Person> &persons)
{
    QStringList list;
    for (const Person &person : persons)
        list.append(person.name());
    return list;
}

// Writes each element as "namespace|localName". An element in no namespace starts with the bar, as
// in "|subtitle", so it cannot be confused with the Atom element of that name.
QStringList keys(const QList<QDomElement> &elements)
{
    QStringList list;
    for (const QDomElement &element : elements)
        list.append(element.namespaceURI() + QLatin1Char('|') + element.localName());
    return list;
}

// Joins both visitor kinds in one object. Each base has its own visit(), and a call would be
// ambiguous without the two using lines that make them overloads of one another. The overrides
// store the pointer they receive and return true to report that the object was handled.
class RecordingVisitor : public DocumentVisitor, public SpecificItemVisitor
{
public:
    using DocumentVisitor::visit;
    using SpecificItemVisitor::visit;
    bool visitAtomFeedDocument(FeedDocument *document) override { feed = document; return true; }
    bool visitAtomEntryDocument(EntryDocument *document) override { entryDocument = document; return true; }
    bool visitAtomEntry(Entry *item) override { entry = item; return true; }
    // The three pointers are null until the matching visit and do not own what they point to.
    FeedDocument *feed = nullptr;
    EntryDocument *entryDocument = nullptr;
    Entry *entry = nullptr;
};

} // namespace

// As in any Qt Test class, slots ending in _data only provide rows. The remaining slots are the
// tests, and they share no members.
class tst_AtomModel : public QObject
{
    Q_OBJECT

private slots:
    void link_data();
    void link();
    void linkDump();
    void person();
    void generatorAndCategory();
    void textConstruct_data();
    void textConstruct();
    void mapTypeToFormat_data();
    void mapTypeToFormat();
    void content_data();
    void content();
    void contentReference();
    void contentFormatIsSharedByCopies();
    void entryAuthors_data();
    void entryAuthors();
    void iconAndLogo_data();
    void iconAndLogo();
    void dates_data();
    void dates();
    void unhandledElements();
    void feedDocumentDump();
    void entryDocument();
    void visitors();
};

// A null base means that the root gets no xml:base. A null href means that the getter has to
// return null, not an empty string.
void tst_AtomModel::link_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("rel");
    QTest::addColumn<qint64>("length");

    const QString base = QStringLiteral("http://example.org/blog/");
    QTest::newRow("no rel is alternate") << "href='http://example.org/a'" << QString() << "http://example.org/a" << "alternate" << qint64(0);
    // The default "alternate" applies to a missing rel alone. An attribute that is present but
    // empty is returned as it is.
    QTest::newRow("empty rel stays empty") << "href='http://example.org/a' rel=''" << QString() << "http://example.org/a" << "" << qint64(0);
    QTest::newRow("length") << "rel='enclosure' length='123'" << QString() << QString() << "enclosure" << qint64(123);
    // 4294967295 is 2^32 - 1, the largest unsigned 32-bit value. A later row uses 2^32 to show
    // that the range does not end there.
    QTest::newRow("largest length") << "length='4294967295'" << QString() << QString() << "alternate" << qint64(4294967295);
    // The whole attribute has to be a number. "12kB" gives 0, not 12, and a negative length gives
    // 0 as well.
    QTest::newRow("length with unit") << "length='12kB'" << QString() << QString() << "alternate" << qint64(0);
    QTest::newRow("negative length") << "length='-5'" << QString() << QString() << "alternate" << qint64(0);
    QTest::newRow("length over 32 bits") << "length='4294967296'" << QString() << QString() << "alternate" << qint64(4294967296);
    // This is 2^63, one more than a qint64 can hold. It reads as 0, like a missing length, and not
    // as a negative number.
    QTest::newRow("length over 64 bits") << "length='9223372036854775808'" << QString() << QString() << "alternate" << qint64(0);
    QTest::newRow("relative href") << "href='post/1'" << base << "http://example.org/blog/post/1" << "alternate" << qint64(0);
    // An absolute address keeps its spelling, including upper case in scheme and host, so it can
    // be compared as text with what the document says.
    QTest::newRow("absolute stays as written") << "href='HTTP://Example.ORG/a'" << QString() << "HTTP://Example.ORG/a" << "alternate" << qint64(0);
    // Resolving an empty address against a base would return the base itself. A link without href
    // therefore has to skip resolution and stay null.
    QTest::newRow("no href inside a base") << "rel='self'" << base << QString() << "self" << qint64(0);
}

// Builds a Link on the first child of the feed for each row and checks every getter. The
// attributes that the rows leave out have to come back as null.
void tst_AtomModel::link()
{
    QFETCH(QString, attributes);
    QFETCH(QString, base);
    QFETCH(QString, href);
    QFETCH(QString, rel);
    QFETCH(qint64, length);

    // Rows without a base leave the attribute out altogether instead of writing an empty xml:base.
    const QString rootAttributes = base.isNull() ? QString() : QStringLiteral("xml:base='%1'").arg(base);
    const QDomDocument document = AtomTest::dom(AtomTest::feed(QStringLiteral("<link %1/>").arg(attributes), rootAttributes));
    const Link link(AtomTest::firstChild(document));
    QCOMPARE(link.href(), href);
    // Needed because QCOMPARE regards null and empty strings as equal.
    QCOMPARE(link.href().isNull(), href.isNull());
    QCOMPARE(link.rel(), rel);
    QCOMPARE(link.length(), length);
    QVERIFY(link.type().isNull());
    QVERIFY(link.hrefLanguage().isNull());
    QVERIFY(link.title().isNull());
}

// Lines for missing attributes are left out of the dump, and so is a length of 0. The rel line
// appears even when the attribute is missing, because it shows the default "alternate".
void tst_AtomModel::linkDump()
{
    QDomDocument document = AtomTest::dom(AtomTest::feed(QStringLiteral("<link href='http://example.org/a'/>")));
    QCOMPARE(Link(AtomTest::firstChild(document)).debugInfo(),
             QStringLiteral("### Link: ###################\n"
                            "href: #http://example.org/a#\n"
                            "rel: #alternate#\n"
                            "### Link end ################\n"));

    document = AtomTest::dom(AtomTest::feed(QStringLiteral(
        "<link title='Ep 1' href='http://example.org/1.mp3' rel='enclosure' type='audio/mpeg' length='42' hreflang='de'/>")));
    QCOMPARE(Link(AtomTest::firstChild(document)).debugInfo(),
             QStringLiteral("### Link: ###################\n"
                            "title: #Ep 1#\n"
                            "href: #http://example.org/1.mp3#\n"
                            "rel: #enclosure#\n"
                            "type: #audio/mpeg#\n"
                            "length: #42#\n"
                            "hrefLanguage: #de#\n"
                            "### Link end ################\n"));
}

// Uses three authors: a complete one, one whose name elements do not count, and one without a uri.
// Each base is set on the author element itself, so resolution has to start there and not at the
// root.
void tst_AtomModel::person()
{
    const QDomDocument document = AtomTest::dom(AtomTest::feed(QStringLiteral(
        "<author xml:base='http://example.org/people/'><name> Ann </name><email>ann@example.org</email>"
        "<uri>ann</uri></author>"
        "<author><x:name xmlns:x='urn:x'>Other</x:name><div><name>Deep</name></div></author>"
        "<author xml:base='http://example.org/'><name>No Uri</name></author>")));
    const FeedDocument feed(document.documentElement());
    const QList<Person> authors = feed.authors();
    // The second author has no usable name but is still counted. Authors are not dropped for being
    // incomplete.
    QCOMPARE(authors.size(), 3);
    // The spaces around the name in the markup are trimmed.
    QCOMPARE(authors[0].name(), QStringLiteral("Ann"));
    QCOMPARE(authors[0].email(), QStringLiteral("ann@example.org"));
    QCOMPARE(authors[0].uri(), QStringLiteral("http://example.org/people/ann"));
    // Only direct children in the Atom namespace count.
    QVERIFY(authors[1].name().isNull());
    // A base is in scope here, but an absent uri stays null and does not become the base address.
    QVERIFY(authors[2].uri().isNull());

    QCOMPARE(authors[0].debugInfo(),
             QStringLiteral("### Person: ###################\n"
                            "name: #Ann#\n"
                            "email: #ann@example.org#\n"
                            "uri: #http://example.org/people/ann#\n"
                            "### Person end ################\n"));
    // Unlike a link, a person prints all three lines even when they are empty. Other dumps that
    // include persons depend on this form.
    QCOMPARE(Person().debugInfo(),
             QStringLiteral("### Person: ###################\n"
                            "name: ##\n"
                            "email: ##\n"
                            "uri: ##\n"
                            "### Person end ################\n"));
}

// Covers two small elements whose rules differ from those of a person: the generator's name is not
// trimmed, and a category's scheme is not resolved.
void tst_AtomModel::generatorAndCategory()
{
    const QDomDocument document = AtomTest::dom(AtomTest::feed(QStringLiteral(
        "<generator uri='/gen' version='1.2'>  Orvane Writer  </generator>"
        "<category term='tech' scheme='tags/' label='Technology'/><category term='bare'/>"),
        QStringLiteral("xml:base='http://example.org/feed/'")));
    const FeedDocument feed(document.documentElement());
    const Generator generator = feed.generator();
    QCOMPARE(generator.name(), QStringLiteral("  Orvane Writer  "));
    // "/gen" begins at the root of the host, so the "/feed/" part of the base is dropped.
    QCOMPARE(generator.uri(), QStringLiteral("http://example.org/gen"));
    QCOMPARE(generator.debugInfo(),
             QStringLiteral("### Generator: ###################\n"
                            "name: #  Orvane Writer  #\n"
                            "uri: #http://example.org/gen#\n"
                            "version: #1.2#\n"
                            "### Generator end ################\n"));
    QVERIFY(Generator().uri().isNull());
    // A generator built from nothing prints its frame and no field lines.
    QCOMPARE(Generator().debugInfo(),
             QStringLiteral("### Generator: ###################\n### Generator end ################\n"));

    const QList<Category> categories = feed.categories();
    QCOMPARE(categories.size(), 2);
    QCOMPARE(categories[0].scheme(), QStringLiteral("tags/")); // an identifier, not resolved
    QCOMPARE(categories[0].debugInfo(),
             QStringLiteral("### Category: ###################\n"
                            "term: #tech#\n"
                            "scheme: #tags/#\n"
                            "label: #Technology#\n"
                            "### Category end ################\n"));
    // The scheme and label lines are left out when the attributes are missing.
    QCOMPARE(categories[1].debugInfo(),
             QStringLiteral("### Category: ###################\n"
                            "term: #bare#\n"
                            "### Category end ################\n"));
    QVERIFY(categories[1].label().isNull());
}

// The second column is the HTML that has to result from each title. Plain text is escaped, HTML is
// unescaped once, and XML content is written out as markup.
void tst_AtomModel::textConstruct_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("html");

    // The XML parser yields "a & <b>". With no type this is plain text, so it is escaped again and
    // ends up looking like the source.
    QTest::newRow("no type is escaped text") << "<title>a &amp; &lt;b&gt;</title>" << "a &amp; &lt;b&gt;";
    QTest::newRow("text is trimmed") << "<title type='text'>  x  </title>" << "x";
    // CDATA keeps "&amp;" as five literal characters. It is first resolved to "Tom & Jerry" and
    // then escaped once. Without the first step the result would be "Tom &amp;amp; Jerry".
    QTest::newRow("cdata resolved before escaping") << "<title><![CDATA[Tom &amp; Jerry]]></title>" << "Tom &amp; Jerry";
    QTest::newRow("html kept") << "<title type='html'> &lt;b&gt;bold&lt;/b&gt; </title>" << "<b>bold</b>";
    // Each element is written with its own xmlns, and the writer adds a line break and one space
    // before the closing tag. The expected text has to repeat that white space exactly.
    QTest::newRow("xhtml with its div")
        << "<title type='xhtml'><div xmlns='http://www.w3.org/1999/xhtml'>A <b>b</b></div></title>"
        << "<div xmlns=\"http://www.w3.org/1999/xhtml\">A <b xmlns=\"http://www.w3.org/1999/xhtml\">b</b>\n </div>";
    // Types the construct does not name are read as content reads them, never as nothing.
    QTest::newRow("html in upper case") << "<title type='HTML'>&lt;b&gt;x&lt;/b&gt;</title>" << "<b>x</b>";
    QTest::newRow("text/html") << "<title type='text/html'> &lt;i&gt;x&lt;/i&gt; </title>" << "<i>x</i>";
    QTest::newRow("TEXT/HTML") << "<title type='TEXT/HTML'>&lt;i&gt;x&lt;/i&gt;</title>" << "<i>x</i>";
    QTest::newRow("text/plain") << "<title type='text/plain'>a &amp; b</title>" << "a &amp; b";
    // An empty type is read as plain text in a title, although Content::mapTypeToFormat() classes
    // it as Binary. The same holds for the unknown type in the next row, where the text is escaped
    // instead of being lost.
    QTest::newRow("empty type") << "<title type=''> a &lt; b </title>" << "a &lt; b";
    QTest::newRow("unknown type") << "<title type='application/x-custom'>a&amp;b</title>" << "a&amp;b";
    QTest::newRow("text in upper case") << "<title type='TEXT'>&lt;b&gt;</title>" << "&lt;b&gt;";
    QTest::newRow("xhtml in upper case")
        << "<title type='XHTML'><div xmlns='http://www.w3.org/1999/xhtml'>A</div></title>"
        << "<div xmlns=\"http://www.w3.org/1999/xhtml\">A</div>";
    // The paragraph has no namespace of its own and inherits the Atom one from the title, so that
    // is the xmlns written on it.
    QTest::newRow("xml media type") << "<title type='application/xhtml+xml'><p>A</p></title>"
        << "<p xmlns=\"http://www.w3.org/2005/Atom\">A</p>";
}

// Passes the root element and the name of a child to textConstructAsHtml(), which finds the child
// and converts it.
void tst_AtomModel::textConstruct()
{
    QFETCH(QString, title);
    QFETCH(QString, html);
    const QDomDocument document = AtomTest::dom(AtomTest::feed(title));
    const QString result = textConstructAsHtml(ElementWrapper(document.documentElement()), QStringLiteral("title"));
    QCOMPARE(result, html);
    // Every row has a title with text, so a null result would mean that a type was not understood.
    QVERIFY(!result.isNull());
    // An absent construct is null, not empty.
    QVERIFY(textConstructAsHtml(ElementWrapper(document.documentElement()), QStringLiteral("subtitle")).isNull());
}

// A null type stands for a missing attribute and an empty string for one that is present but
// empty. The two give different formats, so the table must keep QString() and "" apart.
void tst_AtomModel::mapTypeToFormat_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("src");
    QTest::addColumn<Content::Format>("format");

    QTest::newRow("no type, no src") << QString() << QString() << Content::PlainText;
    // Without a type, the presence of src decides: content held elsewhere is Binary, content held
    // in the entry is PlainText.
    QTest::newRow("no type, src") << QString() << "http://example.org/x" << Content::Binary;
    QTest::newRow("empty type") << "" << QString() << Content::Binary;
    QTest::newRow("text") << "text" << QString() << Content::PlainText;
    QTest::newRow("html") << "html" << QString() << Content::EscapedHTML;
    QTest::newRow("text/html") << "text/html" << QString() << Content::EscapedHTML;
    // "text/html" is matched with case, so this spelling falls through to the general rule for
    // text types, which ignores case. A title with the same type is read as HTML by
    // textConstructAsHtml().
    QTest::newRow("TEXT/HTML") << "TEXT/HTML" << QString() << Content::PlainText;
    QTest::newRow("text/plain") << "text/plain" << QString() << Content::PlainText;
    QTest::newRow("text/x-dtd") << "text/x-dtd" << QString() << Content::PlainText;
    // The XML types under "text/" have to be tested before the general text rule, or they would be
    // read as plain text. Their case does not matter.
    QTest::newRow("text/xml") << "text/xml" << QString() << Content::XML;
    QTest::newRow("TEXT/XML") << "TEXT/XML" << QString() << Content::XML;
    QTest::newRow("text/xml entity") << "text/xml-external-parsed-entity" << QString() << Content::XML;
    // The ending "+xml" does not help a type that starts with "text/": the text rule comes first.
    // The same ending under "application/" gives XML.
    QTest::newRow("text/foo+xml") << "text/foo+xml" << QString() << Content::PlainText;
    QTest::newRow("xhtml") << "xhtml" << QString() << Content::XML;
    // The short name "xhtml" is matched with case. In upper case it is neither the short name nor
    // a media type, so it ends up as Binary.
    QTest::newRow("XHTML") << "XHTML" << QString() << Content::Binary;
    QTest::newRow("application/xhtml+xml") << "application/xhtml+xml" << QString() << Content::XML;
    QTest::newRow("APPLICATION/ATOM+XML") << "APPLICATION/ATOM+XML" << QString() << Content::XML;
    // The "/xml" ending is enough whatever comes before it, and its case is ignored.
    QTest::newRow("image/svg/xml suffix") << "model/x/XML" << QString() << Content::XML;
    QTest::newRow("image/png") << "image/png" << QString() << Content::Binary;
    // A stated type outranks src, which matters only when the type is missing.
    QTest::newRow("with src") << "text" << "http://example.org/x" << Content::PlainText;
}

// Calls the static function directly, with no DOM or Content object involved.
void tst_AtomModel::mapTypeToFormat()
{
    QFETCH(QString, type);
    QFETCH(QString, src);
    QFETCH(Content::Format, format);
    QCOMPARE(Content::mapTypeToFormat(type, src), format);
}

// Each row states the format and both views of the value. Text formats leave the bytes empty, and
// Binary leaves the string null.
void tst_AtomModel::content_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<Content::Format>("format");
    QTest::addColumn<QString>("string");
    QTest::addColumn<QByteArray>("bytes");

    // The text is trimmed and escaped, and the line break becomes a br element: "a < b", newline,
    // "c & d" gives "a &lt; b<br/>c &amp; d".
    QTest::newRow("plain") << "<content> a &lt; b\nc &amp; d </content>" << Content::PlainText
                           << "a &lt; b<br/>c &amp; d" << QByteArray();
    QTest::newRow("html") << "<content type='html'>&lt;p&gt;x&lt;/p&gt;</content>" << Content::EscapedHTML
                          << "<p>x</p>" << QByteArray();
    // The spaces around the div in the source are dropped. The indentation inside it comes from
    // writing the nodes out, not from the markup.
    QTest::newRow("xhtml") << "<content type='xhtml'> <div xmlns='http://www.w3.org/1999/xhtml'><p>x</p></div> </content>"
                           << Content::XML << "<div xmlns=\"http://www.w3.org/1999/xhtml\">\n  <p xmlns=\"http://www.w3.org/1999/xhtml\">x</p>\n </div>"
                           << QByteArray();
    // White space within the data is ignored, so the pieces join to "AQID", which decodes to the
    // bytes 1, 2 and 3.
    QTest::newRow("base64") << "<content type='application/octet-stream'>\n  AQ\n  ID \n</content>" << Content::Binary
                            << QString() << QByteArray("\x01\x02\x03", 3);
}

// Checks one entry's content through all of its views. The entry is a temporary object, so the
// content has to stay usable after it is gone.
void tst_AtomModel::content()
{
    QFETCH(QString, content);
    QFETCH(Content::Format, format);
    QFETCH(QString, string);
    QFETCH(QByteArray, bytes);

    const QDomDocument document = AtomTest::dom(AtomTest::feed(QStringLiteral("<entry>%1</entry>").arg(content)));
    const Content c = Entry(AtomTest::firstChild(document)).content();
    QCOMPARE(c.format(), format);
    // Exactly one of these four tests has to be true for each row, and it has to agree with
    // format().
    QCOMPARE(c.isBinary(), format == Content::Binary);
    QCOMPARE(c.isXML(), format == Content::XML);
    QCOMPARE(c.isEscapedHTML(), format == Content::EscapedHTML);
    QCOMPARE(c.isPlainText(), format == Content::PlainText);
    QVERIFY(c.isContained());
    QCOMPARE(c.asString(), string);
    QCOMPARE(c.asString().isNull(), string.isNull());
    QCOMPARE(c.asByteArray(), bytes);

    // Binary content is dumped as the number of decoded bytes, here 3, and not as the bytes or
    // their encoded text.
    const QString body = format == Content::Binary
        ? QStringLiteral("binary length: #%1#\n").arg(bytes.size())
        : QStringLiteral("content: #%1#\n").arg(string);
    // Passing both values in one arg() call replaces them in a single pass, so a percent sign
    // followed by a digit within the type or the body would not be taken for a marker. The type
    // line is printed even when there is no type.
    QCOMPARE(c.debugInfo(), QStringLiteral("### Content: ###################\ntype: #%1#\n%2### Content end ################\n")
                                .arg(c.type(), body));
}

// Compares three cases: content that points elsewhere, an empty content element, and a Content
// built from nothing.
void tst_AtomModel::contentReference()
{
    const QDomDocument document = AtomTest::dom(AtomTest::feed(QStringLiteral(
        "<entry><content type='image/png' src='img/a.png'/><content/></entry>"),
        QStringLiteral("xml:base='http://example.org/'")));
    const QDomElement entry = AtomTest::firstChild(document);
    const Content reference(entry.firstChildElement());
    QCOMPARE(reference.src(), QStringLiteral("http://example.org/img/a.png"));
    // "Contained" means that there is no src. The address is resolved against the base, but no
    // data is loaded, so the bytes are empty and the dump gives a length of 0.
    QVERIFY(!reference.isContained());
    QVERIFY(reference.isBinary());
    QVERIFY(reference.asByteArray().isEmpty());
    QCOMPARE(reference.debugInfo(),
             QStringLiteral("### Content: ###################\n"
                            "type: #image/png#\n"
                            "src: #http://example.org/img/a.png#\n"
                            "binary length: #0#\n"
                            "### Content end ################\n"));

    // A base in scope does not turn an absent src into a reference.
    const Content bare(entry.lastChildElement());
    QVERIFY(bare.src().isNull());
    QVERIFY(bare.isContained());
    QVERIFY(bare.isPlainText());

    // A default Content is null but still answers every call: it counts as plain text, its string
    // is empty, and its dump has empty type and content lines.
    const Content none;
    QVERIFY(none.isNull());
    QVERIFY(none.isPlainText());
    QVERIFY(none.asString().isEmpty());
    QCOMPARE(none.debugInfo(),
             QStringLiteral("### Content: ###################\ntype: ##\ncontent: ##\n### Content end ################\n"));
}

// Guards the rule that copies of a Content share one record of its format. Changing the element
// later does not change what existing objects report.
void tst_AtomModel::contentFormatIsSharedByCopies()
{
    const QDomDocument document = AtomTest::dom(AtomTest::feed(QStringLiteral("<entry><content type='html'>x</content></entry>")));
    QDomElement element = AtomTest::firstChild(document).firstChildElement();
    const Content first(element);
    const Content copy = first;
    // This answer is given before the attribute changes. The copy made above has not been asked
    // yet, so it can agree later only by using the shared record.
    QCOMPARE(first.format(), Content::EscapedHTML);
    // QDomElement is a handle to a shared node, so this changes the element that both contents
    // were built on.
    element.setAttribute(QStringLiteral("type"), QStringLiteral("image/png"));
    // The copy answers from the shared record; a separately built content reads the DOM.
    QCOMPARE(copy.format(), Content::EscapedHTML);
    QCOMPARE(Content(element).format(), Content::Binary);
}

// The index selects one of four entries in the document built by the test. The rows follow the
// order of precedence: the entry's own authors, then those of its source, then those of the feed.
void tst_AtomModel::entryAuthors_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("authors");

    QTest::newRow("own author wins") << 0 << QStringList{"Own"};
    QTest::newRow("source authors") << 1 << QStringList{"S1", "S2"};
    QTest::newRow("feed authors") << 2 << QStringList{"Feed One", "Feed Two"};
    // A source that names no authors does not stop the search, so the feed's authors are used.
    QTest::newRow("source without authors") << 3 << QStringList{"Feed One", "Feed Two"};
}

// The first entry has both an own author and a source author, so its row shows that the two are
// not merged.
void tst_AtomModel::entryAuthors()
{
    QFETCH(int, index);
    QFETCH(QStringList, authors);

    const QDomDocument document = AtomTest::dom(AtomTest::feed(QStringLiteral(
        "<author><name>Feed One</name></author><contributor><name>Helper</name></contributor>"
        "<x:wrap xmlns:x='urn:x'><author><name>Nested</name></author></x:wrap>"
        "<author><name>Feed Two</name></author>"
        "<entry><author><name>Own</name></author><source><author><name>Src</name></author></source></entry>"
        "<entry><source><author><name>S1</name></author><author><name>S2</name></author></source></entry>"
        "<entry><title>bare</title></entry>"
        "<entry><source><title>no authors</title></source></entry>")));
    const FeedDocument feed(document.documentElement());
    // Neither the contributor nor the author nested inside x:wrap belongs here. Authors have to be
    // direct children of the feed.
    QCOMPARE(names(feed.authors()), (QStringList{"Feed One", "Feed Two"}));

    // The feed's authors reach an entry through FeedDocument::entries(). Entries made in another
    // way do not have them.
    const QList<Entry> entries = feed.entries();
    QCOMPARE(entries.size(), 4);
    // For rows 2 and 3 these names can come from the feed alone. That is why the check at the end
    // is limited to them: the same element wrapped on its own has no authors.
    QCOMPARE(names(entries.at(index).authors()), authors);
    QVERIFY(entries.at(index).contributors().isEmpty());
    // Built directly, an entry knows no feed authors.
    if (index >= 2)
        QVERIFY(Entry(entries.at(index).element()).authors().isEmpty());
}

// A null expected value means that the getter has to return null. The second row checks that a
// base in scope does not become the address of a missing icon.
void tst_AtomModel::iconAndLogo_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("logo");

    QTest::newRow("absent") << QString() << QString() << QString() << QString();
    QTest::newRow("absent under a base") << QString() << "http://example.org/" << QString() << QString();
    // The logo's surrounding spaces are removed before resolving, or they would become part of the
    // address.
    QTest::newRow("relative") << "<icon>favicon.ico</icon><logo> img/logo.png </logo>" << "http://example.org/blog/"
                              << "http://example.org/blog/favicon.ico" << "http://example.org/blog/img/logo.png";
    QTest::newRow("absolute") << "<icon>http://example.org/i.ico</icon>" << QString() << "http://example.org/i.ico" << QString();
}

// The same children appear at feed level and inside an entry's source, since the two treat
// addresses differently: the feed resolves them and the source does not.
void tst_AtomModel::iconAndLogo()
{
    QFETCH(QString, children);
    QFETCH(QString, base);
    QFETCH(QString, icon);
    QFETCH(QString, logo);

    const QString rootAttributes = base.isNull() ? QString() : QStringLiteral("xml:base='%1'").arg(base);
    const QString sourced = QStringLiteral("<entry><source>%1</source></entry>").arg(children);
    const QDomDocument document = AtomTest::dom(AtomTest::feed(children + sourced, rootAttributes));
    const FeedDocument feed(document.documentElement());
    QCOMPARE(feed.icon(), icon);
    QCOMPARE(feed.icon().isNull(), icon.isNull());
    QCOMPARE(feed.logo(), logo);
    QCOMPARE(feed.logo().isNull(), logo.isNull());

    // A source hands them out as written.
    const Source source = feed.entries().first().source();
    // A second document without a base gives the expected values for the source. With nothing to
    // resolve against, the feed returns the trimmed text as written.
    const QDomDocument bare = AtomTest::dom(AtomTest::feed(children));
    const FeedDocument unresolved(bare.documentElement());
    QCOMPARE(source.icon(), unresolved.icon());
    QCOMPARE(source.logo(), unresolved.logo());
}

// A date of 0 stands for "absent or not understood". The second row is not in the ISO form and has
// to be accepted by the fallback.
void tst_AtomModel::dates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("date");

    QTest::newRow("iso") << "2003-12-13T18:30:02Z" << qint64(1071340202);
    QTest::newRow("rfc 822 fallback") << "Sat, 07 Sep 2002 00:00:01 GMT" << qint64(1031356801);
    QTest::newRow("unparsable") << "yesterday" << qint64(0);
}

// Uses the same text for the feed's and the entry's dates, so one row checks three getters.
void tst_AtomModel::dates()
{
    QFETCH(QString, text);
    QFETCH(qint64, date);

    const QDomDocument document = AtomTest::dom(AtomTest::feed(
        QStringLiteral("<updated>%1</updated><entry><published>%1</published><updated>%1</updated></entry>").arg(text)));
    const FeedDocument feed(document.documentElement());
    const Entry entry = feed.entries().first();
    QCOMPARE(qint64(feed.updated()), date);
    QCOMPARE(qint64(entry.published()), date);
    QCOMPARE(qint64(entry.updated()), date);
    // A date of 0 must not be printed, as it would otherwise appear as a real day in 1970.
    QCOMPARE(feed.debugInfo().contains(QLatin1String("updated: #")), date != 0);
    QCOMPARE(entry.debugInfo().contains(QLatin1String("published: #")), date != 0);
    if (date != 0)
        QVERIFY(entry.debugInfo().contains(QStringLiteral("published: #%1#\n").arg(dateTimeToString(uint(date)))));
}

// Lists the children for which a wrapper has no getter, in document order. Whether an element is
// handled depends on its namespace, its local name and the kind of parent.
void tst_AtomModel::unhandledElements()
{
    const QString atom = QStringLiteral("http://www.w3.org/2005/Atom");
    const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
    const QDomDocument document = AtomTest::dom(AtomTest::feed(QStringLiteral(
        "<title>t</title><summary>s</summary><!-- note --><published>2003-12-13</published>"
        "<dc:creator xmlns:dc='http://purl.org/dc/elements/1.1/'>c</dc:creator><subtitle xmlns=''>no ns</subtitle>"
        "<content>c</content><id>x</id>"
        "<entry><title>t</title><generator>g</generator><icon>i</icon><logo>l</logo><subtitle>s</subtitle>"
        "<content>c</content><dc:subject xmlns:dc='http://purl.org/dc/elements/1.1/'>s</dc:subject>"
        "<id xmlns=''>no ns</id></entry>")));
    const FeedDocument feed(document.documentElement());
    // Summary, published and content are Atom elements but belong to entries, so the feed reports
    // them. The subtitle in no namespace is reported too, while the XML comment is not an element
    // and is skipped.
    QCOMPARE(keys(feed.unhandledElements()),
             (QStringList{atom + "|summary", atom + "|published", dc + "|creator", "|subtitle", atom + "|content"}));
    // The other way round, generator, icon, logo and subtitle are feed elements and unhandled
    // here, while content is now handled. The id without a namespace does not count as the entry's
    // id.
    QCOMPARE(keys(feed.entries().first().unhandledElements()),
             (QStringList{atom + "|generator", atom + "|icon", atom + "|logo", atom + "|subtitle", dc + "|subject", "|id"}));
}

// Fixes the complete layout of a feed dump with an entry and a source nested inside it. Any change
// to the order, the frames or the omitted lines of an inner class also shows up here.
void tst_AtomModel::feedDocumentDump()
{
    const QDomDocument document = AtomTest::dom(AtomTest::feed(QStringLiteral(
        "<title>Feed &amp; Co</title><id>urn:feed</id>"
        "<generator uri='gen' version='2'>Gen</generator>"
        "<updated>2003-12-13T18:30:02Z</updated>"
        "<link href='blog/'/><category term='t' label='T'/>"
        "<author><name>Ann</name></author>"
        "<entry><title type='html'>&lt;i&gt;One&lt;/i&gt;</title><id>urn:1</id>"
        "<content type='html'>&lt;p&gt;Body&lt;/p&gt;</content>"
        "<published>2003-12-13T18:30:02Z</published>"
        "<source><title>Elsewhere</title><icon>i.png</icon></source></entry>"),
        QStringLiteral("xml:base='http://example.org/'")));
    const QString date = dateTimeToString(1071340202);
    // Used twice, once for the feed and once for the entry, which inherits the author. The email
    // and uri lines are empty because a person prints them regardless.
    const QString ann = QStringLiteral("### Person: ###################\nname: #Ann#\nemail: ##\nuri: ##\n### Person end ################\n");
    // The authors and contributors headings have no closing line and appear even when nothing
    // follows, as in the source block. The source prints its icon as "i.png", whereas the
    // generator's address has been resolved.
    const QString expected = QStringLiteral(
        "### FeedDocument: ###################\n"
        "title: #Feed &amp; Co#\n"
        "id: #urn:feed#\n"
        "### Generator: ###################\n"
        "name: #Gen#\n"
        "uri: #http://example.org/gen#\n"
        "version: #2#\n"
        "### Generator end ################\n"
        "updated: #%1#\n"
        "### Link: ###################\n"
        "href: #http://example.org/blog/#\n"
        "rel: #alternate#\n"
        "### Link end ################\n"
        "### Category: ###################\n"
        "term: #t#\n"
        "label: #T#\n"
        "### Category end ################\n"
        "### Authors: ###################\n"
        "%2"
        "### Contributors: ###################\n"
        "### Entry: ###################\n"
        "title: #<i>One</i>#\n"
        "id: #urn:1#\n"
        "### Content: ###################\n"
        "type: #html#\n"
        "content: #<p>Body</p>#\n"
        "### Content end ################\n"
        "published: #%1#\n"
        "### Authors: ###################\n"
        "%2"
        "### Contributors: ###################\n"
        "### Source: ###################\n"
        "title: #Elsewhere#\n"
        "icon: #i.png#\n"
        "### Authors: ###################\n"
        "### Contributors: ###################\n"
        "### Source end ################\n"
        "### Entry end ################\n"
        "### FeedDocument end ################\n").arg(date, ann);
    QCOMPARE(FeedDocument(document.documentElement()).debugInfo(), expected);
}

// Covers a document whose root is an entry instead of a feed. The markup declares the Atom
// namespace itself, since AtomTest::feed() would put a feed around it.
void tst_AtomModel::entryDocument()
{
    const QDomDocument document = AtomTest::dom(QStringLiteral(
        "<entry xmlns='http://www.w3.org/2005/Atom'><title>Lone</title><author><name>Bo</name></author></entry>"));
    const EntryDocument lone(document.documentElement());
    QVERIFY(lone.isValid());
    // The entry is the root element itself and not a child of it.
    QVERIFY(lone.entry() == ElementWrapper(document.documentElement()));
    QCOMPARE(lone.debugInfo(),
             QStringLiteral("### EntryDocument: ##################\n"
                            "### Entry: ###################\n"
                            "title: #Lone#\n"
                            "### Authors: ###################\n"
                            "### Person: ###################\nname: #Bo#\nemail: ##\nuri: ##\n### Person end ################\n"
                            "### Contributors: ###################\n"
                            "### Entry end ################\n"
                            "### EntryDocument end ###############\n"));

    // The root is wrapped whatever it holds.
    const QDomDocument odd = AtomTest::dom(QStringLiteral("<whatever/>"));
    // isValid() tells whether there is an element to wrap. It does not check the element's name or
    // namespace, so callers have to make sure of those beforehand.
    QVERIFY(EntryDocument(odd.documentElement()).isValid());

    // Documents built from nothing are invalid, but they can still be dumped and then print just
    // their frame.
    QVERIFY(!EntryDocument().isValid());
    QVERIFY(!FeedDocument().isValid());
    QCOMPARE(EntryDocument().debugInfo(),
             QStringLiteral("### EntryDocument: ##################\n### EntryDocument end ###############\n"));
}

// Checks that each object reaches the visitor method for its own class and arrives there as the
// same object, compared by address.
void tst_AtomModel::visitors()
{
    const QDomDocument document = AtomTest::dom(AtomTest::feed(QStringLiteral("<entry/>")));
    // These are plain local variables and not const, because the visitor methods take pointers to
    // non-const objects. They have to outlive the visitor's stored pointers.
    FeedDocument feed(document.documentElement());
    EntryDocument entryDocument(AtomTest::firstChild(document));
    Entry entry = feed.entries().first();
    SpecificItem *item = &entry; // not the first base: dispatch must adjust the pointer

    RecordingVisitor visitor;
    // The cast to the base class selects the overload for documents and leaves the choice between
    // feed and entry document to the dispatch at run time.
    QVERIFY(visitor.visit(static_cast<SpecificDocument *>(&feed)));
    QCOMPARE(visitor.feed, &feed);
    QVERIFY(visitor.visit(static_cast<SpecificDocument *>(&entryDocument)));
    QCOMPARE(visitor.entryDocument, &entryDocument);
    QVERIFY(visitor.visit(item));
    QCOMPARE(visitor.entry, &entry);

    // A visitor that overrides nothing returns false, which tells the caller that the document was
    // not handled.
    DocumentVisitor plain;
    QVERIFY(!plain.visit(static_cast<SpecificDocument *>(&feed)));
}

// The generated code is included below the class because Q_OBJECT is used in a source file and not
// in a header. The test needs no graphical application.
QTEST_GUILESS_MAIN(tst_AtomModel)
#include "tst_atommodel.moc"
