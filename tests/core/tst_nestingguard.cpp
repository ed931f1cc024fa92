#include <Orvane/documentsource.h>

#include "core/markuplimits_p.h"
#include "warningcounter.h"

#include <QTextCodec>
#include <QtTest>

using namespace Orvane;

namespace {

QByteArray nested(int depth, const QByteArray &name = "e")
{
    QByteArray open, close;
    for (int i = 0; i < depth; ++i) {
        open += '<' + name + '>';
        close += "</" + name + '>';
    }
    return open + close;
}

} // namespace

class tst_NestingGuard : public QObject
{
    Q_OBJECT

private slots:
    void scan_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("line");
        QTest::newRow("at the limit") << nested(3) << 3 << 0;
        QTest::newRow("one over") << nested(4) << 3 << 1;
        QTest::newRow("siblings do not add up") << QByteArray("<a><b/><b></b><b><c/></b></a>") << 2 << 0;
        QTest::newRow("empty elements do not nest") << QByteArray("<a><b/><b /><b x='1'/></a>") << 1 << 0;
        QTest::newRow("line of the crossing") << QByteArray("<a>\n<b>\n\n<c>") << 2 << 4;
        QTest::newRow("line feeds in skipped markup count")
            << QByteArray("<a><!--\n\n--><b t='\n'>\n<![CDATA[\n]]><c>") << 2 << 6;
        QTest::newRow("near terminators in comments")
            << QByteArray("<a><!-- - -- -> --><![CDATA[ ] ]] ]>]]><b>\n<c>") << 2 << 2;
        QTest::newRow("unterminated cdata") << QByteArray("<a><![CDATA[<b><c>") << 1 << 0;
        QTest::newRow("markup in comments") << QByteArray("<a><!-- <b><c><d> --></a>") << 1 << 0;
        QTest::newRow("markup in cdata") << QByteArray("<a><![CDATA[<b><c><d>]]></a>") << 1 << 0;
        QTest::newRow("markup in attribute") << QByteArray("<a t='<b>' u=\"x>y\"><c/></a>") << 1 << 0;
        QTest::newRow("processing instruction") << QByteArray("<?xml version='1.0'?><?pi <b><c>?><a/>") << 1 << 0;
        QTest::newRow("doctype with subset")
            << QByteArray("<!DOCTYPE a [<!ENTITY x '<b>'> <!-- ] > --> <!ELEMENT a ANY>]><a><b/></a>") << 1 << 0;
        QTest::newRow("unclosed deep") << QByteArray("<a><b><c><d") << 2 << 1;
        QTest::newRow("stray closing tags") << QByteArray("</x></y><a><b></b></a>") << 2 << 0;
        QTest::newRow("empty") << QByteArray() << 1 << 0;
    }

    void scan()
    {
        QFETCH(QByteArray, xml);
        QFETCH(int, limit);
        QFETCH(int, line);
        QCOMPARE(lineExceedingDepth(xml, limit), line);
    }

    void wideEncodings_data()
    {
        QTest::addColumn<QByteArray>("codec");
        QTest::newRow("utf-16le") << QByteArray("UTF-16LE");
        QTest::newRow("utf-16be") << QByteArray("UTF-16BE");
        QTest::newRow("utf-32le") << QByteArray("UTF-32LE");
        QTest::newRow("utf-32be") << QByteArray("UTF-32BE");
        QTest::newRow("utf-16 with bom") << QByteArray("UTF-16");
    }

    void wideEncodings()
    {
        QFETCH(QByteArray, codec);
        QTextCodec *textCodec = QTextCodec::codecForName(codec);
        QVERIFY(textCodec);
        const QByteArray within = textCodec->fromUnicode(QString::fromLatin1(nested(5)));
        const QByteArray beyond = textCodec->fromUnicode(QString::fromLatin1(nested(6)));
        QCOMPARE(lineExceedingDepth(within, 5), 0);
        QCOMPARE(lineExceedingDepth(beyond, 5), 1);
        const QByteArray lines = textCodec->fromUnicode(QStringLiteral("<a>\n<b>\n\n<c>"));
        QCOMPARE(lineExceedingDepth(lines, 2), 4);
    }

    void sourceRejectsTooDeep_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("at limit") << maxElementDepth << true;
        QTest::newRow("just over") << maxElementDepth + 1 << false;
        // Deep enough to overflow the stack inside Qt's DOM if it ever got there.
        QTest::newRow("far over") << 200000 << false;
    }

    void sourceRejectsTooDeep()
    {
        QFETCH(int, depth);
        QFETCH(bool, accepted);
        const DocumentSource source(nested(depth), QString());
        const WarningCounter warnings;
        QCOMPARE(!source.asDomDocument().isNull(), accepted);
        QCOMPARE(!source.asDomDocument().isNull(), accepted);
        QCOMPARE(warnings.count(), accepted ? 0 : 1);
        if (!accepted)
            QVERIFY(warnings.messages().first().contains(QLatin1String("on line 1")));
    }
};

QTEST_GUILESS_MAIN(tst_NestingGuard)
#include "tst_nestingguard.moc"
