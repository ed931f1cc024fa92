#include <Orvane/documentsource.h>
#include <Orvane/feed.h>
#include <Orvane/parsercollection.h>

#include "core/markuplimits_p.h"
#include "warningcounter.h"

#include <QtTest>

using namespace Orvane;

namespace {

QByteArray declarations(int count, int first = 0)
{
    QByteArray text;
    for (int i = first; i < first + count; ++i)
        text += " xmlns:p" + QByteArray::number(i) + "='urn:x:" + QByteArray::number(i) + "'";
    return text;
}

QByteArray attributes(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += " a" + QByteArray::number(i) + "='v'";
    return text;
}

QByteArray entities(int count)
{
    QByteArray text = "<!DOCTYPE rss [";
    for (int i = 0; i < count; ++i)
        text += "<!ENTITY e" + QByteArray::number(i) + " 'v'>";
    return text + "]>";
}

QByteArray rss(int rootDeclarations, const QByteArray &itemBody = QByteArray())
{
    return "<rss version='2.0'" + declarations(rootDeclarations) + "><channel><title>t</title>"
           "<link>http://example.org/</link><description>d</description><item><title>i</title>"
        + itemBody + "</item></channel></rss>";
}

} // namespace

// Qt's DOM spends time on every element that grows with the square of the namespace
// declarations in scope and of the element's attributes, and references in attribute values
// cost in proportion to the entity declarations, so documents with too many of any are
// refused before they reach it.
class tst_MarkupLimits : public QObject
{
    Q_OBJECT

private slots:
    void scan_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("line");
        const int none = MarkupLimitBreach::None;
        const int namespaces = MarkupLimitBreach::NamespaceDeclarations;
        QTest::newRow("at the limit") << "<a" + declarations(4) + "><b/></a>" << none << 0;
        QTest::newRow("over on the root") << "<a" + declarations(5) + "/>" << namespaces << 1;
        QTest::newRow("inherited and own add up") << "<a" + declarations(3) + ">\n<b" + declarations(2, 3) + "/></a>"
                                                  << namespaces << 2;
        QTest::newRow("siblings do not add up")
            << "<a" + declarations(2) + "><b" + declarations(2, 2) + "></b><c" + declarations(2, 4) + "/></a>" << none << 0;
        QTest::newRow("default namespace counts") << "<a xmlns='urn:d'" + declarations(4) + "/>" << namespaces << 1;
        QTest::newRow("names and values that only resemble one")
            << QByteArray("<a xmlnsx='1' t=' xmlns:p=1' u=\"xmlns='2'\" xmlns:a='1'>xmlns:b='2' <!-- <c xmlns:c='3'"
                          " xmlns:d='4' xmlns:e='5' xmlns:f='6'> --></a>") << none << 0;
        QTest::newRow("scope ends with the element")
            << "<a" + declarations(3) + "><b" + declarations(1, 3) + "></b><c" + declarations(1, 4) + "/></a>" << none << 0;
        const int many = MarkupLimitBreach::Attributes;
        QTest::newRow("attributes at the limit") << "<a><b" + attributes(8) + "/></a>" << none << 0;
        QTest::newRow("attributes over") << "<a>\n<b" + attributes(9) + "></b></a>" << many << 2;
        QTest::newRow("attributes of siblings do not add up")
            << "<a" + attributes(8) + "><b" + attributes(8) + "/></a>" << none << 0;
        QTest::newRow("equals signs in values") << QByteArray("<a t='a=b=c=d=e=f=g=h=i' u=\"=====\"/>") << none << 0;
        const int ents = MarkupLimitBreach::EntityDeclarations;
        QTest::newRow("entities at the limit") << entities(4) + "<rss/>" << none << 0;
        QTest::newRow("entities over") << "\n" + entities(5) + "<rss/>" << ents << 2;
        QTest::newRow("entity declarations in comments and values")
            << QByteArray("<!DOCTYPE rss [<!-- <!ENTITY a 'b'> <!ENTITY c 'd'> --> <!ENTITY x '<!ENTITY y'>"
                          "<!ENTITY z \"<!ENTITY w\">]><rss/>") << none << 0;
        QTest::newRow("depth still checked") << QByteArray("<a><b><c><d><e>") << int(MarkupLimitBreach::Depth) << 1;
    }

    void scan()
    {
        QFETCH(QByteArray, xml);
        QFETCH(int, kind);
        QFETCH(int, line);
        const MarkupLimitBreach breach = findMarkupLimitBreach(xml, 4, 4, 8, 4);
        QCOMPARE(int(breach.kind), kind);
        QCOMPARE(breach.line, line);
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

    void parse()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, accepted);
        QFETCH(QString, warning);
        const WarningCounter warnings;
        const FeedPtr feed = Orvane::parse(DocumentSource(xml, QString()));
        QCOMPARE(bool(feed), accepted);
        QCOMPARE(parserCollection()->lastError(), accepted ? NoError : MalformedXml);
        QCOMPARE(warnings.count(), accepted ? 0 : 1);
        if (accepted)
            QCOMPARE(feed->title(), QStringLiteral("t"));
        else
            QVERIFY2(warnings.messages().first().contains(warning), qPrintable(warnings.messages().first()));
    }
};

QTEST_GUILESS_MAIN(tst_MarkupLimits)
#include "tst_markuplimits.moc"
