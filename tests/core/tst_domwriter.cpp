/*
 * Checks a hand-written DOM serialiser, and a companion that extracts element text, against what
 * Qt itself produces for the same nodes. A row's XML becomes a QDomDocument, collectNodes lists
 * its nodes, and compareAll writes each one both ways and compares the results once attribute
 * order is evened out. The writer may refuse a node; then it must leave the output string alone,
 * so tests check both the equality and that enough nodes were really written. The codec guard has
 * to be in place before the comparison, because what Qt writes as a character reference can depend
 * on the locale's codec.
 */
#include <Orvane/documentsource.h>

#include "core/domwriter_p.h"
#include "core/elementtext_p.h"
#include "core/qtcompat_p.h"

#include "corpus.h"

#include <QFile>
#include <QtTest>

using Orvane::writeDomNode;

namespace {

// The reference output. Streaming a node saves it with an indent of one, so the markup carries
// indentation and line breaks that the writer has to reproduce too.
QString qtMarkup(const QDomNode &node)
{
    QString markup;
    QTextStream stream(&markup);
    stream << node;
    stream.flush();
    return markup;
}

// Markup with the attributes of every start tag in the order of their names. Qt writes them in
// the order of a hash seeded per process; the writer by name. Serialised values hold no quote.
QString attributesSorted(const QString &markup)
{
    // Group 1 is the element name, group 2 the whole run of attributes, group 3 the closing part.
    // End tags, comments, declarations and tags without attributes do not match and are copied
    // through unchanged.
    static const QRegularExpression startTag(QStringLiteral("<([^\\s/>!?]+)((?:\\s+[^\\s=]+=\"[^\"]*\")+)(\\s*/?>)"));
    static const QRegularExpression attribute(QStringLiteral("[^\\s=]+=\"[^\"]*\""));
    QString sorted;
    // End of the last tag rewritten, as an offset into the original markup rather than into the
    // sorted copy.
    int at = 0;
    // Some rows hold a lone surrogate, which the expression would otherwise refuse to look at.
    QRegularExpressionMatchIterator tags = startTag.globalMatch(markup, 0, QRegularExpression::NormalMatch,
                                                                QRegularExpression::DontCheckSubjectStringMatchOption);
    while (tags.hasNext()) {
        const QRegularExpressionMatch tag = tags.next();
        QStringList attributes;
        QRegularExpressionMatchIterator each = attribute.globalMatch(tag.captured(2));
        while (each.hasNext())
            attributes << each.next().captured(0);
        // Whole name="value" strings are sorted, so <p b="2" a="1"/> becomes <p a="1" b="2"/>.
        // Both sides of a comparison go through this, so the exact collation does not matter.
        attributes.sort();
        sorted += markup.mid(at, tag.capturedStart(0) - at);
        sorted += QLatin1Char('<') + tag.captured(1) + QLatin1Char(' ') + attributes.join(QLatin1Char(' ')) + tag.captured(3);
        at = tag.capturedEnd(0);
    }
    // With no match the offset is still 0 and the markup comes back whole.
    return sorted + markup.mid(at);
}

// Every child node of every element of the tree (the root included through its document).
void collectNodes(const QDomNode &parent, QList<QDomNode> &nodes)
{
    // Parents come before their children, in document order. An element is listed and its
    // descendants again after it, so a subtree is written once per level, each time from a
    // different starting node.
    for (QDomNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        nodes.append(child);
        if (child.isElement())
            collectNodes(child, nodes);
    }
}

// Compares the writer with Qt over every node of the document; returns how many it wrote.
int compareAll(const QDomDocument &document)
{
    QList<QDomNode> nodes;
    collectNodes(document, nodes);
    int written = 0;
    for (const QDomNode &node : qAsConst(nodes)) {
        // The prefix shows that the writer appends to what the string holds, and that a refusal
        // leaves nothing half-written behind.
        QString markup = QStringLiteral("kept");
        if (writeDomNode(node, markup)) {
            const QString expected = QStringLiteral("kept") + qtMarkup(node);
            if (attributesSorted(markup) != attributesSorted(expected)) {
                qWarning("differs:\n%s\n---\n%s", qPrintable(markup), qPrintable(expected));
                // A difference gives -1, which fails both the "greater than" checks and the ">= 0"
                // check of the callers.
                return -1;
            }
            // Refused nodes are not counted and are no failure here; callers ask for a minimum so
            // that a writer refusing everything cannot pass.
            ++written;
        } else if (markup != QStringLiteral("kept")) {
            return -1;
        }
    }
    return written;
}

using LocaleCodec = Orvane::QtCompat::ScopedLocaleCodec;

} // namespace

class tst_DomWriter : public QObject
{
    Q_OBJECT

private slots:
    void sameAsQt_data()
    {
        QTest::addColumn<QByteArray>("codec");
        QTest::addColumn<QString>("xml");
        // Covers redeclared default namespaces, prefixed attributes, quotes and "]]>" in text,
        // white space inside attribute values, and characters beyond each codec: é fits ISO-8859-1
        // but not US-ASCII, the euro sign and the emoji fit neither.
        const QString mixed = QStringLiteral(
            "<feed xmlns='http://www.w3.org/2005/Atom' xmlns:x='urn:x'>"
            "<content type='xhtml'><div xmlns='http://www.w3.org/1999/xhtml'>"
            "text <b>bold</b><i/> <p class='a' id=\"b\" title='say \"hi\"'>para &amp; &lt;tag&gt; ]]&gt; \"q\"</p>"
            "<br/><br/>tail\r\n<ul>\n <li>one</li>\n <li x:k='v' xml:lang='en' style='a\tb\nc'>two</li>\n</ul>"
            "<x:thing x:a='1' x:b='2' plain='3'><![CDATA[raw <markup> & ]] >]]><empty></empty></x:thing>"
            "caf\u00e9 \u20ac \U0001F600</div></content>"
            "<plain>unqualified <y:a xmlns:y='urn:y' y:z='1' x:w='2'/>after</plain></feed>");
        // The prefixes u and q are never declared, which exercises names that have a colon but no
        // namespace.
        const QString noNamespace = QStringLiteral(
            "<rss><item><description>a <b>b</b> c\t&quot;d&quot;</description>"
            "<u:sub q:at='1'>undeclared</u:sub><body><p a='1' b='2' c='3' d='4'>x</p>\n\n<p/></body></item></rss>");
        for (const char *codec : {"UTF-8", "ISO-8859-1", "US-ASCII"}) {
            QTest::newRow(QByteArray(codec).append(" mixed").constData()) << QByteArray(codec) << mixed;
            QTest::newRow(QByteArray(codec).append(" no namespace").constData()) << QByteArray(codec) << noNamespace;
        }
    }

    void sameAsQt()
    {
        QFETCH(QByteArray, codec);
        QFETCH(QString, xml);
        // Where the guard has no effect, the other codecs would only repeat the UTF-8 rows.
        if (!LocaleCodec::isActive() && codec != "UTF-8")
            QSKIP("this Qt writes every character as itself whatever the locale");
        // Stays alive to the end of the function, so the writer and Qt's stream run under the same
        // codec.
        const LocaleCodec locale(codec.constData());
        // The library's own DOM; lenient, as strict reading refuses the undeclared prefixes.
        Orvane::DocumentSource source(xml.toUtf8(), QString());
        source.setLenient(true);
        const QDomDocument document = source.asDomDocument();
        QVERIFY(!document.isNull());
        QVERIFY(compareAll(document) > 10);
    }

    // A client may change the DOM; nodes built through the API must come out as Qt writes them.
    void builtNodes()
    {
        QDomDocument document;
        QVERIFY(Orvane::QtCompat::setDomContent(document, QStringLiteral("<a xmlns:p='urn:p'><p:b>x</p:b><c/></a>")));
        QDomElement b = document.documentElement().firstChildElement();
        // Three cases on one element: a prefix already in scope, a new namespace, and a second
        // attribute sharing that new namespace. A plain setAttribute without a namespace follows.
        b.setAttributeNS(QStringLiteral("urn:p"), QStringLiteral("p:same"), QStringLiteral("1"));
        b.setAttributeNS(QStringLiteral("urn:q"), QStringLiteral("q:other"), QStringLiteral("2"));
        b.setAttributeNS(QStringLiteral("urn:q"), QStringLiteral("q:again"), QStringLiteral("3"));
        b.setAttribute(QStringLiteral("dom1"), QStringLiteral("4"));
        QDomElement c = b.nextSiblingElement();
        c.setAttributeNS(QStringLiteral("http://www.w3.org/XML/1998/namespace"), QStringLiteral("xml:base"),
                         QStringLiteral("http://example.com/"));
        // createElement makes a node without namespace information, while createElementNS below
        // makes one with a namespace but no prefix.
        c.appendChild(document.createElement(QStringLiteral("dom1child")));
        // A literal carriage return would be normalised to a line feed by parsing, so it is put in
        // through the API.
        c.appendChild(document.createTextNode(QStringLiteral("t\rx")));
        c.appendChild(document.createElementNS(QStringLiteral("urn:z"), QStringLiteral("z")));
        // Seven nodes are collected: a, p:b, its text, c and the three children of c. More than
        // five must be written, so at most one may be refused.
        QVERIFY(compareAll(document) > 5);
    }

    // The same element gives the same markup in every process, whatever Qt's hash seed: by name.
    void attributesInNameOrder()
    {
        QDomDocument document;
        QVERIFY(Orvane::QtCompat::setDomContent(
            document, QStringLiteral("<r xmlns:q='urn:q'><e zeta='1' alpha='2' q:mid='3' beta='4' q:end='5'/></r>")));
        QString markup;
        QVERIFY(writeDomNode(document.documentElement().firstChild(), markup));
        // The declaration of q sits on the parent, so the fragment has to repeat it, once, right
        // after q:end, the first attribute to use the prefix. The leading space and the line break
        // are Qt's indentation.
        QCOMPARE(markup, QStringLiteral(" <e alpha=\"2\" beta=\"4\" q:end=\"5\" xmlns:q=\"urn:q\" q:mid=\"3\" zeta=\"1\"/>\n"));
    }

    void otherNodesFallBack_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::newRow("comment") << QStringLiteral("<a><b>x<!-- c --></b></a>");
        QTest::newRow("processing instruction") << QStringLiteral("<a><b><?pi data?></b></a>");
    }

    void otherNodesFallBack()
    {
        QFETCH(QString, xml);
        QDomDocument document;
        QVERIFY(Orvane::QtCompat::setDomContent(document, xml));
        QString markup = QStringLiteral("kept");
        // The unsupported node lies two levels down, so the refusal has to hold for the whole
        // ancestor, not just for the node itself.
        QVERIFY(!writeDomNode(document.documentElement(), markup));
        QCOMPARE(markup, QStringLiteral("kept"));
    }

    void unknownCodecFallsBack()
    {
        if (!LocaleCodec::isActive())
            QSKIP("this Qt writes every character as itself whatever the locale");
        const LocaleCodec locale("KOI8-R");
        QDomDocument document;
        QVERIFY(Orvane::QtCompat::setDomContent(document, QStringLiteral("<a>x</a>")));
        QString markup;
        // The text is plain ASCII: the codec alone makes the writer refuse, not the characters.
        QVERIFY(!writeDomNode(document.documentElement(), markup));
        QVERIFY(markup.isEmpty());
    }

    void elementTextAsQt_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::newRow("text") << QStringLiteral("<a> some text </a>");
        QTest::newRow("cdata") << QStringLiteral("<a><![CDATA[<b>raw</b>]]></a>");
        QTest::newRow("empty") << QStringLiteral("<a></a>");
        QTest::newRow("self-closed") << QStringLiteral("<a/>");
        // Nested elements contribute their text in document order, so this one reads "xyzwv".
        QTest::newRow("mixed") << QStringLiteral("<a>x<b>y<c>z</c></b><![CDATA[w]]>v</a>");
        QTest::newRow("only element") << QStringLiteral("<a><b>y</b></a>");
        QTest::newRow("comment and text") << QStringLiteral("<a><!-- c -->t</a>");
        QTest::newRow("entities") << QStringLiteral("<a>&lt;&amp;&#233;</a>");
    }

    void elementTextAsQt()
    {
        QFETCH(QString, xml);
        QDomDocument document;
        QVERIFY(Orvane::QtCompat::setDomContent(document, xml));
        const QDomElement element = document.documentElement();
        const QString text = Orvane::elementText(element);
        QCOMPARE(text, element.text());
        // A null and an empty QString compare equal, so the difference needs a check of its own.
        QCOMPARE(text.isNull(), element.text().isNull());
    }

    // A text node emptied through the DOM holds a null string; the element's text stays "".
    void elementTextOfEmptiedNode()
    {
        QDomDocument document;
        QVERIFY(Orvane::QtCompat::setDomContent(document, QStringLiteral("<a>x</a>")));
        QDomElement element = document.documentElement();
        element.firstChild().setNodeValue(QString());
        QCOMPARE(Orvane::elementText(element).isNull(), element.text().isNull());
        QCOMPARE(Orvane::elementText(element), element.text());
    }

    void corpus_data()
    {
        // Only documents Qt's DOM reads have nodes to write; a file that cannot be opened stays in,
        // to fail.
        ORVANE_CORPUS_DATA({}, [](const CorpusFile &file) {
            QFile input(CorpusManifest::filePath(file.path));
            QDomDocument document;
            // A file that opens is kept only if Qt parses it; the short circuit keeps unreadable
            // ones.
            return !input.open(QIODevice::ReadOnly) || Orvane::QtCompat::setDomContent(document, input.readAll());
        }, "file that Qt's DOM reads");
    }

    void corpus()
    {
        QFETCH(QString, path);
        QFile file(CorpusManifest::filePath(path));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
        QDomDocument document;
        QVERIFY(Orvane::QtCompat::setDomContent(document, file.readAll()));
        // Zero is accepted, as a file may hold nothing the writer takes; only a mismatch or a
        // disturbed string fails.
        QVERIFY(compareAll(document) >= 0);
    }
};

QTEST_GUILESS_MAIN(tst_DomWriter)
#include "tst_domwriter.moc"
