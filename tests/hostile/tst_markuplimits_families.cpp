/*
 * Checks that parse() refuses XML that nests too deeply or expands without bound, while feeds
 * exactly at the depth limit still load. family() supplies the markup around a payload for three
 * feed formats; deepFeed() fills it with a counted run of elements, and hostileShapes_data() with
 * payloads placed in entities, after misleading comments or in unusual encodings. The _data slots
 * hand their rows to the test slots of the same name. A verdict is read from three places: the
 * returned feed, parserCollection()->lastError() and the warnings counted while parse() ran.
 */
#include <Orvane/documentsource.h>
#include <Orvane/feed.h>
#include <Orvane/parsercollection.h>
#include <Orvane/atom/feeddocument.h>
#include <Orvane/rdf/document.h>
#include <Orvane/rss2/document.h>

#include "core/markuplimits_p.h"
#include "feedtraversal.h"
#include "unicodebytes.h"
#include "warningcounter.h"

#include <QtTest>

using namespace Orvane;

namespace {

struct Family
{
    QByteArray head;
    QByteArray tail;
    int depth; // elements open where the nested run starts
};

// Each family's feed carries the nested run where its model reads deepest: inside an RSS 2 item
// description, inside Atom XHTML content, and as property elements of an RSS 1.0 item, which the
// RDF/XML reader follows node by node.
Family family(const QByteArray &name)
{
    if (name == "rss2") {
        // Still open at the end of this head are rss, channel, item and description, hence 4. The
        // depth must match the head, or every level computed in deepFeed() is off by the
        // difference.
        return {"<rss version='2.0'><channel><title>Deep</title><link>http://example.org/</link>"
                "<description>d</description><item><title>i</title><description>",
                "</description></item></channel></rss>", 4};
    }
    if (name == "atom") {
        return {"<feed xmlns='http://www.w3.org/2005/Atom'><title>Deep</title><id>urn:x</id>"
                "<updated>2003-12-13T18:30:02Z</updated><entry><title>i</title><id>urn:e</id>"
                "<content type='xhtml'><div xmlns='http://www.w3.org/1999/xhtml'>",
                "</div></content></entry></feed>", 4};
    }
    // Any name other than the two above ends up here. Only rdf:RDF and item are left open, hence
    // 2, and the x prefix is bound on the root, so the run needs no declaration of its own.
    return {"<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' xmlns='http://purl.org/rss/1.0/'"
            " xmlns:x='http://example.org/x#'><channel rdf:about='http://example.org/'><title>Deep</title>"
            "<link>http://example.org/</link><description>d</description><items><rdf:Seq>"
            "<rdf:li rdf:resource='http://example.org/i'/></rdf:Seq></items></channel>"
            "<item rdf:about='http://example.org/i'><title>i</title><link>http://example.org/i</link>",
            "</item></rdf:RDF>", 2};
}

// A feed of the family whose deepest element lies at depth levels.
QByteArray deepFeed(const QByteArray &name, int depth, bool closed)
{
    const Family f = family(name);
    // Elements left open by the head count towards depth. For rss2 and a depth of 10, 4 are
    // already open and run is 6, so the sixth x:e lies at level 10.
    const int run = depth - f.depth;
    QByteArray open, close;
    open.reserve(run * 5);
    for (int i = 0; i < run; ++i)
        open += "<x:e>";
    // Left unclosed, the feed stops right after the last opening tag, without the run's end tags
    // or the family's tail.
    if (closed) {
        close.reserve(run * 6);
        for (int i = 0; i < run; ++i)
            close += "</x:e>";
    }
    // The RSS 2 and Atom documents bind the prefix on the run's first element.
    if (name != "rdf" && run > 0)
        open.replace(0, 5, "<x:e xmlns:x='http://example.org/x#'>");
    return f.head + open + close + (closed ? f.tail : QByteArray());
}

// Which family's model the document is.
QByteArray familyOf(const FeedPtr &feed)
{
    const SpecificDocument *document = feed->specificDocument().data();
    if (dynamic_cast<const RSS2::Document *>(document))
        return "rss2";
    if (dynamic_cast<const Atom::FeedDocument *>(document))
        return "atom";
    if (dynamic_cast<const RDF::Document *>(document))
        return "rdf";
    // An empty name equals none of the three, so a feed of another kind fails the comparisons in
    // the tests.
    return QByteArray();
}


// The result is balanced, so its depth is all a reader can object to.
QByteArray nestedRun(int depth)
{
    return QByteArray("<e>").repeated(depth) + QByteArray("</e>").repeated(depth);
}

// A count of 2 and the name a give a0='u0' a1='u1', each with a space before it, so the text can
// follow an element name directly. The numbers keep the names distinct, since a repeated attribute
// is an error of its own, and the single quotes fit inside a double-quoted entity value.
QByteArray attributeRun(int count, const char *name)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += ' ' + QByteArray(name) + QByteArray::number(i) + "='u" + QByteArray::number(i) + '\'';
    return text;
}

// Elements nested one in another, each declaring one more namespace.
QByteArray declaringRun(int count)
{
    // All opening tags come before the first end tag, so the innermost element has all count
    // prefixes in scope at once. Closing each element straight away would leave one in scope at a
    // time.
    QByteArray open, close;
    for (int i = 0; i < count; ++i) {
        open += "<e xmlns:p" + QByteArray::number(i) + "='urn:" + QByteArray::number(i) + "'>";
        close += "</e>";
    }
    return open + close;
}

// The shapes that got past the byte pre-scan into Qt's recursive DOM builder, or made it
// allocate without bound: a document type declaration and what the item holds.
// The start of the reader's message for a document nested deeper than the limit.
QString tooDeep()
{
    // Built from maxElementDepth, so the expected text follows the limit when that changes.
    return QStringLiteral("nested deeper than %1").arg(maxElementDepth);
}

// The doctype goes before the family's head and the body between head and tail. The warning need
// only occur somewhere in the reader's message.
struct HostileShape
{
    const char *name;
    QByteArray doctype;
    QByteArray body;
    QString warning;
};

QVector<HostileShape> hostileShapes()
{
    // At 1200 references this text would expand to 1.2 billion characters, and midText at 100000
    // references to 400 million. One shape has large expansions and the other has many, so a limit
    // on entity size or on the number of references alone would not cover both.
    const QByteArray bigText(1000000, 'x');
    const QByteArray midText(4000, 'y');
    QByteArray fiveThousand;
    for (int i = 0; i < 5000; ++i)
        fiveThousand += "<!ENTITY d" + QByteArray::number(i) + " 'x'>";
    // A lone quote or a comment opener means nothing inside a processing instruction; a scan that
    // takes it for syntax skips the run behind it. In the fourth row the comment ends at the
    // second closing mark, just before the run.
    return {
        {"markup in an entity", "<!DOCTYPE x [<!ENTITY e \"" + nestedRun(30000) + "\">]>", "&e;", tooDeep()},
        {"quote in a processing instruction of the subset", "<!DOCTYPE x [<?p \"?>]>", nestedRun(30000),
         tooDeep()},
        {"comment opener in a processing instruction of the subset", "<!DOCTYPE x [<?p <!-- ?>]>", nestedRun(30000),
         tooDeep()},
        {"comment that looks closed at its start", QByteArray(), "<!-->-->" + nestedRun(30000) + "]]>",
         tooDeep()},
        {"attributes in an entity", "<!DOCTYPE x [<!ENTITY e \"<e" + attributeRun(30000, "a") + "/>\">]>", "&e;",
         "attributes on an element"},
        {"namespace declarations in an entity", "<!DOCTYPE x [<!ENTITY e \"" + declaringRun(2000) + "\">]>", "&e;",
         "namespace declarations in scope"},
        {"a large entity referenced often", "<!DOCTYPE x [<!ENTITY e '" + bigText + "'>]>", QByteArray("&e;").repeated(1200),
         "entity expansion too large"},
        {"a mid-sized entity referenced very often", "<!DOCTYPE x [<!ENTITY e '" + midText + "'>]>",
         QByteArray("&e;").repeated(100000), "entity expansion too large"},
        {"declarations inside a parameter entity", "<!DOCTYPE x [<!ENTITY % p \"" + fiveThousand + "\"> %p;]>", "t",
         QStringLiteral("more than %1 entity declarations").arg(maxEntityDeclarations)},
        {"undeclared entity in a link", QByteArray(), "<a href='http://example.org/?x=1&foo;y=2'/>", "undeclared entity &foo;"},
        {"undeclared entity in a term", QByteArray(), "<a term='Caf&eacute;'/>", "undeclared entity &eacute;"},
    };
}

} // namespace

class tst_MarkupLimitsFamilies : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this first and skips the tests if it fails. A slip in a head or tail thus shows
    // up here, and not as a refusal that the later tests would take for the expected one.
    void initTestCase()
    {
        // The fixtures themselves must be feeds of their family.
        for (const QByteArray name : {"rss2", "atom", "rdf"}) {
            const FeedPtr feed = parse(DocumentSource(deepFeed(name, family(name).depth + 1, true), QString()));
            QVERIFY2(feed, name.constData());
            QCOMPARE(familyOf(feed), name);
        }
    }

    void nesting_data()
    {
        QTest::addColumn<QByteArray>("family");
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("accepted");
        // The first two rows of each family pin the boundary: maxElementDepth is the last depth
        // accepted and one more is refused.
        for (const char *name : {"rss2", "atom", "rdf"}) {
            QTest::addRow("%s at the limit", name) << QByteArray(name) << maxElementDepth << true << true;
            QTest::addRow("%s just over", name) << QByteArray(name) << maxElementDepth + 1 << true << false;
            // Far beyond what overflows the stack in the DOM; once closed, once left open.
            QTest::addRow("%s far over", name) << QByteArray(name) << 300000 << true << false;
            QTest::addRow("%s far over unclosed", name) << QByteArray(name) << 300000 << false << false;
        }
    }

    void nesting()
    {
        QFETCH(QByteArray, family);
        QFETCH(int, depth);
        QFETCH(bool, closed);
        QFETCH(bool, accepted);

        const DocumentSource source(deepFeed(family, depth, closed), QString());
        const WarningCounter warnings;
        const FeedPtr feed = parse(source);
        if (accepted) {
            QVERIFY(feed);
            QCOMPARE(parserCollection()->lastError(), NoError);
            QCOMPARE(familyOf(feed), family);
            const FeedTraversal traversal = FeedTraversal::of(*feed, FeedTraversal::WithDumps);
            QVERIFY2(traversal.faults.isEmpty(), qPrintable(traversal.faults.join(QLatin1String("; "))));
            QCOMPARE(traversal.items, 1);
            QCOMPARE(warnings.count(), 0);
        } else {
            QVERIFY(!feed);
            QCOMPARE(parserCollection()->lastError(), MalformedXml);
            // The count is compared first because QCOMPARE leaves the function on failure, so
            // first() below is not reached with an empty list.
            QCOMPARE(warnings.count(), 1);
            QVERIFY2(warnings.messages().first().contains(tooDeep()),
                     qPrintable(warnings.messages().first()));
        }
    }
    // Each shape, in each family and each Unicode encoding, is refused as not well-formed.
    void hostileShapes_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("warning");
        for (const char *family : {"rss2", "atom", "rdf"}) {
            // The leading colons are needed here and below: the loop variable hides the function
            // family(), and the slot hostileShapes() hides the function that returns the shapes.
            const Family f = ::family(family);
            for (const HostileShape &shape : ::hostileShapes()) {
                const QString feed = QString::fromUtf8(shape.doctype + f.head + shape.body + f.tail);
                const QString warning = shape.warning;
                QTest::addRow("%s, %s, UTF-8", family, shape.name) << feed.toUtf8() << warning;
                QTest::addRow("%s, %s, UTF-16BE with byte order mark", family, shape.name)
                    << OrvaneTest::encodedUnicode(feed, 2, true, true) << warning;
                QTest::addRow("%s, %s, UTF-32LE", family, shape.name) << OrvaneTest::encodedUnicode(feed, 4, false, false) << warning;
            }
            // Encodings the pre-scan did not decode, hiding markup from it.
            const QByteArray utf7 = "<?xml version='1.0' encoding='UTF-7'?>" + f.head
                + nestedRun(30000).replace("<", "+ADw-").replace(">", "+AD4-") + f.tail;
            // In UTF-7, +ADw- and +AD4- stand for the two angle brackets, so the run has none in
            // its bytes, while the declaration, head and tail stay plain ASCII.
            QTest::addRow("%s, markup written in UTF-7", family) << utf7 << tooDeep();
            const QByteArray utf7Entity = "<?xml version='1.0' encoding='UTF-7'?>" + f.head + "a+ACY-nbsp;b" + f.tail;
            QTest::addRow("%s, undeclared entity written in UTF-7", family) << utf7Entity << QStringLiteral("undeclared entity &nbsp;");
            // Two-byte characters whose bytes read as "<!--" in ASCII.
            const QByteArray iso2022 = "<?xml version='1.0' encoding='ISO-2022-JP'?>" + f.head
                + "\x1b$B<!--\x1b(B" + nestedRun(30000) + f.tail;
            // The escape sequence before the four bytes switches to a two-byte character set, and
            // the one after them switches back to ASCII. A scan that ignores both sees a comment
            // open and misses the run.
            QTest::addRow("%s, ISO-2022-JP bytes that look like markup", family) << iso2022 << tooDeep();
        }
    }

    void hostileShapes()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, warning);
        const WarningCounter warnings;
        const FeedPtr feed = parse(DocumentSource(xml, QString()));
        QVERIFY(!feed);
        QCOMPARE(parserCollection()->lastError(), MalformedXml);
        QCOMPARE(warnings.count(), 1);
        QVERIFY2(warnings.messages().first().contains(warning), qPrintable(warnings.messages().first()));
    }
};

QTEST_GUILESS_MAIN(tst_MarkupLimitsFamilies)
#include "tst_markuplimits_families.moc"
