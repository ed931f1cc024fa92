/*
 * Reads OPML lists from bytes, builds others in memory, and checks what the reader accepts,
 * repairs and refuses and what the writer puts out. readList() is the one way in, strict unless
 * asked to be lenient, and shape() flattens the outline tree to text so that a whole tree compares
 * as one string. The writing tests send toXml() back through the reader and judge the output by
 * what it reads back as. The last test covers a very long list and nesting on both sides of the
 * reader's limit.
 */
#include <Orvane/documentsource.h>
#include <Orvane/opml.h>

#include <QtTest>

using namespace Orvane;

namespace {

Opml::Document readList(const QByteArray &bytes, bool lenient = false)
{
    DocumentSource source(bytes, QStringLiteral("subscriptions.opml"));
    source.setLenient(lenient);
    return Opml::Document::read(source);
}

// One line per outline, indented by depth: "name|xmlUrl|htmlUrl|type|categories".
QString shape(const QList<Opml::Outline> &outlines, int depth = 0)
{
    QString out;
    for (const Opml::Outline &outline : outlines) {
        // The five fields are joined even when empty, so a folder without URLs shows as "Tech||||"
        // and a plain feed ends in "|||".
        out += QString(depth * 2, QLatin1Char(' '))
            + QStringList{outline.displayName(), outline.xmlUrl(), outline.htmlUrl(), outline.type(),
                          outline.categories().join(QLatin1Char(','))}
                  .join(QLatin1Char('|'))
            + QLatin1Char('\n');
        // Children follow directly after their parent, two spaces deeper, so the text shows both
        // order and nesting.
        out += shape(outline.children(), depth + 1);
    }
    return out;
}

// Wraps one feed in the given number of folders: nested(2) is f, f, leaf. With opml, body and the
// leaf itself, the elements nest three deeper than the argument.
QByteArray nested(int depth)
{
    QByteArray body;
    for (int i = 0; i < depth; ++i)
        body += "<outline text=\"f\">";
    body += "<outline text=\"leaf\" xmlUrl=\"http://e.org/leaf.xml\"/>";
    for (int i = 0; i < depth; ++i)
        body += "</outline>";
    return "<opml version=\"2.0\"><body>" + body + "</body></opml>";
}

} // namespace

// QtTest pairs read() and refused() with their _data slots by name and runs them once per row; the
// other slots run once.
class tst_Opml : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void read_data();
    void read();
    void refused_data();
    void refused();
    void keepsUnknownAttributesAndHead();
    void roundTrip();
    void writesOnlyWhatReadsBack();
    void largeAndDeepLists();
};

void tst_Opml::read_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("lenient");
    QTest::addColumn<QString>("expected");

    // The title "Qt blog" wins over the text "Qt" as display name. The category attribute is split
    // at the comma and trimmed, so "/dev, /qt" comes back as "/dev,/qt" once shape() joins it.
    QTest::newRow("OPML 2.0 with folders")
        << QByteArray("<?xml version=\"1.0\"?><opml version=\"2.0\"><head><title>Mine</title></head><body>"
                      "<outline text=\"Tech\"><outline type=\"rss\" text=\"Qt\" title=\"Qt blog\" "
                      "xmlUrl=\"https://qt.io/feed\" htmlUrl=\"https://qt.io\" category=\"/dev, /qt\"/></outline>"
                      "<outline text=\"Solo\" xmlUrl=\"http://e.org/solo.xml\"/></body></opml>")
        << false << QStringLiteral("Tech||||\n  Qt blog|https://qt.io/feed|https://qt.io|rss|/dev,/qt\nSolo|http://e.org/solo.xml|||\n");
    // TEXT, xmlurl and HTMLURL are found although XML names are case-sensitive, so the reader must
    // match them without regard to case.
    QTest::newRow("OPML 1.0, attribute names in other case")
        << QByteArray("<opml version=\"1.0\"><body><outline TEXT=\"A\" xmlurl=\"http://e.org/a\" HTMLURL=\"http://e.org\"/></body></opml>")
        << false << QStringLiteral("A|http://e.org/a|http://e.org||\n");
    QTest::newRow("no version")
        << QByteArray("<opml><body><outline text=\"A\" xmlUrl=\"http://e.org/a\"/></body></opml>")
        << false << QStringLiteral("A|http://e.org/a|||\n");
    // The bare & in the URL and &nbsp;, which XML does not define, each make this malformed.
    // Lenient reading must keep the ampersand and turn the entity into U+00A0.
    QTest::newRow("lenient: bare ampersand and HTML entity")
        << QByteArray("<opml version=\"2.0\"><body><outline text=\"Tom &amp; Jerry&nbsp;Show\" "
                      "xmlUrl=\"http://e.org/a?x=1&y=2\"/></body></opml>")
        << true << QStringLiteral("Tom & Jerry\u00a0Show|http://e.org/a?x=1&y=2|||\n");
    // URLs come back exactly as written, whatever their scheme. The last outline has no URL and
    // still stays in the list.
    QTest::newRow("URLs of any scheme are data")
        << QByteArray("<opml version=\"2.0\"><body><outline text=\"J\" xmlUrl=\"javascript:alert(1)\"/>"
                      "<outline text=\"F\" xmlUrl=\"file:///etc/passwd\"/><outline text=\"none\"/></body></opml>")
        << false << QStringLiteral("J|javascript:alert(1)|||\nF|file:///etc/passwd|||\nnone||||\n");
}

void tst_Opml::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, lenient);
    QFETCH(QString, expected);

    const Opml::Document list = readList(bytes, lenient);
    QVERIFY2(list.isValid(), qPrintable(list.errorString()));
    QCOMPARE(shape(list.outlines()), expected);
    // Repairs are expected exactly when the row is lenient, so a lenient row has to contain
    // something to repair.
    QCOMPARE(list.repairs().isEmpty(), !lenient);
}

void tst_Opml::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("wellFormed");

    QTest::newRow("not OPML") << QByteArray("<rss version=\"2.0\"><channel/></rss>")
                              << QStringLiteral("not an OPML list: its root element is not opml") << true;
    // The expected error is a prefix that stops before the column number, so the test does not
    // depend on where the XML parser notices the fault.
    QTest::newRow("not well-formed, strict")
        << QByteArray("<opml version=\"2.0\"><body><outline text=\"a & b\"/></body></opml>")
        << QStringLiteral("not an OPML list: line 1, column") << false;
}

void tst_Opml::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(bool, wellFormed);

    // Has to be set before the read that warns. QtTest fails the test if the announced message
    // does not come, so this also checks that a warning is given.
    if (!wellFormed)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*")));
    const Opml::Document list = readList(bytes);
    QVERIFY(!list.isValid());
    QVERIFY2(list.errorString().startsWith(error), qPrintable(list.errorString()));
    QVERIFY(list.outlines().isEmpty());
}

void tst_Opml::keepsUnknownAttributesAndHead()
{
    const Opml::Document list = readList(
        "<opml version=\"2.0\"><head><title>T</title><dateCreated>Sat, 07 Sep 2002 10:00:01 GMT</dateCreated>"
        "<ownerName>Ann</ownerName><ownerEmail>ann@e.org</ownerEmail></head><body>"
        "<outline text=\"A\" xmlUrl=\"http://e.org/a\" isComment=\"false\" created=\"yesterday\"/></body></opml>");
    QCOMPARE(list.version(), QStringLiteral("2.0"));
    QCOMPARE(list.title(), QStringLiteral("T"));
    QCOMPARE(list.dateCreated(), QDateTime(QDate(2002, 9, 7), QTime(10, 0, 1), Qt::UTC));
    QCOMPARE(list.ownerName(), QStringLiteral("Ann"));
    QCOMPARE(list.ownerEmail(), QStringLiteral("ann@e.org"));
    // The pairs are expected by name, created before isComment, although the document has them the
    // other way round. Known attributes such as text and xmlUrl do not appear among them.
    const QList<QPair<QString, QString>> expected{{QStringLiteral("created"), QStringLiteral("yesterday")},
                                                  {QStringLiteral("isComment"), QStringLiteral("false")}};
    QCOMPARE(list.outlines().first().otherAttributes(), expected);
}

void tst_Opml::roundTrip()
{
    Opml::Document built;
    // The texts here and below contain <, >, quotes and &, which survive only if the writer
    // escapes them.
    built.setTitle(QStringLiteral("Feeds <of> \"mine\" & more"));
    built.setDateModified(QDateTime(QDate(2026, 12, 31), QTime(8, 30), Qt::UTC));
    built.setOwnerName(QStringLiteral("Zoë"));
    Opml::Outline folder;
    folder.setText(QStringLiteral("News"));
    Opml::Outline feed;
    feed.setText(QStringLiteral("A & B"));
    feed.setTitle(QStringLiteral("A & B <daily>"));
    feed.setType(QStringLiteral("rss"));
    feed.setXmlUrl(QStringLiteral("http://e.org/feed?a=1&b=2"));
    feed.setHtmlUrl(QStringLiteral("http://e.org/"));
    // An XML parser turns a literal line break in an attribute into a space, so the writer must
    // write it as a character reference for the two lines to come back.
    feed.setDescription(QStringLiteral("line one\nline two"));
    feed.setCategories({QStringLiteral("/news"), QStringLiteral("/daily")});
    feed.setOtherAttributes({{QStringLiteral("language"), QStringLiteral("en")}});
    folder.appendChild(feed);
    built.appendOutline(folder);

    const Opml::Document read = readList(built.toXml());
    QVERIFY2(read.isValid(), qPrintable(read.errorString()));
    // No version was set on the built list; the writer supplies 2.0.
    QCOMPARE(read.version(), QStringLiteral("2.0"));
    QCOMPARE(read.title(), built.title());
    QCOMPARE(read.dateModified(), built.dateModified());
    QCOMPARE(read.ownerName(), built.ownerName());
    QCOMPARE(read.outlines(), built.outlines());
    // Two outlines were written, but feeds() counts the one with a feed URL, found inside its
    // folder.
    QCOMPARE(read.feeds().size(), 1);

    // Writing what was read gives the same bytes again.
    QCOMPARE(read.toXml(), built.toXml());
}

void tst_Opml::writesOnlyWhatReadsBack()
{
    Opml::Document built;
    Opml::Outline feed;
    // XML 1.0 allows neither U+0007 nor U+FFFF, even as character references. The writer leaves
    // them out, and the spaces around U+FFFF remain, hence the double space in the expected title.
    feed.setTitle(QStringLiteral("bell\x07 and ") + QChar(0xFFFF) + QStringLiteral(" end"));
    feed.setXmlUrl(QStringLiteral("http://e.org/a"));
    // The prefix ex would be undeclared and a name cannot start with a digit; either attribute
    // would make the output unreadable, so both are dropped and the third stays.
    feed.setOtherAttributes({{QStringLiteral("ex:thing"), QStringLiteral("dropped: no namespace kept")},
                             {QStringLiteral("1bad"), QStringLiteral("dropped: no XML name")},
                             {QStringLiteral("kept"), QStringLiteral("x")}});
    built.appendOutline(feed);

    const Opml::Document read = readList(built.toXml());
    QVERIFY2(read.isValid(), qPrintable(read.errorString()));
    const Opml::Outline outline = read.outlines().first();
    QCOMPARE(outline.title(), QStringLiteral("bell and  end"));
    // The required text attribute is written from the title when the outline has none.
    QCOMPARE(outline.text(), outline.title());
    const QList<QPair<QString, QString>> kept{{QStringLiteral("kept"), QStringLiteral("x")}};
    QCOMPARE(outline.otherAttributes(), kept);
}

void tst_Opml::largeAndDeepLists()
{
    QByteArray many = "<opml version=\"2.0\"><body>";
    for (int i = 0; i < 100000; ++i)
        many += "<outline text=\"f" + QByteArray::number(i) + "\" xmlUrl=\"http://e.org/" + QByteArray::number(i) + "\"/>";
    many += "</body></opml>";
    const Opml::Document large = readList(many);
    QCOMPARE(large.feeds().size(), 100000);
    // The last URL shows that document order is kept as well as the count.
    QCOMPARE(large.feeds().last().xmlUrl(), QStringLiteral("http://e.org/99999"));

    const Opml::Document deep = readList(nested(1000));
    QVERIFY2(deep.isValid(), qPrintable(deep.errorString()));
    QCOMPARE(deep.feeds().size(), 1);
    // Writes the deep tree and reads it again, so the writer has to manage the same depth as the
    // reader.
    QCOMPARE(readList(deep.toXml()).feeds().size(), 1);

    // Deeper than the reader allows: refused like any document past its limits.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*")));
    // Together with the list above this places the limit between 1000 and 3000 folders; a change
    // to the limit within that range does not affect the test.
    const Opml::Document tooDeep = readList(nested(3000));
    QVERIFY(!tooDeep.isValid());
    QVERIFY2(tooDeep.errorString().contains(QLatin1String("deeper")), qPrintable(tooDeep.errorString()));
}

QTEST_GUILESS_MAIN(tst_Opml)
#include "tst_opml.moc"
