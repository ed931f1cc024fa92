/*
 * Checks that the XML reader refuses a document once its nesting, attributes, namespace
 * declarations, entities or text exceed a limit, and that it names the kind of limit and the line.
 * Small builders generate the markup, and the tests feed it in at three levels: straight to
 * readXmlDocument with tiny limits set by the test, through DocumentSource, and through the whole
 * parse with the built-in limits. Slots ending in _data supply the rows for the slot of the same
 * name. A last group compares the built-in limits with the table in docs/hostile-input.md, in both
 * directions.
 */
#include <Orvane/documentsource.h>
#include <Orvane/feed.h>
#include <Orvane/parsercollection.h>

#include "core/xmlreader_p.h"
#include "unicodebytes.h"
#include "warningcounter.h"

#include <QtTest>

using namespace Orvane;

namespace {

// Numbers the prefixes from first, so that nested elements can be given declarations that don't
// repeat a prefix: declarations(2, 3) declares p3 and p4. There is no line feed in the result,
// which keeps the expected line numbers simple.
QByteArray declarations(int count, int first = 0)
{
    QByteArray text;
    for (int i = first; i < first + count; ++i)
        text += " xmlns:p" + QByteArray::number(i) + "='urn:x:" + QByteArray::number(i) + "'";
    return text;
}

// The names a0, a1 and so on differ because XML forbids repeating an attribute on one element; a
// repeat would make the document malformed for a reason other than the limit.
QByteArray attributes(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += " a" + QByteArray::number(i) + "='v'";
    return text;
}

// The document type has to stand before the root element, so callers put this in front of it. With
// count 2 it declares e0 and e1, all on one line.
QByteArray entities(int count)
{
    QByteArray text = "<!DOCTYPE rss [";
    for (int i = 0; i < count; ++i)
        text += "<!ENTITY e" + QByteArray::number(i) + " 'v'>";
    return text + "]>";
}

// One name serves all levels, so the closing tags match in whatever order they are appended:
// nested(2) gives <e><e></e></e>.
QByteArray nested(int depth, const QByteArray &name = "e")
{
    QByteArray open, close;
    for (int i = 0; i < depth; ++i) {
        open += '<' + name + '>';
        close += "</" + name + '>';
    }
    return open + close;
}

// The line at which the reader refuses the document as nested deeper than the limit; 0 when it
// does not (it may still find it malformed).
int lineRefusedAsTooDeep(const QByteArray &xml, int depth)
{
    // Only the depth is set here; the other limits keep their defaults, and a refusal for one of
    // those also yields 0.
    MarkupLimits limits;
    limits.maxDepth = depth;
    XmlReadError error;
    readXmlDocument(xml, &error, limits);
    return error.limit == XmlReadError::Depth ? error.line : 0;
}

QByteArray rss(int rootDeclarations, const QByteArray &itemBody = QByteArray())
{
    return "<rss version='2.0'" + declarations(rootDeclarations) + "><channel><title>t</title>"
           "<link>http://example.org/</link><description>d</description><item><title>i</title>"
        + itemBody + "</item></channel></rss>";
}

// "1,024": the way docs/hostile-input.md writes counts.
QString grouped(qint64 number)
{
    // Commas go in from the right, so the positions still to come are not shifted. For 200000 the
    // loop inserts at 3 and stops at 0, giving "200,000" without a leading comma.
    QString digits = QString::number(number);
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits;
}

// "256 MiB", or the count of bytes when it is no whole number of MiB.
QString bytes(qint64 count)
{
    // 268435456 is 256 times this and gives "256 MiB"; 1000 leaves a remainder and gives "1,000
    // bytes".
    const qint64 mebibyte = qint64(1) << 20;
    return count % mebibyte == 0 ? QStringLiteral("%1 MiB").arg(count / mebibyte) : grouped(count) + QStringLiteral(" bytes");
}

// How docs/hostile-input.md must state each limit: the start of the Value cell of its row. The
// text rows state the default of the build-time bound.
QVector<QPair<QString, QString>> documentedLimits()
{
    // The first of each pair must equal the Limit cell exactly, since it is the key for the lookup
    // and for the comparison of row names. The second need only begin the Value cell.
    return {
        {QStringLiteral("element depth"), grouped(maxElementDepth) + QStringLiteral(" levels")},
        {QStringLiteral("attributes on one element"), grouped(maxAttributesPerElement)},
        {QStringLiteral("namespace declarations in scope"), grouped(maxNamespaceDeclarations)},
        {QStringLiteral("entity declarations"), grouped(maxEntityDeclarations)},
        {QStringLiteral("entity expansion"), QStringLiteral("all text at most %1 times the document's bytes plus %2")
                                                 .arg(entityExpansionFactor).arg(bytes(entityExpansionAllowance))},
        {QStringLiteral("one text"), bytes(ORVANE_DEFAULT_MAX_TEXT_LENGTH)},
        {QStringLiteral("all text of a document"), bytes(ORVANE_DEFAULT_MAX_TEXT_LENGTH)},
    };
}

// The rows of the limits table in docs/hostile-input.md: the Limit cell and the Value cell.
QMap<QString, QString> limitsTable()
{
    QFile file(QFINDTESTDATA("../../docs/hostile-input.md"));
    // An unreadable file gives an empty map, which both documentation tests report as a failure.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QMap<QString, QString> rows;
    // Set by the header row, so that other tables and prose before it are passed over. The first
    // later line without a leading bar ends the table and the search.
    bool inside = false;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("| Limit | Value |")) {
            inside = true;
            continue;
        }
        if (!inside || line.startsWith("|---"))
            continue;
        if (!line.startsWith('|'))
            break;
        // The leading bar makes cell 0 empty, so the Limit is cell 1 and the Value cell 2. A bar
        // inside a cell would split it and shift what follows.
        const QList<QByteArray> cells = line.split('|');
        if (cells.size() > 2)
            rows.insert(QString::fromUtf8(cells.at(1).trimmed()), QString::fromUtf8(cells.at(2).trimmed()));
    }
    return rows;
}

} // namespace

// Qt's DOM spends time on every element that grows with the square of the namespace
// declarations in scope and of the element's attributes, and references in attribute values
// cost in proportion to the entity declarations, so the reader refuses documents with too many
// of any, and documents nested too deep, as it reads them.
class tst_MarkupLimits : public QObject
{
    Q_OBJECT

private slots:
    void depth_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("line");
        // A line of 0 stands for no refusal over depth; the limit itself is still allowed.
        QTest::newRow("at the limit") << nested(3) << 3 << 0;
        QTest::newRow("one over") << nested(4) << 3 << 1;
        QTest::newRow("siblings do not add up") << QByteArray("<a><b/><b></b><b><c/></b></a>") << 3 << 0;
        QTest::newRow("empty elements do not add up") << QByteArray("<a><b/><b /><b x='1'/></a>") << 2 << 0;
        // An element without content still occupies a level: b is the second level where only one
        // is allowed.
        QTest::newRow("empty element over") << QByteArray("<a><b/></a>") << 1 << 1;
        QTest::newRow("line of the crossing") << QByteArray("<a>\n<b>\n\n<c>") << 2 << 4;
        QTest::newRow("line feeds in skipped markup count")
            << QByteArray("<a><!--\n\n--><b t='\n'>\n<![CDATA[\n]]><c>") << 2 << 6;
        QTest::newRow("near terminators in comments")
            << QByteArray("<a><!-- - -> --><![CDATA[ ] ]] ]>]]><b>\n<c>") << 2 << 2;
        // Malformed, but not too deep: the tags after the opening are character data, so the depth
        // stays at 1.
        QTest::newRow("unterminated cdata") << QByteArray("<a><![CDATA[<b><c>") << 1 << 0;
        QTest::newRow("markup in comments") << QByteArray("<a><!-- <b><c><d> --></a>") << 1 << 0;
        QTest::newRow("markup in cdata") << QByteArray("<a><![CDATA[<b><c><d>]]></a>") << 1 << 0;
        // A > inside a quoted value does not end the tag, with either kind of quote.
        QTest::newRow("markup in attribute") << QByteArray("<a t='&lt;b>' u=\"x>y\"><c/></a>") << 2 << 0;
        QTest::newRow("processing instruction") << QByteArray("<?xml version='1.0'?><?pi <b><c>?><a/>") << 1 << 0;
        QTest::newRow("doctype with subset")
            << QByteArray("<!DOCTYPE a [<!ENTITY x '<b>'> <!-- ] > --> <!ELEMENT a ANY>]><a><b/></a>") << 2 << 0;
        // Markup from an entity nests as if written in place.
        QTest::newRow("markup in an entity")
            << QByteArray("<!DOCTYPE a [<!ENTITY x '<b><c><d/></c></b>'>]><a>\n&x;</a>") << 3 << 2;
        // The third level is refused as it is read, before the reader gets to the unfinished tag
        // that makes the document malformed.
        QTest::newRow("unclosed deep") << QByteArray("<a><b><c><d") << 2 << 1;
        QTest::newRow("stray closing tags") << QByteArray("</x></y><a><b></b></a>") << 2 << 0;
        QTest::newRow("empty") << QByteArray() << 1 << 0;
    }

    void depth()
    {
        QFETCH(QByteArray, xml);
        QFETCH(int, limit);
        QFETCH(int, line);
        QCOMPARE(lineRefusedAsTooDeep(xml, limit), line);
    }

    void depthInWideEncodings_data()
    {
        QTest::addColumn<int>("unitSize");
        QTest::addColumn<bool>("bigEndian");
        QTest::newRow("utf-16le") << 2 << false;
        QTest::newRow("utf-16be") << 2 << true;
        QTest::newRow("utf-32le") << 4 << false;
        QTest::newRow("utf-32be") << 4 << true;
    }

    void depthInWideEncodings()
    {
        QFETCH(int, unitSize);
        QFETCH(bool, bigEndian);
        // Each with a byte order mark, then the same without one.
        for (const bool bom : {true, false}) {
            // Captures by reference, so each pass encodes with its own value of bom.
            const auto encode = [&](const QString &text) {
                return OrvaneTest::encodedUnicode(text, unitSize, bigEndian, bom);
            };
            QCOMPARE(lineRefusedAsTooDeep(encode(QString::fromLatin1(nested(5))), 5), 0);
            QCOMPARE(lineRefusedAsTooDeep(encode(QString::fromLatin1(nested(6))), 5), 1);
            QCOMPARE(lineRefusedAsTooDeep(encode(QStringLiteral("<a>\n<b>\n\n<c>")), 2), 4);
        }
    }

    void sourceRejectsTooDeep_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("at limit") << maxElementDepth << true;
        QTest::newRow("just over") << maxElementDepth + 1 << false;
        // Deep enough to overflow the stack inside a recursive DOM builder.
        QTest::newRow("far over") << 200000 << false;
    }

    void sourceRejectsTooDeep()
    {
        QFETCH(int, depth);
        QFETCH(bool, accepted);
        const DocumentSource source(nested(depth), QString());
        const WarningCounter warnings;
        // Asked for twice on purpose: the second call must give the same answer, and the count
        // below allows a single warning for both.
        QCOMPARE(!source.asDomDocument().isNull(), accepted);
        QCOMPARE(!source.asDomDocument().isNull(), accepted);
        // A mismatch returns from the test here, so first() below is not reached with an empty
        // list.
        QCOMPARE(warnings.count(), accepted ? 0 : 1);
        if (!accepted)
            QVERIFY(warnings.messages().first().contains(QLatin1String("on line 1")));
    }

    void scan_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("line");
        // The kind column is declared as int, and QTest requires each streamed value to have the
        // column's type, so the enumerators are converted first.
        const int none = XmlReadError::None;
        const int namespaces = XmlReadError::NamespaceDeclarations;
        QTest::newRow("at the limit") << "<a" + declarations(4) + "><b/></a>" << none << 0;
        QTest::newRow("over on the root") << "<a" + declarations(5) + "/>" << namespaces << 1;
        QTest::newRow("inherited and own add up") << "<a" + declarations(3) + ">\n<b" + declarations(2, 3) + "/></a>"
                                                  << namespaces << 2;
        // Six declarations in all, but b's two go out of scope before c opens, so no more than
        // four apply at once.
        QTest::newRow("siblings do not add up")
            << "<a" + declarations(2) + "><b" + declarations(2, 2) + "></b><c" + declarations(2, 4) + "/></a>" << none << 0;
        QTest::newRow("default namespace counts") << "<a xmlns='urn:d'" + declarations(4) + "/>" << namespaces << 1;
        // Only xmlns:a is a real declaration. Adding the four in the comment would make five and
        // wrongly cross the limit.
        QTest::newRow("names and values that only resemble one")
            << QByteArray("<a xmlnsx='1' t=' xmlns:p=1' u=\"xmlns='2'\" xmlns:a='1'>xmlns:b='2' <!-- <c xmlns:c='3'"
                          " xmlns:d='4' xmlns:e='5' xmlns:f='6'> --></a>") << none << 0;
        // Three plus one within b, then three plus one within c; if b's declaration outlived it, c
        // would have five.
        QTest::newRow("scope ends with the element")
            << "<a" + declarations(3) + "><b" + declarations(1, 3) + "></b><c" + declarations(1, 4) + "/></a>" << none << 0;
        const int many = XmlReadError::Attributes;
        QTest::newRow("attributes at the limit") << "<a><b" + attributes(8) + "/></a>" << none << 0;
        QTest::newRow("attributes over") << "<a>\n<b" + attributes(9) + "></b></a>" << many << 2;
        QTest::newRow("attributes of siblings do not add up")
            << "<a" + attributes(8) + "><b" + attributes(8) + "/></a>" << none << 0;
        // Two attributes whose values hold thirteen equals signs; counting signs instead of
        // attributes would pass the limit of eight.
        QTest::newRow("equals signs in values") << QByteArray("<a t='a=b=c=d=e=f=g=h=i' u=\"=====\"/>") << none << 0;
        const int ents = XmlReadError::EntityDeclarations;
        QTest::newRow("entities at the limit") << entities(4) + "<rss/>" << none << 0;
        QTest::newRow("entities over") << "\n" + entities(5) + "<rss/>" << ents << 2;
        // Only x and z are declared. The text <!ENTITY occurs six times, so counting it blindly
        // would exceed four.
        QTest::newRow("entity declarations in comments and values")
            << QByteArray("<!DOCTYPE rss [<!-- <!ENTITY a 'b'> <!ENTITY c 'd'> --> <!ENTITY x '<!ENTITY y'>"
                          "<!ENTITY z \"<!ENTITY w\">]><rss/>") << none << 0;
        QTest::newRow("depth still checked") << QByteArray("<a><b><c><d><e>") << int(XmlReadError::Depth) << 1;
    }

    void scan()
    {
        QFETCH(QByteArray, xml);
        QFETCH(int, kind);
        QFETCH(int, line);
        MarkupLimits limits;
        limits.maxDepth = 4;
        limits.maxNamespaceDeclarations = 4;
        limits.maxAttributes = 8;
        limits.maxEntities = 4;
        XmlReadError error;
        readXmlDocument(xml, &error, limits);
        QCOMPARE(int(error.limit), kind);
        // The line means something only after a refusal, so rows without one are not compared.
        if (kind != XmlReadError::None)
            QCOMPARE(error.line, line);
    }

    // Text is bounded per run and per document, and entities may add only so much to it.
    void textLimits_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<int>("kind");
        const int none = XmlReadError::None;
        const int length = XmlReadError::TextLength;
        const int expansion = XmlReadError::EntityExpansion;
        const QByteArray hundred(100, 'x');
        QTest::newRow("text at the limit") << "<r>" + hundred + "</r>" << none;
        QTest::newRow("text over") << "<r>" + hundred + "x</r>" << length;
        // A reference does not start a new run: 100 characters and the one from &amp; make 101.
        QTest::newRow("text over across references") << "<r>" + hundred + "&amp;</r>" << length;
        QTest::newRow("cdata over") << "<r><![CDATA[" + hundred + "x]]></r>" << length;
        QTest::newRow("attribute value over") << "<r a='" + hundred + "x'/>" << length;
        // The value is measured at its declaration; nothing in this document refers to e.
        QTest::newRow("entity value over") << "<!DOCTYPE r [<!ENTITY e '" + hundred + "x'>]><r/>" << length;
        // Each run of 90 is within its own bound of 100, but twelve of them make 1080, over the
        // 1000 for the document.
        QTest::newRow("document text over") << "<r>" + QByteArray("<a>" + QByteArray(90, 'x') + "</a>").repeated(12) + "</r>" << length;
        QTest::newRow("expansion within bounds") << QByteArray("<!DOCTYPE r [<!ENTITY e 'xy'>]><r>&e;&e;&e;</r>") << none;
        // Eighteen references give 900 characters, under the 1000 for the document. The markup is
        // 266 bytes, so with a factor of 2 and no allowance only 532 are permitted, and it is the
        // expansion that is refused.
        QTest::newRow("expansion over") << "<!DOCTYPE r [<!ENTITY e '" + QByteArray(50, 'x') + "'>]><r>" + QByteArray("<a>&e;</a>").repeated(18) + "</r>" << expansion;
        QTest::newRow("expansion in attributes over")
            << "<!DOCTYPE r [<!ENTITY e '" + QByteArray(50, 'x') + "'>]><r>" + QByteArray("<a b='&e;'/>").repeated(18) + "</r>" << expansion;
    }

    void textLimits()
    {
        QFETCH(QByteArray, xml);
        QFETCH(int, kind);
        MarkupLimits limits;
        // Small numbers keep the rows short. An allowance of 0 leaves the factor alone to decide
        // how much entities may add.
        limits.maxTextLength = 100;
        limits.maxDocumentText = 1000;
        limits.expansionFactor = 2;
        limits.expansionAllowance = 0;
        XmlReadError error;
        const QDomDocument document = readXmlDocument(xml, &error, limits);
        QCOMPARE(int(error.limit), kind);
        // A refusal must leave no partly built document behind, and a document within the limits
        // must not come back null.
        QCOMPARE(document.isNull(), kind != XmlReadError::None);
    }

    void parse_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("warning");
        QTest::newRow("at the limit") << rss(maxNamespaceDeclarations) << true << QString();
        QTest::newRow("just over") << rss(maxNamespaceDeclarations + 1) << false << QStringLiteral("namespace declarations in scope on line 1");
        // Many elements under many declarations kept the DOM busy for minutes.
        QTest::newRow("far over") << rss(250, QByteArray("<e/>").repeated(20000)) << false << QStringLiteral("namespace declarations in scope on line 1");
        // The attributes sit on an element within the item, so the limit is shown to hold below
        // the root too.
        QTest::newRow("attributes at the limit") << rss(0, "<e" + attributes(maxAttributesPerElement) + "/>") << true << QString();
        QTest::newRow("attributes just over") << rss(0, "<e" + attributes(maxAttributesPerElement + 1) + "/>") << false << QStringLiteral("attributes on an element on line 1");
        QTest::newRow("attributes far over") << rss(0, "<e" + attributes(100000) + "/>") << false << QStringLiteral("attributes on an element on line 1");
        QTest::newRow("entities at the limit") << entities(maxEntityDeclarations) + rss(0) << true << QString();
        QTest::newRow("entities just over") << entities(maxEntityDeclarations + 1) + rss(0) << false
                                            << QStringLiteral("entity declarations on line 1");
        // Each reference in an attribute value looked through every declaration.
        QTest::newRow("entities far over")
            << entities(8000) + rss(0, QByteArray("<e a='&e7999;'/>").repeated(8000)) << false
            << QStringLiteral("entity declarations on line 1");
        // Items that each declare their own namespaces, as XHTML content does, are fine.
        QTest::newRow("declared per item")
            << rss(2, QByteArray("<p:x xmlns:p='urn:p'><div xmlns='http://www.w3.org/1999/xhtml'/></p:x>").repeated(500))
            << true << QString();
    }

    // docs/hostile-input.md states the limits this build enforces.
    void documented_data()
    {
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("value");
        for (const auto &row : documentedLimits())
            QTest::newRow(qPrintable(row.first)) << row.first << row.second;
    }

    void documented()
    {
        QFETCH(QString, limit);
        QFETCH(QString, value);
        const QMap<QString, QString> table = limitsTable();
        // Checked before the value, because looking up a missing key would give an empty string
        // and a misleading message.
        QVERIFY2(table.contains(limit), "no such row in the limits table of docs/hostile-input.md");
        // Compares only the beginning, so the cell may go on to explain the value.
        QVERIFY2(table.value(limit).startsWith(value), qPrintable(table.value(limit) + QStringLiteral(" is not ") + value));
    }

    // ... and no limit that the reader does not have.
    void documentedNoOthers()
    {
        QStringList known;
        for (const auto &row : documentedLimits())
            known << row.first;
        QStringList rows = limitsTable().keys();
        QVERIFY(!rows.isEmpty());
        // documentedLimits() lists the limits in an order of its own while the map returns its
        // keys sorted, so both are put in the same order before comparing.
        known.sort();
        rows.sort();
        QCOMPARE(rows, known);
    }

    void parse()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, accepted);
        QFETCH(QString, warning);
        const WarningCounter warnings;
        // Has to be qualified: inside this class the plain name finds the test slot, which hides
        // the library function.
        const FeedPtr feed = Orvane::parse(DocumentSource(xml, QString()));
        QCOMPARE(bool(feed), accepted);
        QCOMPARE(parserCollection()->lastError(), accepted ? NoError : MalformedXml);
        QCOMPARE(warnings.count(), accepted ? 0 : 1);
        // The title shows that an accepted document was really read into a feed, not just let
        // through.
        if (accepted)
            QCOMPARE(feed->title(), QStringLiteral("t"));
        else
            QVERIFY2(warnings.messages().first().contains(warning), qPrintable(warnings.messages().first()));
    }
};

// Runs the slots under a QCoreApplication, without a GUI. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_MarkupLimits)
#include "tst_markuplimits.moc"
