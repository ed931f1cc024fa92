/*
 * Checks how the RSS 2 element classes read a single XML element: its attributes and child texts,
 * the values they fall back to when something is missing or malformed, and the text of their
 * dumps. Each fixture is an XML string that element() parses; the element is wrapped in the class
 * under test and its getters are compared with the expected values. The table-driven tests get
 * their rows from the matching _data slots, and the dump tests choose the class by a function
 * pointer stored in the row. The tests share no state, so their order does not matter.
 */
#include <Orvane/rss2/category.h>
#include <Orvane/rss2/cloud.h>
#include <Orvane/rss2/enclosure.h>
#include <Orvane/rss2/image.h>
#include <Orvane/rss2/source.h>
#include <Orvane/rss2/textinput.h>

#include "core/qtcompat_p.h"

#include <QtTest>

using namespace Orvane;

namespace {

// The element of a one-element document; the returned element keeps its document alive.
QDomElement element(const QString &xml)
{
    QDomDocument document;
    // A fixture that does not parse is a mistake in the test itself, so the program is aborted
    // with the offending XML instead of going on with a null element, which would pass for a
    // default-constructed view.
    if (!Orvane::QtCompat::setDomContent(document, xml))
        qFatal("bad fixture: %s", qPrintable(xml));
    return document.documentElement();
}

// The dump of one element class, built on the element or, for a null one, default-constructed.
using DumpOf = QString (*)(const QDomElement &);

// Every instantiation has the same signature whatever the element class, which is what lets one
// table column hold them all as DumpOf.
template <class Element>
QString dumpOf(const QDomElement &e)
{
    return e.isNull() ? Element().debugInfo() : Element(e).debugInfo();
}

} // namespace

// Lets QTest store the function pointer in a table column. The macro must stand outside any
// namespace and before addColumn() and QFETCH use the type.
Q_DECLARE_METATYPE(DumpOf)

class tst_Rss2Elements : public QObject
{
    Q_OBJECT

private slots:
    void whitespace();
    void cloudPort_data();
    void cloudPort();
    void imageSize_data();
    void imageSize();
    void enclosureLength_data();
    void enclosureLength();
    void attributesAndTexts();
    void nullViews();
    void dumps_data();
    void dumps();
};

// The two classes treat the same text differently: a category is trimmed and its inner runs of
// whitespace become one space, while a source name is returned exactly as written, line break
// included.
void tst_Rss2Elements::whitespace()
{
    const QString text = QStringLiteral("  News\n   Politics  ");
    QCOMPARE(RSS2::Category(element("<category>" + text + "</category>")).category(),
             QStringLiteral("News Politics"));
    QCOMPARE(RSS2::Source(element("<source>" + text + "</source>")).source(), text);
}

void tst_Rss2Elements::cloudPort_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("port");

    // -1 means that no usable port was given, whether the attribute is missing, empty or not a
    // number. Port 0 is a number and is passed through, so it must not be used as a mark for
    // "missing".
    QTest::newRow("missing") << "<cloud domain='d'/>" << -1;
    QTest::newRow("80") << "<cloud port='80'/>" << 80;
    QTest::newRow("letters") << "<cloud port='http'/>" << -1;
    QTest::newRow("empty") << "<cloud port=''/>" << -1;
    QTest::newRow("zero") << "<cloud port='0'/>" << 0;
}

void tst_Rss2Elements::cloudPort()
{
    QFETCH(QString, xml);
    QFETCH(int, port);

    const RSS2::Cloud cloud(element(xml));
    QCOMPARE(cloud.port(), port);
    // Both sides are booleans: the dump has a port line exactly when the port is not -1. The row
    // with port 0 therefore expects one.
    QCOMPARE(cloud.debugInfo().contains(QStringLiteral("port: #")), port != -1);
}

void tst_Rss2Elements::imageSize_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<uint>("width");
    QTest::addColumn<uint>("height");

    // The values must have exactly the column's type, hence the u suffix; a plain int would not
    // match a uint column.
    QTest::newRow("defaults") << "" << 88u << 31u;
    // Spaces around a number do no harm: " 400 " reads as 400.
    QTest::newRow("given") << "<width>144</width><height> 400 </height>" << 144u << 400u;
    // The getters return unsigned values, so a negative size cannot be represented and counts as
    // not given: -1 becomes 88 and -31 becomes 31.
    QTest::newRow("negative") << "<width>-1</width><height>-31</height>" << 88u << 31u;
    QTest::newRow("not numbers") << "<width>wide</width><height/>" << 88u << 31u;
    // Zero is a valid number and is kept, not replaced by the default.
    QTest::newRow("zero") << "<width>0</width><height>0</height>" << 0u << 0u;
}

void tst_Rss2Elements::imageSize()
{
    QFETCH(QString, children);
    QFETCH(uint, width);
    QFETCH(uint, height);

    const RSS2::Image image(element("<image>" + children + "</image>"));
    QCOMPARE(image.width(), width);
    QCOMPARE(image.height(), height);
    const QString dump = image.debugInfo();
    // The sizes are dumped even when they are defaults, so an image without a width still has the
    // line "width: #88#".
    QVERIFY(dump.contains(QStringLiteral("width: #%1#\n").arg(width)));
    QVERIFY(dump.contains(QStringLiteral("height: #%1#\n").arg(height)));
}

void tst_Rss2Elements::enclosureLength_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<QString>("dumpLine");

    // A null dumpLine means that the dump must not contain a length line at all. The lengths are
    // wrapped in qint64() so that they match the column's type.
    QTest::newRow("2048") << "<enclosure length='2048'/>" << qint64(2048) << "length: #2048#\n";
    QTest::newRow("missing") << "<enclosure/>" << qint64(0) << "length: #0#\n";
    QTest::newRow("not a number") << "<enclosure length='big'/>" << qint64(0) << "length: #0#\n";
    // Unlike other unusable values, -1 is returned as it stands, but it is left out of the dump.
    QTest::newRow("minus one") << "<enclosure length='-1'/>" << qint64(-1) << QString();
    // 4500000000 is above 4294967295, the largest unsigned 32-bit value, so the length must be
    // held in 64 bits all the way through to the dump.
    QTest::newRow("over 4 GiB") << "<enclosure length='4500000000'/>" << qint64(4500000000) << "length: #4500000000#\n";
    // The number is 2^64 + 1 and would turn into 1 if it wrapped around. Being out of range, it
    // has to read as 0, like text that is no number.
    QTest::newRow("over 64 bits") << "<enclosure length='18446744073709551617'/>" << qint64(0) << "length: #0#\n";
}

void tst_Rss2Elements::enclosureLength()
{
    QFETCH(QString, xml);
    QFETCH(qint64, length);
    QFETCH(QString, dumpLine);

    const RSS2::Enclosure enclosure(element(xml));
    QCOMPARE(enclosure.length(), length);
    const QString dump = enclosure.debugInfo();
    // isNull() rather than isEmpty(): the null string is the table's mark for "no such line".
    if (dumpLine.isNull())
        QVERIFY(!dump.contains(QStringLiteral("length: #")));
    else
        QVERIFY(dump.contains(dumpLine));
}

void tst_Rss2Elements::attributesAndTexts()
{
    const RSS2::Enclosure enclosure(element("<enclosure url='' type='audio/mpeg'/>"));
    // An attribute that is present but empty gives an empty string that is not null, which lets
    // callers tell it from a missing one.
    QVERIFY(!enclosure.url().isNull());
    QVERIFY(enclosure.url().isEmpty());
    QCOMPARE(enclosure.type(), QStringLiteral("audio/mpeg"));

    // Each attribute has a value of its own, so a getter that read the wrong attribute would be
    // noticed.
    const RSS2::Cloud cloud(element("<cloud domain='rpc.example.org' port='80' path='/RPC2'"
                                    " registerProcedure='notify' protocol='xml-rpc'/>"));
    QCOMPARE(cloud.domain(), QStringLiteral("rpc.example.org"));
    QCOMPARE(cloud.path(), QStringLiteral("/RPC2"));
    QCOMPARE(cloud.registerProcedure(), QStringLiteral("notify"));
    QCOMPARE(cloud.protocol(), QStringLiteral("xml-rpc"));

    // Child texts are trimmed and looked up in no namespace only.
    const RSS2::TextInput input(element("<textInput xmlns:x='urn:x'><x:title>no</x:title><title> Search </title>"
                                        "<name>q</name><description>Find</description><link>https://e.org/s</link>"
                                        "</textInput>"));
    // The x:title comes first in the element, so a lookup that ignored namespaces would return
    // "no" here.
    QCOMPARE(input.title(), QStringLiteral("Search"));
    QCOMPARE(input.name(), QStringLiteral("q"));
    QCOMPARE(input.description(), QStringLiteral("Find"));
    QCOMPARE(input.link(), QStringLiteral("https://e.org/s"));

    const RSS2::Image image(element("<image><url>u</url><title>t</title><link>l</link>"
                                    "<description>a &amp; b</description></image>"));
    QCOMPARE(image.url(), QStringLiteral("u"));
    QCOMPARE(image.title(), QStringLiteral("t"));
    QCOMPARE(image.link(), QStringLiteral("l"));
    // This is the plain text after XML parsing, so the entity has become a bare "&" and is not
    // escaped again at this level.
    QCOMPARE(image.description(), QStringLiteral("a & b"));

    QCOMPARE(RSS2::Category(element("<category domain=''>c</category>")).domain(), QString(""));
    // Without the attribute the domain is null, not merely empty.
    QVERIFY(RSS2::Category(element("<category>c</category>")).domain().isNull());
}

// A default-constructed view wraps no element, yet every getter must still answer: null strings
// for texts, and for numbers the same defaults as an element that lacks the attribute or child.
void tst_Rss2Elements::nullViews()
{
    const RSS2::Category category;
    const RSS2::Cloud cloud;
    const RSS2::Image image;
    const RSS2::TextInput input;
    const RSS2::Enclosure enclosure;
    const RSS2::Source source;
    // The list type is spelled out because the pointers have six different types, from which no
    // common base would be deduced.
    for (const ElementWrapper *view : std::initializer_list<const ElementWrapper *>{
             &category, &cloud, &image, &input, &enclosure, &source})
        QVERIFY(view->isNull());

    for (const QString &value : {category.category(), category.domain(), cloud.domain(), cloud.path(),
                                 cloud.registerProcedure(), cloud.protocol(), image.url(), image.title(),
                                 image.link(), image.description(), input.title(), input.name(),
                                 input.description(), input.link(), enclosure.url(), enclosure.type(),
                                 source.source(), source.url()})
        QVERIFY(value.isNull());
    // -1, 0 and 88 by 31 are the values that the "missing" and "defaults" rows above expect of an
    // element that is present but bare.
    QCOMPARE(cloud.port(), -1);
    QCOMPARE(enclosure.length(), qint64(0));
    QCOMPARE(image.width(), 88u);
    QCOMPARE(image.height(), 31u);
}

void tst_Rss2Elements::dumps_data()
{
    // Each row names the class through a dumpOf instantiation; the DumpOf() around it gives the
    // template a definite type that matches the column.
    QTest::addColumn<DumpOf>("dumpOf");
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("dump");

    // A null QString as XML asks for a default-constructed object. Null texts get no line, so most
    // of these dumps are just the frame; the image sizes and the enclosure length are numbers with
    // defaults and are printed all the same, while the cloud's port of -1 is not.
    QTest::newRow("null category") << DumpOf(dumpOf<RSS2::Category>) << QString()
        << "### Category: ###################\n### Category end ################\n";
    QTest::newRow("null cloud") << DumpOf(dumpOf<RSS2::Cloud>) << QString()
        << "### Cloud: ###################\n### Cloud end ################\n";
    QTest::newRow("null image") << DumpOf(dumpOf<RSS2::Image>) << QString()
        << "### Image: ###################\nwidth: #88#\nheight: #31#\n### Image end ################\n";
    QTest::newRow("null textInput") << DumpOf(dumpOf<RSS2::TextInput>) << QString()
        << "### TextInput: ###################\n### TextInput end ################\n";
    QTest::newRow("null enclosure") << DumpOf(dumpOf<RSS2::Enclosure>) << QString()
        << "### Enclosure: ###################\nlength: #0#\n### Enclosure end ################\n";
    QTest::newRow("null source") << DumpOf(dumpOf<RSS2::Source>) << QString()
        << "### Source: ###################\n### Source end ################\n";

    // From here on the input is deliberately shuffled: attributes or children stand in another
    // order than the dump lists them, because the dump has a fixed order of its own.
    QTest::newRow("category") << DumpOf(dumpOf<RSS2::Category>) << "<category domain='dmoz'> a  b </category>"
        << "### Category: ###################\ncategory: #a b#\ndomain: #dmoz#\n"
           "### Category end ################\n";
    QTest::newRow("cloud") << DumpOf(dumpOf<RSS2::Cloud>)
        << "<cloud protocol='soap' registerProcedure='r' path='/p' port='8080' domain='d'/>"
        << "### Cloud: ###################\ndomain: #d#\nport: #8080#\npath: #/p#\n"
           "registerProcedure: #r#\nprotocol: #soap#\n### Cloud end ################\n";
    QTest::newRow("image") << DumpOf(dumpOf<RSS2::Image>)
        << "<image><height>32</height><width>100</width><url>u</url><description>d</description>"
           "<link>l</link><title>t</title></image>"
        << "### Image: ###################\ntitle: #t#\nlink: #l#\ndescription: #d#\nurl: #u#\n"
           "width: #100#\nheight: #32#\n### Image end ################\n";
    QTest::newRow("textInput") << DumpOf(dumpOf<RSS2::TextInput>)
        << "<textInput><name>n</name><link>l</link><description>d</description><title>t</title></textInput>"
        << "### TextInput: ###################\ntitle: #t#\nlink: #l#\ndescription: #d#\nname: #n#\n"
           "### TextInput end ################\n";
    // The empty url is present and so keeps its line, "url: ##"; a missing one would have none.
    QTest::newRow("enclosure") << DumpOf(dumpOf<RSS2::Enclosure>) << "<enclosure type='audio/ogg' length='12' url=''/>"
        << "### Enclosure: ###################\nurl: ##\ntype: #audio/ogg#\nlength: #12#\n"
           "### Enclosure end ################\n";
    // The blanks around the name survive in the dump, since a source's text is not trimmed.
    QTest::newRow("source") << DumpOf(dumpOf<RSS2::Source>) << "<source url='https://e.org/rss'> Elsewhere </source>"
        << "### Source: ###################\nsource: # Elsewhere #\nurl: #https://e.org/rss#\n"
           "### Source end ################\n";
}

void tst_Rss2Elements::dumps()
{
    QFETCH(DumpOf, dumpOf);
    QFETCH(QString, xml);
    QFETCH(QString, dump);
    // Null XML becomes a null element without any parsing, and dumpOf then builds the object with
    // its default constructor. The test is for null, not empty: an empty string would be passed on
    // to element() as a fixture.
    QCOMPARE(dumpOf(xml.isNull() ? QDomElement() : element(xml)), dump);
}

QTEST_GUILESS_MAIN(tst_Rss2Elements)
#include "tst_rss2elements.moc"
