#include <Orvane/datetools.h>

#include <QtTest>

using namespace Orvane;

class tst_DateTools : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hint");
        QTest::addColumn<uint>("expected");
        QTest::newRow("iso with zone") << QStringLiteral("2003-12-13T18:30:02Z") << int(ISODate) << 1071340202u;
        QTest::newRow("iso offset") << QStringLiteral("2003-12-13T20:30:02+02:00") << int(ISODate) << 1071340202u;
        QTest::newRow("iso date only is noon utc") << QStringLiteral("2003-12-13") << int(ISODate) << 1071316800u;
        QTest::newRow("iso bare midnight is noon utc") << QStringLiteral("2003-12-13T00:00:00") << int(ISODate) << 1071316800u;
        QTest::newRow("iso midnight with zone") << QStringLiteral("2003-12-13T00:00:00Z") << int(ISODate) << 1071273600u;
        QTest::newRow("rfc") << QStringLiteral("Sat, 07 Sep 2002 00:00:01 GMT") << int(RFCDate) << 1031356801u;
        QTest::newRow("rfc offset") << QStringLiteral("Sat, 13 Dec 2003 13:30:02 -0500") << int(RFCDate) << 1071340202u;
        // The zones RFC 822 names stand for fixed offsets, whatever case they are written in.
        QTest::newRow("rfc PDT") << QStringLiteral("Fri, 28 Apr 2006 12:03:11 PDT") << int(RFCDate) << 1146250991u;
        QTest::newRow("rfc pst lower case") << QStringLiteral("Sat, 13 Dec 2003 10:30:02 pst") << int(RFCDate) << 1071340202u;
        QTest::newRow("rfc EST") << QStringLiteral("Sat, 13 Dec 2003 13:30:02 EST") << int(RFCDate) << 1071340202u;
        QTest::newRow("rfc CDT") << QStringLiteral("Thu, 09 Feb 2006 17:59:45 CDT") << int(RFCDate) << 1139525985u;
        QTest::newRow("rfc MST, ISO hint") << QStringLiteral("Sat, 13 Dec 2003 11:30:02 MST") << int(ISODate) << 1071340202u;
        QTest::newRow("rfc GMT stays") << QStringLiteral("Sat, 13 Dec 2003 18:30:02 GMT") << int(RFCDate) << 1071340202u;
        QTest::newRow("rfc UT stays") << QStringLiteral("Sat, 13 Dec 2003 18:30:02 UT") << int(RFCDate) << 1071340202u;
        QTest::newRow("rfc through iso hint") << QStringLiteral("Sat, 07 Sep 2002 00:00:01 GMT") << int(ISODate) << 1031356801u;
        QTest::newRow("iso through rfc hint") << QStringLiteral("2003-12-13T18:30:02Z") << int(RFCDate) << 1071340202u;
        QTest::newRow("unknown hint value acts as iso") << QStringLiteral("2003-12-13T18:30:02Z") << 7 << 1071340202u;
        QTest::newRow("empty") << QString() << int(ISODate) << 0u;
        QTest::newRow("not a date") << QStringLiteral("next Tuesday") << int(RFCDate) << 0u;
        QTest::newRow("garbage") << QStringLiteral("2003-13-45T99:99") << int(ISODate) << 0u;
        // Before 1970: the 32-bit pattern of a negative count, not clamped.
        QTest::newRow("before epoch") << QStringLiteral("1969-12-31T23:59:59Z") << int(ISODate) << 0xFFFFFFFFu;
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(int, hint);
        QFETCH(uint, expected);
        QCOMPARE(parseDate(text, DateFormat(hint)), expected);
    }

    void singleNotations()
    {
        QCOMPARE(parseISODate(QStringLiteral("2003-12-13T18:30:02Z")), 1071340202u);
        QCOMPARE(parseISODate(QStringLiteral("Sat, 07 Sep 2002 00:00:01 GMT")), 0u);
        QCOMPARE(parseRFCDate(QStringLiteral("Sat, 07 Sep 2002 00:00:01 GMT")), 1031356801u);
        QCOMPARE(parseRFCDate(QStringLiteral("2003-12-13T18:30:02Z")), 0u);
    }

    void format_data()
    {
        QTest::addColumn<uint>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero is null") << 0u << QString();
        QTest::newRow("epoch plus one") << 1u << QStringLiteral("Thu Jan 1 00:00:01 1970");
        QTest::newRow("utc") << 1071340202u << QStringLiteral("Sat Dec 13 18:30:02 2003");
    }

    void format()
    {
        QFETCH(uint, date);
        QFETCH(QString, text);
        // Qt 5 takes day and month names from the system locale.
        if (QLocale::system().dayName(6, QLocale::ShortFormat) != QLatin1String("Sat"))
            QSKIP("day names here are not English");
        const QString formatted = dateTimeToString(date);
        QCOMPARE(formatted, text);
        QCOMPARE(formatted.isNull(), text.isNull());
    }
};

QTEST_GUILESS_MAIN(tst_DateTools)
#include "tst_datetools.moc"
