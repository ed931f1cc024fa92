/*
 * Checks the XML reader in two ways: against the tree Qt's own DOM parser builds from the same
 * bytes, and against results written out here where the two differ on purpose. Trees are compared
 * through text dumps, and that comparison is skipped unless the build uses Qt 5. The function
 * knownQtFault decides whether a difference counts: its inputs are expected to differ, and the
 * corpus comparison passes over them. Refused documents go through DocumentSource instead, so that
 * the message, the position and the warning are checked as a user of the library gets them.
 */
#include <Orvane/documentsource.h>

#include "core/xmlreader_p.h"
#include "core/qtcompat_p.h"
#include "corpus.h"
#include "domdump.h"
#include "unicodebytes.h"
#include "warningcounter.h"

#include <QRegularExpression>
#include <QtTest>

using namespace Orvane;
using OrvaneTest::firstDifference;
using OrvaneTest::domDump;
using OrvaneTest::knownQtFault;

namespace {

// Returns the document whether or not Qt could read the bytes, so a caller has to look at ok
// before it trusts the tree.
QDomDocument qtTree(const QByteArray &bytes, bool *ok)
{
    QDomDocument document;
    *ok = QtCompat::setDomContent(document, bytes);
    return document;
}

// The tree to build is Qt 5's; Qt 6 reads differently, and the reader makes that disappear.
bool qtIsTheReference()
{
    // Decided when the test is compiled, from the version of the Qt headers.
    return QT_VERSION < QT_VERSION_CHECK(6, 0, 0);
}

QDomDocument ourTree(const QByteArray &bytes)
{
    // The reader wants a place for the error, which is dropped here. A failed read shows as a null
    // document; who needs the reason has to call readXmlDocument again.
    XmlReadError error;
    return readXmlDocument(bytes, &error);
}

} // namespace

// The reader builds Qt 5's tree: the same nodes, names, namespaces and values, node by node,
// so that every reader of the DOM sees what it saw when Qt built it.
class tst_XmlReader : public QObject
{
    Q_OBJECT

private slots:
    // Rows belong here when Qt reads the input and its tree is the wanted one. No result is
    // written down, since Qt's tree is the expectation. Inputs that Qt gets wrong go to
    // fuzzFindingsAreQtFaults_data or mends_data.
    void sameTreeAsQt_data()
    {
        QTest::addColumn<QByteArray>("xml");
        // Includes xmlns='', which takes the default namespace away again for y, and the prefix
        // xml, which is bound without a declaration.
        QTest::newRow("namespaces and prefixes")
            << QByteArray("<r xmlns='urn:a' xmlns:p='urn:p' a='1' p:b='2'><p:x/><y xmlns=''/><z xml:lang='en'/>"
                          "<q:u xmlns:q='urn:q' q:v='3' w='4'/></r>");
        // Names are shared across the document; prefixes are bound anew in every scope.
        QTest::newRow("one prefix bound in several scopes")
            << QByteArray("<r xmlns:p='urn:1'><p:a p:k='1'/><s xmlns:p='urn:2'><p:a p:k='2'/></s><p:a/>"
                          "<t xmlns:p=''><p:a/></t><u><p:a/></u><:c/></r>");
        QTest::newRow("xml declaration")
            << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\n<r/>");
        // The blanks stand alone, in CDATA, beside CDATA and as character references, because a
        // rule for dropping them may treat these differently.
        QTest::newRow("white space between markup is dropped, CDATA kept")
            << QByteArray("<r>\n <a>  </a><b><![CDATA[  ]]></b><c> <![CDATA[x]]> </c><d>&#32;&#x9;</d><e/>\n</r>");
        // The replacement text of e contains an element and that of f only characters, so one
        // entity breaks a run of text and the other lengthens it.
        QTest::newRow("text runs across references")
            << QByteArray("<!DOCTYPE r [<!ENTITY e 'x<b>y</b>z'><!ENTITY f 'plain'>]>"
                          "<r><a>a&e;b &f; &lt; &#65;</a><t>  &f;  </t><s> &amp; </s></r>");
        // Has CR, LF and CR LF in the attribute, the text, the CDATA section, the comment and the
        // processing instruction, so a conversion added for one kind of node shows up.
        QTest::newRow("line breaks as written")
            << QByteArray("<r a='x&#13;\r\ny\rz\tw\n'><v>a\r\nb\rc\n</v><![CDATA[p\r\nq]]><!--c\r\nd--><?p a\r\nb?></r>");
        QTest::newRow("comments and processing instructions everywhere")
            << QByteArray("<?xml version='1.0'?><!-- pre --><?pi some  data ?><!DOCTYPE r [<!-- in --><?dpi x?>]>"
                          "<r>a<!-- c -->b<?p?><!----></r><!-- post --><?after?>");
        QTest::newRow("document type with entities and notations")
            << QByteArray("<!DOCTYPE r PUBLIC \"-//X//Y\" 'http://x/y.dtd' [<!NOTATION n SYSTEM 'n'>"
                          "<!NOTATION m PUBLIC 'm'><!ENTITY u SYSTEM 'u' NDATA n><!ENTITY e SYSTEM \"e'.xml\">"
                          "<!ENTITY i 'internal'><!ENTITY % p SYSTEM 'p.ent'><!ENTITY % q 'x'><!ELEMENT r ANY>"
                          "<!ATTLIST r d CDATA 'default'>]><r/>");
        QTest::newRow("external entity in content") << QByteArray("<!DOCTYPE r [<!ENTITY g SYSTEM 'g'>]><r><a>x&g;y</a><c>&g;</c></r>");
        // The external subset might declare the entity, so the document is not refused. Without
        // one the same reference is an error, as in refused_data.
        QTest::newRow("undeclared entity under an external subset")
            << QByteArray("<!DOCTYPE r SYSTEM 'r.dtd'><r><b>x&undef;y</b></r>");
        // Two rounds of expansion: by XML's rules &#38; is replaced when f is declared, leaving
        // "p&amp;q", and &amp; when f is used, leaving "p&q".
        QTest::newRow("declared entities in attributes")
            << QByteArray("<!DOCTYPE r [<!ENTITY f 'p&#38;amp;q'><!ENTITY g '&f;\tz'>]><r a='&g;&amp;' b='&f;\n'/>");
        // Namespaces in XML forbids this pair, but Qt reads it, so the reader must not report a
        // duplicate.
        QTest::newRow("same local name and namespace twice") << QByteArray("<r xmlns:a='u' xmlns:b='u' a:x='1' b:x='2'/>");
        QTest::newRow("latin-1 declared")
            << QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?><r a='caf\xE9'>\xE0 la carte</r>");
        // In windows-1252 these bytes are quotation marks and the euro sign, in ISO-8859-1 control
        // characters, so mixing up the two encodings shows.
        QTest::newRow("windows-1252 declared") << QByteArray("<?xml version='1.0' encoding='windows-1252'?><r>\x93quoted\x94 \x80</r>");
        QTest::newRow("byte order marks inside text") << QByteArray("<r a='\xEF\xBB\xBFx'><t>\xEF\xBB\xBF\xEF\xBB\xBFsode</t></r>");
        // Such a name has no legal split into prefix and local name. Qt's choice decides, for
        // elements and for attributes.
        QTest::newRow("names with two colons") << QByteArray("<r xmlns:a='urn:a'><a:b:c a:d:e='1' a:f='2'/><a:g a:h:i='3'/></r>");
        QTest::newRow("empty prefix") << QByteArray("<r xmlns='urn:d' xmlns:p='urn:p'><:a :b='1' p:c='2'/></r>");
        QTest::newRow("empty public identifier") << QByteArray("<!DOCTYPE html PUBLIC \"\" \"/htp:/\"><rss>\n</rss>");
        // The arguments after the text are the unit size in bytes, big-endian order and a byte
        // order mark.
        QTest::newRow("utf-16 with byte order mark")
            << OrvaneTest::encodedUnicode(QStringLiteral("<r>\u00FCber</r>"), 2, true, true);
        QTest::newRow("shift_jis declared") << QByteArray("<?xml version='1.0' encoding='Shift_JIS'?><r>\x93\xFA\x96\x7B</r>");
    }

    void sameTreeAsQt()
    {
        QFETCH(QByteArray, xml);
        if (!qtIsTheReference())
            QSKIP("the reference tree is Qt 5's");
        bool qtRead = false;
        const QDomDocument qt = qtTree(xml, &qtRead);
        // A row that Qt refuses does not belong in this table; whatever it left in the document
        // would otherwise become the reference.
        QVERIFY(qtRead);
        const QDomDocument ours = ourTree(xml);
        QVERIFY(!ours.isNull());
        // QDom's own comparison asks whether two handles refer to the same node, not whether the
        // contents are equal, hence the dumps.
        const QStringList ourDump = domDump(ours);
        const QStringList qtDump = domDump(qt);
        QVERIFY2(ourDump == qtDump, firstDifference(ourDump, qtDump).constData());
    }

    // Inputs fuzz_xmlreader found where Qt's tree is the wrong one: each still differs from
    // Qt's, and each is told apart as Qt's fault, so the fuzzer passes over it.
    void fuzzFindingsAreQtFaults_data()
    {
        QTest::addColumn<QByteArray>("xml");
        // 85168 is 0x14CB0. Numbers with five digits lie on both sides of 65535, so counting
        // digits does not tell whether a reference needs a surrogate pair.
        QTest::newRow("reference above U+FFFF, five digits") << QByteArray("<r>&#85168;</r>");
        QTest::newRow("prefix declared later, name with two colons")
            << QByteArray("<r><a:b a:d:e='1' xmlns:a='urn:a'/></r>");
        // The ">" inside the value does not end the tag. A search that stopped there would miss
        // the declaration behind it.
        QTest::newRow("prefix declared later, past a > in a value")
            << QByteArray("<r><a:b a:c=\"x-->y\" xmlns:a='urn:a'/></r>");
        QTest::newRow("line break in a public identifier")
            << QByteArray("<!DOCTYPE r PUBLIC \"-//A//DTD B\n C//EN\" \"http://site.invalid/\"><r/>");
        QTest::newRow("parameter entity named beyond ASCII") << QByteArray("<!DOCTYPE r [ %pK\xED\x98\x98K;]><rss a=\"&a;&b;\">&a;</rss>");
        QTest::newRow("empty prefix, default namespace declared later") << QByteArray("<r><a :b='1' xmlns='urn:d'/></r>");
        QTest::newRow("empty version") << QByteArray("<?xml version='' encoding='iso-8859-1'?><r/>");
        QTest::newRow("empty version after a byte order mark") << QByteArray("\xEF\xBB\xBF<?xml version=\"\" encoding=\"us-cscii\"?><rss>\n <channel>\n </channel>\n</rss>\n");
        // The value is in double quotes and contains a single one, which must not be taken for its
        // end.
        QTest::newRow("undeclared entity in a value quoting the other quote")
            << QByteArray("<!DOCTYPE r [<!ENTITY % p \"<!ENTITY a 'y'>\"> %p;]><r a=\"'x;&kb;\">&a;</r>");
    }

    void fuzzFindingsAreQtFaults()
    {
        QFETCH(QByteArray, xml);
        if (!qtIsTheReference())
            QSKIP("the reference tree is Qt 5's");
        bool qtRead = false;
        const QDomDocument qt = qtTree(xml, &qtRead);
        const QDomDocument ours = ourTree(xml);
        QVERIFY(!ours.isNull());
        QVERIFY(qtRead);
        // Fails when the two trees agree, since the row then no longer shows a fault.
        QVERIFY(domDump(ours) != domDump(qt));
        // An empty string means no known fault. The row must be recognised, or the same input
        // would count as a failure of the reader elsewhere.
        QVERIFY(!knownQtFault(xml).isEmpty());
    }

    // Qt takes the encoding from a processing instruction whose target begins with "xml".
    void processingInstructionIsNoDeclaration()
    {
        // Without a real declaration the bytes are UTF-8 and C3 A9 is one character, U+00E9. Read
        // as ISO-8859-1 they would be two.
        const QByteArray xml("<?xmlc encoding=\"ISO-8859-1\"?><r>caf\xC3\xA9</r>");
        QVERIFY(!knownQtFault(xml).isEmpty());
        QCOMPARE(ourTree(xml).documentElement().text(), QStringLiteral("caf\u00E9"));
    }

    void corpusSameTreeAsQt_data()
    {
        // The macro provides the path column that the test fetches, and the function keeps the
        // files that count as well-formed.
        ORVANE_CORPUS_DATA({QStringLiteral("well_formed")}, [](const CorpusFile &file) { return file.isWellFormed(); },
                           "well-formed file");
    }

    // Every well-formed corpus file that Qt reads gives Qt's tree, apart from Qt's known faults.
    void corpusSameTreeAsQt()
    {
        QFETCH(QString, path);
        QFile file(CorpusManifest::filePath(path));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
        const QByteArray bytes = file.readAll();
        if (!qtIsTheReference())
            QSKIP("the reference tree is Qt 5's");
        bool qtRead = false;
        const QDomDocument qt = qtTree(bytes, &qtRead);
        // Unlike in sameTreeAsQt, a refusal by Qt is no failure here, as the corpus is not chosen
        // for what Qt can read.
        if (!qtRead)
            QSKIP("Qt does not read it");
        const QString fault = knownQtFault(bytes);
        // Has to come before the reader's result is judged, because for these files a different
        // tree is the right one.
        if (!fault.isEmpty())
            QSKIP(qPrintable(QStringLiteral("Qt is wrong here: ") + fault));
        const QDomDocument ours = ourTree(bytes);
        if (ours.isNull()) {
            // Qt also reads some documents that are not well-formed; those the reader refuses
            // (an undeclared entity, a reference to a character XML forbids, an undeclared
            // namespace prefix).
            XmlReadError error;
            // Reads the bytes a second time to get the reason, which ourTree does not pass on. Any
            // reason other than these three fails the row.
            readXmlDocument(bytes, &error);
            QVERIFY2(error.message.startsWith(QLatin1String("undeclared entity"))
                         || error.message.startsWith(QLatin1String("undeclared namespace prefix"))
                         || error.message.contains(QLatin1String("invalid character")),
                     qPrintable(error.message));
            // The refusal was expected and there is no tree to compare, so the row passes.
            return;
        }
        const QStringList ourDump = domDump(ours);
        const QStringList qtDump = domDump(qt);
        QVERIFY2(ourDump == qtDump, firstDifference(ourDump, qtDump).constData());
    }

    // Where Qt's tree is wrong, the reader's is right.
    void mends_data()
    {
        // The column "text" is all the text under the root. The column "attribute" is the value of
        // the root's attribute or, if that attribute has a prefix, its namespace.
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("attribute");
        // Takes two UTF-16 units in a QString, D83D and DE05. A reference cut to 16 bits would
        // give U+F605 instead.
        const QString face = QString::fromUcs4(U"\U0001F605");
        QTest::newRow("hexadecimal reference above U+FFFF") << QByteArray("<r a='&#x1F605;'>&#x1F605;</r>") << face << face;
        QTest::newRow("decimal reference above U+FFFF") << QByteArray("<r a='x&#128517;'>&#128517;y</r>") << face + QLatin1Char('y')
                                                        << QLatin1Char('x') + face;
        QTest::newRow("the raw character reads the same") << QByteArray("<r a='\xF0\x9F\x98\x85'>\xF0\x9F\x98\x85</r>") << face << face;
        const QByteArray rss091 = "<!DOCTYPE rss PUBLIC \"-//Netscape Communications//DTD RSS 0.91//EN\" "
                                  "\"http://my.netscape.com/publish/formats/rss-0.91.dtd\">";
        // The document declares none of these names itself, so the reader has to supply them for
        // this document type.
        QTest::newRow("RSS 0.91 entities") << rss091 + "<rss a='Caf&eacute; &yuml;'>&uuml;ber&nbsp;&Aacute;</rss>"
                                           << QStringLiteral("\u00FCber\u00A0\u00C1") << QStringLiteral("Caf\u00E9 \u00FF");
        // The doctype has a single ">", so the replacement puts the internal subset just before
        // its end, in a copy that leaves rss091 as it was. The first declaration of an entity
        // holds: uuml becomes "ue", while auml keeps its usual meaning.
        QTest::newRow("RSS 0.91 entities, internal declarations first")
            << QByteArray(rss091).replace(">", " [<!ENTITY uuml 'ue'>]>") + "<rss a='&uuml;'>&uuml;&auml;</rss>"
            << QStringLiteral("ue\u00E4") << QStringLiteral("ue");
        // The reference stays in the value as written, which also preserves a query string whose
        // "&" was never escaped.
        QTest::newRow("undeclared entity in an attribute, external subset")
            << QByteArray("<!DOCTYPE r SYSTEM 'r.dtd'><r a='?x=1&foo;y=2'>t</r>") << QStringLiteral("t")
            << QStringLiteral("?x=1&foo;y=2");
        // A parameter entity might have declared it, so it is no error (found by fuzz_xmlreader).
        QTest::newRow("undeclared entity in an attribute, after a parameter entity reference")
            << QByteArray("<!DOCTYPE r [<!ENTITY % p \"<!ENTITY b 'y'>\"> %p;]><r a='&x;&b;'>t</r>") << QStringLiteral("t")
            << QStringLiteral("&x;y");
        // The namespace of a prefix holds for the whole start tag that declares it.
        QTest::newRow("namespace declared after the attribute")
            << QByteArray("<r p:a='v' xmlns:p='urn:p'>t</r>") << QStringLiteral("t") << QStringLiteral("urn:p");
    }

    void mends()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, text);
        QFETCH(QString, attribute);
        const QDomDocument document = ourTree(xml);
        QVERIFY(!document.isNull());
        const QDomElement root = document.documentElement();
        QCOMPARE(root.text(), text);
        // The map promises no order, so item(0) is dependable only because each row gives the root
        // one attribute apart from namespace declarations. A new row has to keep to that.
        const QDomAttr first = root.attributes().item(0).toAttr();
        QCOMPARE(first.prefix().isEmpty() ? first.value() : first.namespaceURI(), attribute);
    }

    // What Qt silently dropped or misread is an error of well-formedness.
    void refused_data()
    {
        // Lines and columns count from 1. What the position points at depends on the error, so a
        // row's numbers should be worked out from a similar one.
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        // The position is that of the start tag, not of the reference inside it.
        QTest::newRow("undeclared entity in an attribute")
            << QByteArray("<r>\n<a href='?x=1&foo;y=2'/></r>") << QStringLiteral("undeclared entity &foo;") << 2 << 1;
        // In text the position is that of the "&": one blank, "<t>" and "Caf" take columns 1 to 7.
        QTest::newRow("undeclared entity in text")
            << QByteArray("<r>\n <t>Caf&eacute;</t></r>") << QStringLiteral("undeclared entity &eacute;") << 2 << 8;
        // Column 10 is the name of the second attribute.
        QTest::newRow("duplicate attribute") << QByteArray("<r a='1' a='2'/>") << QStringLiteral("duplicate attribute") << 1 << 10;
        // Column 3 is the name in the end tag, after "</".
        QTest::newRow("mismatched tag") << QByteArray("<rss>\n <channel>\n</rss>") << QStringLiteral("mismatched tag") << 3 << 3;
        QTest::newRow("unknown encoding") << QByteArray("<?xml version='1.0' encoding='x-fake'?><r/>")
                                          << QStringLiteral("unsupported encoding x-fake") << 1 << 1;
        QTest::newRow("empty") << QByteArray() << QStringLiteral("no element found") << 1 << 1;
        // Bytes invalid in the document's encoding, where Qt reads U+FFFD without a word.
        QTest::newRow("invalid utf-8") << QByteArray("<r>\n caf\xE9 \xE2\x82</r>") << QStringLiteral("invalid UTF-8 byte 0xE9") << 2 << 5;
        QTest::newRow("utf-8 surrogate") << QByteArray("<r a='\xED\xA0\x80'/>") << QStringLiteral("invalid UTF-8 byte 0xED") << 1 << 7;
        // C0 BC is a two-byte form of "<", which UTF-8 forbids. Accepting it would let markup in
        // under another spelling.
        QTest::newRow("utf-8 overlong") << QByteArray("<r>\xC0\xBC</r>") << QStringLiteral("invalid UTF-8 byte 0xC0") << 1 << 4;
        // The length is given because the text contains zero bytes, and a QByteArray made from the
        // pointer alone would end at the first. A change to the bytes has to change the number
        // too.
        QTest::newRow("utf-16 lone surrogate") << QByteArray("\xFF\xFE<\0r\0>\0\n\0a\0\x00\xD8<\0/\0r\0>\0", 22)
                                               << QStringLiteral("invalid UTF-16 unit 0xD800") << 2 << 2;
        // Two bytes of mark and four units make 10, so byte 11 is half a unit. It is reported at
        // column 5, after the four characters.
        QTest::newRow("utf-16 odd trailing byte") << QByteArray("\xFE\xFF\0<\0r\0/\0>\n", 11)
                                                  << QStringLiteral("odd byte at the end of UTF-16 text") << 1 << 5;
        // The unit is 0x110000, the first value past the last code point.
        QTest::newRow("utf-32 past U+10FFFF") << QByteArray("<\0\0\0r\0\0\0>\0\0\0\0\0\x11\0<\0\0\0/\0\0\0r\0\0\0>\0\0\0", 32)
                                              << QStringLiteral("invalid UTF-32 unit 0x00110000") << 1 << 4;
        QTest::newRow("utf-32 partial unit") << QByteArray("\0\0\xFE\xFF\0\0\0<\0\0\0r\0\0\0/\0\0\0>\0\0", 22)
                                             << QStringLiteral("partial unit at the end of UTF-32 text") << 1 << 5;
        // Qt's decoders tell no position: the line is the first that does not decode.
        QTest::newRow("invalid in a declared encoding") << QByteArray("<?xml version='1.0' encoding='Shift_JIS'?>\n<r>\x93\xFA\n\xFF</r>")
                                                        << QStringLiteral("invalid byte sequence in Shift_JIS") << 3 << 1;
        // Qt 5 binds such a prefix to no namespace and reads on; Qt 6 refuses, and so does the reader on both.
        QTest::newRow("undeclared prefix of an element")
            << QByteArray("<rss>\n <content:encoded>x</content:encoded></rss>") << QStringLiteral("undeclared namespace prefix content") << 2 << 2;
        // As with an undeclared entity in an attribute, the position is the start of the tag:
        // column 22 is the "<" of p:a.
        QTest::newRow("undeclared prefix of an attribute")
            << QByteArray("<rss xmlns:p='urn:p'><p:a q:b='1'/></rss>") << QStringLiteral("undeclared namespace prefix q") << 1 << 22;
    }

    void refused()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, message);
        QFETCH(int, line);
        QFETCH(int, column);
        const DocumentSource source(xml, QString());
        // Nothing is wrong yet, as building the source does not report what is in the bytes; the
        // error appears with asDomDocument().
        QVERIFY(source.errorString().isEmpty());
        // Has to exist before asDomDocument() is called, so that it is there when the warning is
        // written.
        const WarningCounter warnings;
        QVERIFY(source.asDomDocument().isNull());
        QCOMPARE(warnings.count(), 1);
        // The warning may say more than the message, so it is searched for it; errorString() must
        // be the message exactly.
        QVERIFY2(warnings.messages().first().contains(message), qPrintable(warnings.messages().first()));
        QCOMPARE(source.errorString(), message);
        QCOMPARE(source.errorLine(), line);
        QCOMPARE(source.errorColumn(), column);
    }

    void noErrorForWellFormed()
    {
        // The tree is asked for first, since the error is empty before that in any case. A
        // position of 0 means no error, as real ones start at 1.
        const DocumentSource source(QByteArray("<r/>"), QString());
        QVERIFY(!source.asDomDocument().isNull());
        QVERIFY(source.errorString().isEmpty());
        QCOMPARE(source.errorLine(), 0);
        QCOMPARE(source.errorColumn(), 0);
    }

    // The wide encodings Qt could not tell without a byte order mark read as they were written.
    void unicodeWithoutByteOrderMark_data()
    {
        // The three columns are passed to encodedUnicode as they are.
        QTest::addColumn<int>("unitSize");
        QTest::addColumn<bool>("bigEndian");
        QTest::addColumn<bool>("bom");
        QTest::newRow("utf-16le") << 2 << false << false;
        QTest::newRow("utf-16be") << 2 << true << false;
        QTest::newRow("utf-32le") << 4 << false << false;
        QTest::newRow("utf-32be") << 4 << true << false;
        QTest::newRow("utf-32 with byte order mark") << 4 << false << true;
    }

    void unicodeWithoutByteOrderMark()
    {
        QFETCH(int, unitSize);
        QFETCH(bool, bigEndian);
        QFETCH(bool, bom);
        // The declaration names no encoding, so the bytes have to tell: "<" is 3C 00 or 00 3C in
        // UTF-16, and has three zero bytes after or before it in UTF-32. U+65E5 has two different
        // non-zero bytes, so a wrong byte order would change it.
        const QString text = QStringLiteral("<?xml version='1.0'?><r a='\u00E9'>\u65E5\u00FC</r>");
        const QDomDocument document = ourTree(OrvaneTest::encodedUnicode(text, unitSize, bigEndian, bom));
        QVERIFY(!document.isNull());
        QCOMPARE(document.documentElement().text(), QStringLiteral("\u65E5\u00FC"));
        QCOMPARE(document.documentElement().attribute(QStringLiteral("a")), QStringLiteral("\u00E9"));
    }
};

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(tst_XmlReader)
#include "tst_xmlreader.moc"
