/*
 * Checks the scan that measures element nesting in raw bytes before a DOM is built, and that
 * DocumentSource refuses what the scan finds too deep. lineExceedingDepth() is called directly on
 * small snippets and on the same kind of markup in UTF-16 and UTF-32. The last test goes through
 * DocumentSource around maxElementDepth and checks both the verdict and the warning.
 */
#include <Orvane/documentsource.h>

#include "core/markuplimits_p.h"
#include "warningcounter.h"

#include <QtEndian>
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

// Text in UTF-16 (unitSize 2, characters of the BMP only) or UTF-32 (4), optionally after a byte
// order mark.
QByteArray encoded(const QString &text, int unitSize, bool bigEndian, bool bom)
{
    // Working on code points lets one loop serve both widths, and a byte order mark can simply be
    // prepended as U+FEFF to come out in the matching byte order.
    QVector<uint> codePoints = text.toUcs4();
    if (bom)
        codePoints.prepend(0xFEFF);
    QByteArray bytes;
    for (const uint codePoint : qAsConst(codePoints)) {
        char unit[4];
        // The cast to quint16 would cut off a code point above U+FFFF, hence the restriction to
        // the BMP. Two of the four bytes in unit are filled and appended in that case.
        if (unitSize == 2 && bigEndian)
            qToBigEndian(quint16(codePoint), unit);
        else if (unitSize == 2)
            qToLittleEndian(quint16(codePoint), unit);
        else if (bigEndian)
            qToBigEndian(quint32(codePoint), unit);
        else
            qToLittleEndian(quint32(codePoint), unit);
        bytes.append(unit, unitSize);
    }
    return bytes;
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
        // Zero if the limit is never passed, otherwise the line, counted from 1, of the tag that
        // passes it.
        QTest::addColumn<int>("line");
        QTest::newRow("at the limit") << nested(3) << 3 << 0;
        QTest::newRow("one over") << nested(4) << 3 << 1;
        // The second b holds an empty element, which would be at depth 3 if it counted. The limit
        // of 2 is still kept.
        QTest::newRow("siblings do not add up") << QByteArray("<a><b/><b></b><b><c/></b></a>") << 2 << 0;
        QTest::newRow("empty elements do not nest") << QByteArray("<a><b/><b /><b x='1'/></a>") << 1 << 0;
        QTest::newRow("line of the crossing") << QByteArray("<a>\n<b>\n\n<c>") << 2 << 4;
        QTest::newRow("line feeds in skipped markup count")
            << QByteArray("<a><!--\n\n--><b t='\n'>\n<![CDATA[\n]]><c>") << 2 << 6;
        // If either section were taken as unfinished, b and c would be swallowed and the result
        // would be 0.
        QTest::newRow("near terminators in comments")
            << QByteArray("<a><!-- - -- -> --><![CDATA[ ] ]] ]>]]><b>\n<c>") << 2 << 2;
        QTest::newRow("unterminated cdata") << QByteArray("<a><![CDATA[<b><c>") << 1 << 0;
        QTest::newRow("markup in comments") << QByteArray("<a><!-- <b><c><d> --></a>") << 1 << 0;
        QTest::newRow("markup in cdata") << QByteArray("<a><![CDATA[<b><c><d>]]></a>") << 1 << 0;
        // A "<" inside quotes opens nothing and a ">" inside quotes does not end the tag.
        QTest::newRow("markup in attribute") << QByteArray("<a t='<b>' u=\"x>y\"><c/></a>") << 1 << 0;
        QTest::newRow("processing instruction") << QByteArray("<?xml version='1.0'?><?pi <b><c>?><a/>") << 1 << 0;
        // The quoted entity value and the comment contain characters that look like a tag and like
        // the end of the subset. Neither may be taken for one.
        QTest::newRow("doctype with subset")
            << QByteArray("<!DOCTYPE a [<!ENTITY x '<b>'> <!-- ] > --> <!ELEMENT a ANY>]><a><b/></a>") << 1 << 0;
        // The crossing happens at c, so the tag cut off after it does not matter.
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
        QTest::addColumn<int>("unitSize");
        QTest::addColumn<bool>("bigEndian");
        QTest::newRow("utf-16le") << 2 << false;
        QTest::newRow("utf-16be") << 2 << true;
        QTest::newRow("utf-32le") << 4 << false;
        QTest::newRow("utf-32be") << 4 << true;
    }

    void wideEncodings()
    {
        QFETCH(int, unitSize);
        QFETCH(bool, bigEndian);
        // Each with a byte order mark, then the same without one.
        for (const bool bom : {true, false}) {
            const auto encode = [&](const QString &text) { return encoded(text, unitSize, bigEndian, bom); };
            const QByteArray within = encode(QString::fromLatin1(nested(5)));
            const QByteArray beyond = encode(QString::fromLatin1(nested(6)));
            QCOMPARE(lineExceedingDepth(within, 5), 0);
            QCOMPARE(lineExceedingDepth(beyond, 5), 1);
            const QByteArray lines = encode(QStringLiteral("<a>\n<b>\n\n<c>"));
            QCOMPARE(lineExceedingDepth(lines, 2), 4);
        }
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
        // Created before the first read so that both reads below are counted.
        const WarningCounter warnings;
        QCOMPARE(!source.asDomDocument().isNull(), accepted);
        // Reads a second time on purpose: the verdict must stay the same, and the warning count
        // below shows that a refusal is reported once, not per call.
        QCOMPARE(!source.asDomDocument().isNull(), accepted);
        QCOMPARE(warnings.count(), accepted ? 0 : 1);
        if (!accepted)
            QVERIFY(warnings.messages().first().contains(QLatin1String("on line 1")));
    }
};

QTEST_GUILESS_MAIN(tst_NestingGuard)
#include "tst_nestingguard.moc"
