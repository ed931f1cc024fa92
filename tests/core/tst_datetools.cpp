/*
 * Pins down how date texts in ISO 8601 and RFC 822 notation are turned into instants, and how a
 * count of seconds is turned back into text. Rows of text and expected result are built by the
 * _data functions, and the test function of the same name runs once per row. Results are checked
 * in two forms: an unsigned count of seconds since 1970, where 0 means no date, and a UTC
 * QDateTime, where a null value means no date. The count covers 1970 to 2106 while the QDateTime
 * covers years 1 to 9999, so a text can be a date in one form and none in the other. The zone
 * table and its documentation are also held equal.
 */
#include <Orvane/datetools.h>

#include "dates/zonetable_p.h"

#include <QtTest>

using namespace Orvane;

// Qt Test finds the private slots through the meta-object and pairs name() with name_data(). The
// slots share no members, so they can be run singly or in another order.
class tst_DateTools : public QObject
{
    Q_OBJECT

private slots:
    // Rows for parseDate(), which takes a hint but also reads the other notation. Many rows share
    // one expected count on purpose: different spellings of one instant must agree. 1071340202 is
    // 2003-12-13T18:30:02Z, 1031356801 is 2002-09-07T00:00:01Z and 1139529585 is
    // 2006-02-09T23:59:45Z.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hint");
        // The value streamed into a column must have exactly the column's type, hence the u
        // suffixes on the counts and the int() around the hints. A plain 0 here would stop the
        // test with an assertion.
        QTest::addColumn<uint>("expected");
        QTest::newRow("iso with zone") << QStringLiteral("2003-12-13T18:30:02Z") << int(ISODate) << 1071340202u;
        // 20:30:02 at two hours ahead of UTC is 18:30:02Z, so the count equals that of the row
        // before.
        QTest::newRow("iso offset") << QStringLiteral("2003-12-13T20:30:02+02:00") << int(ISODate) << 1071340202u;
        // A date without a time of day stands for 12:00 UTC: 1071316800 is 6:30:02, or 23402
        // seconds, before 1071340202.
        QTest::newRow("iso date only is noon utc") << QStringLiteral("2003-12-13") << int(ISODate) << 1071316800u;
        // Midnight without a zone counts as a missing time of day and gives the same noon as the
        // bare date.
        QTest::newRow("iso bare midnight is noon utc") << QStringLiteral("2003-12-13T00:00:00") << int(ISODate) << 1071316800u;
        // With a zone, midnight is taken as written: 1071273600 is 43200 seconds before the noon
        // of the two rows above.
        QTest::newRow("iso midnight with zone") << QStringLiteral("2003-12-13T00:00:00Z") << int(ISODate) << 1071273600u;
        QTest::newRow("rfc") << QStringLiteral("Sat, 07 Sep 2002 00:00:01 GMT") << int(RFCDate) << 1031356801u;
        // The offset is subtracted, so a negative one moves the time forward: 13:30:02 plus 5
        // hours is 18:30:02Z.
        QTest::newRow("rfc offset") << QStringLiteral("Sat, 13 Dec 2003 13:30:02 -0500") << int(RFCDate) << 1071340202u;
        // The zones RFC 822 names stand for fixed offsets, whatever case they are written in.
        QTest::newRow("rfc PDT") << QStringLiteral("Fri, 28 Apr 2006 12:03:11 PDT") << int(RFCDate) << 1146250991u;
        QTest::newRow("rfc pst lower case") << QStringLiteral("Sat, 13 Dec 2003 10:30:02 pst") << int(RFCDate) << 1071340202u;
        QTest::newRow("rfc EST") << QStringLiteral("Sat, 13 Dec 2003 13:30:02 EST") << int(RFCDate) << 1071340202u;
        // The name alone decides the offset, not the season. Although February has no daylight
        // time, CDT is read as five hours behind UTC: 17:59:45 becomes 22:59:45Z, one hour before
        // the 23:59:45Z of the two-digit year rows.
        QTest::newRow("rfc CDT") << QStringLiteral("Thu, 09 Feb 2006 17:59:45 CDT") << int(RFCDate) << 1139525985u;
        QTest::newRow("rfc MST, ISO hint") << QStringLiteral("Sat, 13 Dec 2003 11:30:02 MST") << int(ISODate) << 1071340202u;
        QTest::newRow("rfc GMT stays") << QStringLiteral("Sat, 13 Dec 2003 18:30:02 GMT") << int(RFCDate) << 1071340202u;
        QTest::newRow("rfc UT stays") << QStringLiteral("Sat, 13 Dec 2003 18:30:02 UT") << int(RFCDate) << 1071340202u;
        // The hint does not shut out the other notation. This row and the next cross hint and text
        // in both directions.
        QTest::newRow("rfc through iso hint") << QStringLiteral("Sat, 07 Sep 2002 00:00:01 GMT") << int(ISODate) << 1031356801u;
        QTest::newRow("iso through rfc hint") << QStringLiteral("2003-12-13T18:30:02Z") << int(RFCDate) << 1071340202u;
        // 7 is cast to DateFormat in parse(); a value that names no format must still give a
        // reading.
        QTest::newRow("unknown hint value acts as iso") << QStringLiteral("2003-12-13T18:30:02Z") << 7 << 1071340202u;
        QTest::newRow("empty") << QString() << int(ISODate) << 0u;
        QTest::newRow("not a date") << QStringLiteral("next Tuesday") << int(RFCDate) << 0u;
        QTest::newRow("garbage") << QStringLiteral("2003-13-45T99:99") << int(ISODate) << 0u;
        // What the unsigned count cannot hold is no date, rather than a wrapped instant.
        QTest::newRow("first second") << QStringLiteral("1970-01-01T00:00:01Z") << int(ISODate) << 1u;
        // 0xFFFFFFFF is 4294967295, the largest count an unsigned 32-bit value holds, and must
        // still be accepted.
        QTest::newRow("last second") << QStringLiteral("2106-02-07T06:28:15Z") << int(ISODate) << 0xFFFFFFFFu;
        QTest::newRow("rfc last second") << QStringLiteral("Sun, 07 Feb 2106 06:28:15 GMT") << int(RFCDate) << 0xFFFFFFFFu;
        QTest::newRow("after the last second") << QStringLiteral("2106-02-07T06:28:16Z") << int(ISODate) << 0u;
        QTest::newRow("rfc after the last second") << QStringLiteral("Sun, 07 Feb 2106 06:28:16 GMT") << int(RFCDate) << 0u;
        // Noon of this day is 253402257600 seconds after the epoch. Cut to 32 bits that would be
        // 4294154432, so this row tells a refused date from a wrapped one. The rows one second
        // past the limit cannot, as 4294967296 wraps to 0 by itself.
        QTest::newRow("year 9999") << QStringLiteral("9999-12-31") << int(ISODate) << 0u;
        QTest::newRow("before epoch") << QStringLiteral("1969-12-31T23:59:59Z") << int(ISODate) << 0u;
        // The range applies to the instant in UTC, not to the date as written: 00:59:59 at +01:00
        // is 23:59:59Z on the last day of 1969, one second before the epoch.
        QTest::newRow("before epoch, offset") << QStringLiteral("1970-01-01T00:59:59+01:00") << int(ISODate) << 0u;
        QTest::newRow("year 1") << QStringLiteral("0001-01-01") << int(ISODate) << 0u;
        QTest::newRow("1776") << QStringLiteral("1776-07-04T12:00:00Z") << int(ISODate) << 0u;
        QTest::newRow("rfc 1969") << QStringLiteral("Wed, 31 Dec 1969 23:59:59 GMT") << int(RFCDate) << 0u;
        QTest::newRow("rfc 1900, iso hint") << QStringLiteral("Mon, 01 Jan 1900 00:00:00 GMT") << int(ISODate) << 0u;
        // RFC 822 forms that Qt refuses: two-digit years (00-49 as 20xx, 50-99 as 19xx), names in
        // any case, a date folded over lines.
        QTest::newRow("two-digit year") << QStringLiteral("Thu, 09 Feb 06 23:59:45 GMT") << int(RFCDate) << 1139529585u;
        // 49 is the last year read as 20xx, so this is 2049. The count lies above 2147483647 and
        // would not fit a signed 32-bit value.
        QTest::newRow("two-digit year 49") << QStringLiteral("Tue, 09 Feb 49 23:59:45 +0000") << int(RFCDate) << 2496527985u;
        // 00 and 99 meet at the turn of the century: 2000-01-01T00:00:00Z is 946684800, and the
        // next row, one second earlier in 1999, is 946684799.
        QTest::newRow("two-digit year 00") << QStringLiteral("Sat, 01 Jan 00 00:00:00 GMT") << int(RFCDate) << 946684800u;
        QTest::newRow("two-digit year 99") << QStringLiteral("Fri, 31 Dec 99 23:59:59 GMT") << int(RFCDate) << 946684799u;
        QTest::newRow("two-digit year 70, no day name")
            << QStringLiteral("01 Jan 70 00:00:01 GMT") << int(RFCDate) << 1u;
        // 69 becomes 1969, so the text is readable but lies one second before the epoch, which the
        // count can only report as 0.
        QTest::newRow("two-digit year 69 is before the epoch")
            << QStringLiteral("31 Dec 69 23:59:59 GMT") << int(RFCDate) << 0u;
        // Three digits count from 1900: 1900 + 106 is 2006, the same instant as in the two-digit
        // row for 06.
        QTest::newRow("three-digit year") << QStringLiteral("Thu, 09 Feb 106 23:59:45 GMT") << int(RFCDate) << 1139529585u;
        QTest::newRow("two-digit year, zone name, iso hint")
            << QStringLiteral("Thu, 09 Feb 06 18:59:45 EST") << int(ISODate) << 1139529585u;
        QTest::newRow("lower-case names") << QStringLiteral("thu, 09 feb 2006 23:59:45 gmt") << int(RFCDate) << 1139529585u;
        QTest::newRow("upper-case names") << QStringLiteral("THU, 09 FEB 2006 23:59:45 GMT") << int(RFCDate) << 1139529585u;
        QTest::newRow("long day name in capitals")
            << QStringLiteral("THURSDAY, 09 Feb 2006 23:59:45 GMT") << int(RFCDate) << 1139529585u;
        QTest::newRow("lower-case day name") << QStringLiteral("sat, 07 Sep 2002 00:00:01 GMT") << int(RFCDate) << 1031356801u;
        QTest::newRow("upper-case day name") << QStringLiteral("SAT, 07 Sep 2002 00:00:01 GMT") << int(RFCDate) << 1031356801u;
        QTest::newRow("lower-case month") << QStringLiteral("Sat, 07 sep 2002 00:00:01 GMT") << int(RFCDate) << 1031356801u;
        QTest::newRow("upper-case month") << QStringLiteral("Sat, 07 SEP 2002 00:00:01 GMT") << int(RFCDate) << 1031356801u;
        QTest::newRow("two-digit year 02") << QStringLiteral("Sat, 07 Sep 02 00:00:01 GMT") << int(RFCDate) << 1031356801u;
        QTest::newRow("folded") << QStringLiteral("Thu, 09 Feb 2006\r\n    23:59:45 GMT") << int(RFCDate) << 1139529585u;
        QTest::newRow("folded everywhere")
            << QStringLiteral("\n  Thu,\n\t09 Feb\n 2006 23:59:45\r\n GMT\n") << int(RFCDate) << 1139529585u;
        // Lower-case day name, capital month, one-digit day, folded line, two-digit year and
        // numeric offset together: 17:59:45 plus 6 hours is 23:59:45Z.
        QTest::newRow("all three") << QStringLiteral("thu, 9 FEB\n 06 17:59:45 -0600") << int(RFCDate) << 1139529585u;
        // Forms feeds write beside RFC 822: a known day name without its comma, a month in full.
        QTest::newRow("day name without comma") << QStringLiteral("Sat 07 Sep 02 00:00:01 GMT") << int(RFCDate) << 1031356801u;
        QTest::newRow("month name in full") << QStringLiteral("Sat, 07 september 02 00:00:01 GMT") << int(RFCDate) << 1031356801u;
        // Still no date: what RFC 822 does not allow either.
        QTest::newRow("five-digit year") << QStringLiteral("Sat, 07 sep 20020 00:00:01 GMT") << int(RFCDate) << 0u;
        QTest::newRow("one-digit year") << QStringLiteral("Sat, 07 sep 2 00:00:01 GMT") << int(RFCDate) << 0u;
        // The form is readable with its two-digit year and lower-case names, but February has no
        // 31st. The day must not roll over into March.
        QTest::newRow("invalid field") << QStringLiteral("thu, 31 feb 06 23:59:45 GMT") << int(RFCDate) << 0u;
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(int, hint);
        QFETCH(uint, expected);
        // The hint travels as an int and becomes a DateFormat only here, which is what lets a row
        // carry a value outside the named formats.
        QCOMPARE(parseDate(text, DateFormat(hint)), expected);
    }

    // Unlike parseDate(), the functions for a single notation do not fall back: each must read its
    // own form and give 0 for the other.
    void singleNotations()
    {
        QCOMPARE(parseISODate(QStringLiteral("2003-12-13T18:30:02Z")), 1071340202u);
        QCOMPARE(parseISODate(QStringLiteral("Sat, 07 Sep 2002 00:00:01 GMT")), 0u);
        QCOMPARE(parseRFCDate(QStringLiteral("Sat, 07 Sep 2002 00:00:01 GMT")), 1031356801u);
        QCOMPARE(parseRFCDate(QStringLiteral("2003-12-13T18:30:02Z")), 0u);
    }

    // The RFC 822 reader reads as Qt 5's QDateTime::fromString(…, Qt::RFC2822Date) does, on any
    // Qt: Qt 6 would reject zone names, day names that do not match the date and trailing text.
    // The values are Qt 5's reading; on Qt 5 that reading is checked against them too. The fast
    // path for the common form must agree with the full reading over every row. (Forms Qt
    // refuses and the tools read are rows of parse().)
    void rfcAsQt5_data()
    {
        // Besides the listed forms, rows are generated for 2011 from months, days and zones. An
        // expected 0 means that the text is no date or that its instant does not fit the count.
        // The exact epoch also gives 0, as the row for 1 January 1970 GMT shows.
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("expected");
        // North American zone names are read at their offsets, unlike Qt: see the rows of parse().
        const struct
        {
            // UTF-8, since two rows contain characters outside ASCII: digits of another script,
            // which must not be taken for a day number, and a letter after the time, which is
            // skipped.
            const char *text;
            uint seconds;
        } forms[] = {
            {"Sat, 07 Sep 2002 00:00:01 GMT", 1031356801u},
            {"Sat, 7 Sep 2002 00:00:01 GMT", 1031356801u},
            {"07 Sep 2002 00:00:01 GMT", 1031356801u},
            {"Sat, 07 Sep 2002 00:00:01", 1031356801u},
            {"Sat, 07 Sep 2002 00:00:01 UT", 1031356801u},
            {"Sat, 07 Sep 2002 00:00:01 UTC", 1031356801u},
            {"Sat, 07 Sep 2002 00:00:01 Z", 1031356801u},
            {"Sat, 07 Sep 2002 00:00:01 +0100", 1031353201u},
            {"Sat, 07 Sep 2002 00:00:01 -0530", 1031376601u},
            {"Sat, 07 Sep 2002 00:00:01 -0000", 1031356801u},
            {"Sat, 07 Sep 2002 00:00:01 +1400", 1031306401u},
            {"Sat, 07 Sep 2002 00:00:01  GMT", 1031356801u},
            {"Sat, 07 Sep 2002 00:00:01 GMT ", 1031356801u},
            {"Sat, 07 Sep 2002 00:00:01+0100", 1031353201u},
            {"Sat, 07 Sep 2002 00:00:01 +0100 (CET)", 1031353201u},
            {"Sat,07 Sep 2002 00:00:01 GMT", 1031356801u},
            {"Saturday, 07 Sep 2002 00:00:01 GMT", 1031356801u},
            {"Sat,  07 Sep 2002 00:00:01 GMT", 1031356801u},
            {" Sat, 07 Sep 2002 00:00:01 GMT", 1031356801u},
            {"\tSat, 07 Sep 2002 00:00:01 GMT", 1031356801u},
            {"Sat, 07  Sep 2002 00:00:01 GMT", 1031356801u},
            {"Sat, 07\tSep\t2002\t00:00:01 GMT", 1031356801u},
            {"Sat, 07 Sep 20020 00:00:01 GMT", 0u},
            {"Sat, 007 Sep 2002 00:00:01 GMT", 0u},
            {"Sat, 00 Sep 2002 00:00:01 GMT", 0u},
            {"Sat, 31 Sep 2002 00:00:01 GMT", 0u},
            {"Sat, 29 Feb 2004 12:00:00 GMT", 1078056000u},
            {"Sat, 29 Feb 2003 12:00:00 GMT", 0u},
            {"Sat, 30 Feb 2004 12:00:00 GMT", 0u},
            {"Sat, 07 Sep 2002 24:00:00 GMT", 0u},
            {"Sat, 07 Sep 2002 23:60:00 GMT", 0u},
            {"Sat, 07 Sep 2002 23:59:60 GMT", 0u},
            {"Sat, 07 Sep 2002 00:00 GMT", 1031356800u},
            {"Sat, 07 Sep 2002", 0u},
            {"Sat, 07 Sep 2002 GMT", 0u},
            {"Sat, 07 Sep 2002 00:00:00 GMT", 1031356800u},
            {"Thu, 01 Jan 1970 00:00:00 GMT", 0u},
            {"Thu, 01 Jan 1970 00:00:00 +0100", 0u},
            {"Wed, 31 Dec 1969 23:59:59 GMT", 0u},
            {"Mon, 01 Jan 1900 00:00:00 GMT", 0u},
            {"Sun, 01 Jan 0001 00:00:00 GMT", 0u},
            {"Sat, 01 Jan 0000 00:00:00 GMT", 0u},
            {"Fri, 31 Dec 9999 23:59:59 -1400", 0u},
            {"Tue, 19 Jan 2038 03:14:08 GMT", 2147483648u},
            {"Sun, 07 Feb 2106 06:28:16 GMT", 0u},
            {"Xyz, 07 Sep 2002 00:00:01 GMT", 1031356801u},
            {"Sat, \u0660\u0667 Sep 2002 00:00:01 GMT", 0u},
            {"Sat, 07 Sep 2002 00:00:01 \u00fc", 1031356801u},
            {"Sep 07 2002 00:00:01 GMT", 0u},
            {"Sat Sep 07 00:00:01 2002", 1031356801u},
            {"Sat Sep 07 00:00:01 2002 +0100", 1031353201u},
            {"2002-09-07T00:00:01Z", 0u},
            {"", 0u},
            {"Sat, 07 Sep 2002 00:00:01 GMTX", 1031356801u},
            {"Sat, 07 Sep 2002 00:00:01 -", 1031356801u},
            {"Sat, 07 Sep 2002 00:00 +0100", 1031353200u},
            {"Sat Sep 07 2002", 0u},
            {"Sun, 07 Sep 2002 00:00:01 +0000", 1031356801u},
            {"Sat Sep 07 00:00:01 2002 GMT", 1031356801u},
            {"7 Sep 2002 00:00 GMT", 1031356800u},
            {"Sat, 07 Sep 2002 00:00:01 +0100 +0200", 1031353201u},
            {"Sat, 07 Sep 2002 00:00:01\t-0800", 1031385601u},
        };
        for (const auto &form : forms)
            QTest::newRow(form.text) << QString::fromUtf8(form.text) << form.seconds;
        const char *months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        const struct
        {
            const char *text;
            // Seconds east of UTC, matching the text beside it: +0230 is 2 * 3600 + 30 * 60 =
            // 9000, and -1100 is -39600.
            int offset;
        } zones[] = {{"GMT", 0}, {"+0230", 9000}, {"-1100", -39600}};
        for (int month = 0; month < 12; ++month) {
            // 30 and 31 also produce days that do not exist: 30 and 31 February and the 31st of
            // April, June, September and November. With three zones that makes 18 of the 180 rows
            // expect 0.
            for (int day : {1, 9, 28, 30, 31}) {
                for (const auto &zone : zones) {
                    // Minute and second depend on day and month, so a reader that mixes up fields
                    // gets a different count. Both stay in range: the minute is at most 31 + 11 =
                    // 42, and the second runs from 28 to 58. For 9 September (month 8) the time is
                    // 13:17:50.
                    const QTime time(13, day + month, 59 - day);
                    // The day name is always Mon, whatever day the date falls on, so these rows
                    // also require that a day name not matching the date is ignored. The day
                    // number is written without a leading zero.
                    const QString text = QStringLiteral("Mon, %1 %2 2011 %3 %4")
                                             .arg(day)
                                             .arg(QLatin1String(months[month]))
                                             .arg(time.toString(QStringLiteral("HH:mm:ss")))
                                             .arg(QLatin1String(zone.text));
                    const QDate date(2011, month + 1, day);
                    // The written time is first taken as UTC and the offset is then subtracted.
                    // For 1 January with +0230, 13:01:58 becomes 10:31:58Z. An invalid date must
                    // be caught before the arithmetic, because an invalid QDateTime has no
                    // meaningful count.
                    const uint seconds =
                        date.isValid() ? uint(QDateTime(date, time, Qt::UTC).toSecsSinceEpoch() - zone.offset) : 0;
                    QTest::newRow(qPrintable(text)) << text << seconds;
                }
            }
        }
    }

    void rfcAsQt5()
    {
        QFETCH(QString, text);
        QFETCH(uint, expected);
        QCOMPARE(parseRFCDate(text), expected);
        // On other major versions the test ends with the comparison above, as Qt's own reader is
        // the reference only on Qt 5.
        if (QT_VERSION_MAJOR == 5) {
            // What the date tools make of Qt's reading: invalid is 0, a missing time of day is noon
            // UTC, and so is a date outside what the unsigned count holds.
            QDateTime qt = QDateTime::fromString(text, Qt::RFC2822Date);
            // Stays 0 when Qt refuses the text, the same value parseRFCDate() gives for no date.
            uint seconds = 0;
            if (qt.isValid()) {
                // Only a midnight in local time counts as a missing time of day. "Sat, 07 Sep 2002
                // 00:00:00 GMT" is midnight in UTC and keeps its count of 1031356800.
                if (qt.time().isNull() || (qt.time() == QTime(0, 0) && qt.timeSpec() == Qt::LocalTime)) {
                    // Changing the time spec keeps the date and clock fields instead of converting
                    // them, so the noon set next falls on the day that was written.
                    qt.setTimeSpec(Qt::UTC);
                    qt.setTime(QTime(12, 0));
                }
                // The count stays in 64 bits until the range check below has passed. Narrowing it
                // first would turn an instant before 1970 or after 2106 into a plausible date.
                const qint64 count = qt.toMSecsSinceEpoch() / 1000;
                seconds = count >= 0 && count <= qint64(UINT_MAX) ? static_cast<uint>(count) : 0u;
            }
            QCOMPARE(seconds, expected);
        }
    }

    // Where the tools read an RFC 822 date otherwise than Qt 5 does: offsets Qt 5 skips as
    // trailing text are read, forms it refuses are read, and an offset no zone has makes the
    // text no date instead of a date days off.
    void rfcBeyondQt5_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("expected");
        // The first ten forms are dates. The offsets +01:00, +01 and GMT+1 each take 3600 from
        // 1031356801, and PDT adds 7 hours, giving 1031382001. The last six are refused for their
        // offset: +1500 is too far, while +1400 is still read in rfcAsQt5_data(), +0160 and -1260
        // have 60 minutes, and GMT+130 has three digits.
        const struct
        {
            const char *text;
            uint seconds;
        } forms[] = {
            {"Sat, 07 Sep 2002 00:00:01 +01:00", 1031353201u},
            {"Sat, 07 Sep 2002 00:00:01 +01", 1031353201u},
            {"Sat, 07 Sep 2002 00:00:01 GMT+1", 1031353201u},
            {"Sat 07 Sep 2002 00:00:01 GMT", 1031356801u},
            {"Sat, 07 Sept 2002 00:00:01 GMT", 1031356801u},
            {"Sat, 07 September 2002 00:00:01 GMT", 1031356801u},
            {"Sat, 07 Sep 2002 0:00:01 GMT", 1031356801u},
            {"Sat, 07 Sep 2002 00:00:1 GMT", 1031356801u},
            {"Sat Sep 7 00:00:01 2002", 1031356801u},
            {"Sat, 7 Sep 2002 0:00:01 PDT", 1031382001u},
            {"Sat, 07 Sep 2002 00:00:01 +1500", 0u},
            {"Sat, 07 Sep 2002 00:00:01 +9959", 0u},
            {"Sat, 07 Sep 2002 00:00:01 +0160", 0u},
            {"Sat, 07 Sep 2002 00:00:01 -1260", 0u},
            {"Sat, 07 Sep 2002 00:00:01 +99", 0u},
            {"Sat, 07 Sep 2002 00:00:01 GMT+130", 0u},
        };
        for (const auto &form : forms)
            QTest::newRow(form.text) << QString::fromUtf8(form.text) << form.seconds;
    }

    void rfcBeyondQt5()
    {
        QFETCH(QString, text);
        QFETCH(uint, expected);
        QCOMPARE(parseRFCDate(text), expected);
    }

    // The instant of each date in UTC, years 1 to 9999; an empty expectation is no date. The
    // unsigned count agrees wherever it can hold the instant and is 0 elsewhere.
    void instants_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hint");
        QTest::addColumn<QString>("expected");
        // Plain ints, because the hint column is an int; instants() casts them back to DateFormat.
        const int rfc = RFCDate;
        const int iso = ISODate;
        const struct
        {
            const char *text;
            int hint;
            // Compared character by character with toString(Qt::ISODate), so it must be written in
            // that form: UTC with a Z and whole seconds. The row with 10:00:01.250Z therefore
            // expects 10:00:01Z.
            const char *utc;
        } rows[] = {
            // Zone names: RFC 822's keep their offsets, the table's others theirs, and a name
            // outside the table is UTC, never a guess.
            {"Sat, 07 Sep 2002 10:00:01 CEST", rfc, "2002-09-07T08:00:01Z"},
            {"Sat, 07 Sep 2002 10:00:01 CET", rfc, "2002-09-07T09:00:01Z"},
            {"Sat, 07 Sep 2002 10:00:01 MESZ", rfc, "2002-09-07T08:00:01Z"},
            {"Sat, 07 Sep 2002 10:00:01 BST", rfc, "2002-09-07T09:00:01Z"},
            {"Sat, 07 Sep 2002 10:00:01 EEST", rfc, "2002-09-07T07:00:01Z"},
            {"Sat, 07 Sep 2002 10:00:01 IST", rfc, "2002-09-07T04:30:01Z"},
            {"Sat, 07 Sep 2002 10:00:01 JST", rfc, "2002-09-07T01:00:01Z"},
            {"Sat, 07 Sep 2002 10:00:01 AEST", rfc, "2002-09-07T00:00:01Z"},
            {"Sat, 07 Sep 2002 10:00:01 ACST", rfc, "2002-09-07T00:30:01Z"},
            {"Sat, 07 Sep 2002 10:00:01 NZDT", rfc, "2002-09-06T21:00:01Z"},
            {"Sat, 07 Sep 2002 10:00:01 BRT", rfc, "2002-09-07T13:00:01Z"},
            {"Sat, 07 Sep 2002 10:00:01 NST", rfc, "2002-09-07T13:30:01Z"},
            {"Sat, 07 Sep 2002 10:00:01 AKDT", rfc, "2002-09-07T18:00:01Z"},
            {"Sat, 07 Sep 2002 10:00:01 CST", rfc, "2002-09-07T16:00:01Z"},
            {"Sat, 07 Sep 2002 10:00:01 cest", rfc, "2002-09-07T08:00:01Z"},
            {"Sat, 07 Sep 2002 10:00:01 XYZT", rfc, "2002-09-07T10:00:01Z"},
            {"Sat, 07 Sep 2002 10:00:01 SST", rfc, "2002-09-07T10:00:01Z"},
            {"Sat, 07 Sep 2002 10:00:01 A", rfc, "2002-09-07T10:00:01Z"},
            {"Sat, 07 Sep 2002 10:00:01 CEST (Berlin)", rfc, "2002-09-07T08:00:01Z"},
            // Offsets written after GMT or UTC, or with a colon, and an offset comment after.
            {"Sat, 07 Sep 2002 10:00:01 GMT+2", rfc, "2002-09-07T08:00:01Z"},
            {"Sat, 07 Sep 2002 10:00:01 GMT-0300", rfc, "2002-09-07T13:00:01Z"},
            {"Sat, 07 Sep 2002 10:00:01 UTC+05:30", rfc, "2002-09-07T04:30:01Z"},
            {"Sat, 07 Sep 2002 10:00:01 +05:30", rfc, "2002-09-07T04:30:01Z"},
            {"Sat, 07 Sep 2002 10:00:01 +0200 (CEST)", rfc, "2002-09-07T08:00:01Z"},
            // Comments stand where blanks may, nested and with escaped parentheses.
            {"Thu (oh how I hate thursdays), 16(th) Feb(ruary) 2006 01:39 +0000 (GMT)", rfc, "2006-02-16T01:39:00Z"},
            {"Thu, 09 (nested (comment) Mar)Feb(escaped comment\\) 2005) 2006()23:59:45 +0000", rfc, "2006-02-09T23:59:45Z"},
            {"Thu, 09 Feb 2006 23:59:45 +0100 (unclosed", rfc, "2006-02-09T22:59:45Z"},
            {"Thu, 09 (Feb) 2006 23:59:45 +0000", rfc, ""},
            // Full and shortened names, in English and six other languages of feeds.
            {"Saturday, 07 September 2002 10:00:01 GMT", rfc, "2002-09-07T10:00:01Z"},
            {"Sat, 07 Sept 2002 10:00:01 GMT", rfc, "2002-09-07T10:00:01Z"},
            {"Samstag, 07 März 2002 10:00:01 +0100", rfc, "2002-03-07T09:00:01Z"},
            {"Sa, 07 Mrz 2002 10:00:01 +0100", rfc, "2002-03-07T09:00:01Z"},
            {"Di, 17 Dez 2002 10:00:01 MEZ", rfc, "2002-12-17T09:00:01Z"},
            {"sam., 07 sept. 2002 10:00:01 +0200", rfc, "2002-09-07T08:00:01Z"},
            {"jeudi, 15 août 2002 10:00:01 +0200", rfc, "2002-08-15T08:00:01Z"},
            {"mar., 03 févr. 2004 10:00:01 +0100", rfc, "2004-02-03T09:00:01Z"},
            {"sáb, 07 sep 2002 10:00:01 +0200", rfc, "2002-09-07T08:00:01Z"},
            {"miércoles, 01 ene 2003 10:00:01 GMT", rfc, "2003-01-01T10:00:01Z"},
            {"mar 14 dic 2004 10:00:01 GMT", rfc, "2004-12-14T10:00:01Z"},
            {"gio, 05 giu 2003 10:00:01 +0200", rfc, "2003-06-05T08:00:01Z"},
            {"ven, 25 lug 2003 10:00:01 +0200", rfc, "2003-07-25T08:00:01Z"},
            {"za, 07 mei 2005 10:00:01 +0200", rfc, "2005-05-07T08:00:01Z"},
            {"ma, 04 okt 2004 10:00:01 +0200", rfc, "2004-10-04T08:00:01Z"},
            {"seg, 04 out 2004 10:00:01 -0300", rfc, "2004-10-04T13:00:01Z"},
            {"sexta-feira, 10 dez 2004 10:00:01 -0200", rfc, "2004-12-10T12:00:01Z"},
            {"qua, 04 fev 2004 10:00:01 -0300", rfc, "2004-02-04T13:00:01Z"},
            {"07 Sep 2002 10:00:01 GMT", rfc, "2002-09-07T10:00:01Z"},
            {"07-Sep-2002 10:00:01 GMT", rfc, "2002-09-07T10:00:01Z"},
            {"Sat, 07 Sep 2002 10:00 +0200", rfc, "2002-09-07T08:00:00Z"},
            // ISO 8601: extended, basic, with a space, without the offset's colon, lower case.
            {"2002-09-07T10:00:01+02:00", iso, "2002-09-07T08:00:01Z"},
            {"20020907T100001Z", iso, "2002-09-07T10:00:01Z"},
            {"20020907T100001+0200", iso, "2002-09-07T08:00:01Z"},
            {"20020907T1000Z", iso, "2002-09-07T10:00:00Z"},
            {"20020907", iso, "2002-09-07T12:00:00Z"},
            {"2002-09-07 10:00:01Z", iso, "2002-09-07T10:00:01Z"},
            {"2002-09-07T10:00:01+0200", iso, "2002-09-07T08:00:01Z"},
            {"2002-09-07t10:00:01z", iso, "2002-09-07T10:00:01Z"},
            {"2002-09-07T10:00:01.250Z", iso, "2002-09-07T10:00:01Z"},
            // Ranges: years 1 to 9999, in UTC.
            {"0001-01-01T00:00:00Z", iso, "0001-01-01T00:00:00Z"},
            {"1776-07-04T12:00:00Z", iso, "1776-07-04T12:00:00Z"},
            {"1969-12-31T23:59:59Z", iso, "1969-12-31T23:59:59Z"},
            {"Mon, 01 Jan 1900 00:00:00 GMT", rfc, "1900-01-01T00:00:00Z"},
            {"Sun, 01 Jan 0001 00:00:00 GMT", rfc, "0001-01-01T00:00:00Z"},
            {"2106-02-07T06:28:16Z", iso, "2106-02-07T06:28:16Z"},
            {"2500-06-01T00:00:00+01:00", iso, "2500-05-31T23:00:00Z"},
            {"9999-12-31T23:59:59Z", iso, "9999-12-31T23:59:59Z"},
            {"9999-12-31", iso, "9999-12-31T12:00:00Z"},
            {"Fri, 31 Dec 9999 23:59:59 -1400", rfc, ""},
            {"0000-12-31T23:59:59Z", iso, ""},
            {"0001-01-01T00:00:00+01:00", iso, ""},
            // Garbage is no date, never a plausible one.
            {"", iso, ""},
            {"next Tuesday", rfc, ""},
            {"Sat, 07 Foo 2002 10:00:01 GMT", rfc, ""},
            {"Sat, 32 Sep 2002 10:00:01 GMT", rfc, ""},
            {"Sat, 07 Sep 2002 25:00:01 GMT", rfc, ""},
            {"Sat, 07 Sep 2002 10:00:01 +2500", rfc, ""},
            {"Sat, 07 Sep 2002 10:00:01 UTC+15", rfc, ""},
            {"2002-09-07T10:00:01+25:00", iso, ""},
            {"2002090", iso, ""},
            {"20021307T100001Z", iso, ""},
            {"Foo, 07 Sep", rfc, ""},
            {"Samstag 07 Sep", rfc, ""},
        };
        // The texts hold accented month and day names and need decoding as UTF-8; the expected
        // values are plain ASCII.
        for (const auto &row : rows)
            QTest::newRow(row.text) << QString::fromUtf8(row.text) << row.hint << QString::fromLatin1(row.utc);
    }

    void instants()
    {
        QFETCH(QString, text);
        QFETCH(int, hint);
        QFETCH(QString, expected);
        const QDateTime read = parseDateTime(text, DateFormat(hint));
        if (expected.isEmpty()) {
            // The date has to be null here, and the message shows what was read instead. The early
            // return keeps such rows away from the checks below, which need a date.
            QVERIFY2(read.isNull(), qPrintable(read.toString(Qt::ISODate)));
            QCOMPARE(parseDate(text, DateFormat(hint)), 0u);
            return;
        }
        // Checked separately because two QDateTime values compare equal when they mean the same
        // instant, even if their time specs differ.
        QCOMPARE(read.timeSpec(), Qt::UTC);
        QCOMPARE(read.toString(Qt::ISODate), expected);
        // The single notations agree with the one the hint names when that one reads it.
        const QDateTime single = hint == RFCDate ? parseRFCDateTime(text) : parseISODateTime(text);
        // This binds each row that expects a date to the notation of its hint. An ISO text under
        // the RFC hint would pass the checks above but give a null date here, so such crossed rows
        // belong in parse_data().
        QCOMPARE(single, read);
        const qint64 seconds = read.toSecsSinceEpoch();
        // The count is derived from the instant just checked. 2106-02-07T06:28:16Z is 4294967296,
        // one more than UINT_MAX, so the date is valid while its count is 0. The same holds for
        // 1776 or 1900, whose seconds are negative.
        const uint count = seconds > 0 && seconds <= qint64(UINT_MAX) ? uint(seconds) : 0u;
        QCOMPARE(parseDate(text, DateFormat(hint)), count);
    }

    // A date without a zone is local time, and a bare local midnight noon UTC, in both forms.
    void withoutZone()
    {
        // Built in the zone of the machine running the test, so the expectation follows that zone
        // instead of assuming one. The parser answers in UTC, hence the toUTC() in the comparison.
        const QDateTime local(QDate(2002, 9, 7), QTime(10, 0, 1), Qt::LocalTime);
        QCOMPARE(parseISODateTime(QStringLiteral("2002-09-07T10:00:01")), local.toUTC());
        QCOMPARE(parseISODate(QStringLiteral("2002-09-07T10:00:01")), uint(local.toSecsSinceEpoch()));
        // A year before 1970 shows that the noon rule belongs to the reading of the date and does
        // not depend on the range of the count.
        QCOMPARE(parseISODateTime(QStringLiteral("1850-03-01T00:00:00")), QDateTime(QDate(1850, 3, 1), QTime(12, 0), Qt::UTC));
        QVERIFY(parseISODateTime(QStringLiteral("not a date")).isNull());
        QVERIFY(parseRFCDateTime(QStringLiteral("2002-09-07T10:00:01Z")).isNull());
    }

    // Big hostile texts read as their shape says: open comments, endless names and digits.
    void hostileText()
    {
        // Ends in a blank, so what is appended stands where a zone would. Each run is 1 << 20, or
        // 1048576, characters long.
        const QString date = QStringLiteral("Sat, 07 Sep 2002 10:00:01 ");
        const QDateTime expected(QDate(2002, 9, 7), QTime(10, 0, 1), Qt::UTC);
        // A comment that never closes reaches to the end of the text. No zone is left, and the
        // time is read as UTC.
        QCOMPARE(parseRFCDateTime(date + QString(1 << 20, QLatin1Char('('))), expected);
        // A run of letters is one zone name outside the table, and such names count as UTC.
        QCOMPARE(parseRFCDateTime(date + QString(1 << 20, QLatin1Char('Z'))), expected);
        // The offset is complete before the blank, so the digits after it are trailing text and
        // are ignored: 10:00:01 at +0200 is 08:00:01Z.
        QCOMPARE(parseRFCDateTime(date + QStringLiteral("+0200 ") + QString(1 << 20, QLatin1Char('9'))),
                 expected.addSecs(-2 * 3600));
        // Digits glued to the offset make it none that a zone has.
        QVERIFY(parseRFCDateTime(date + QStringLiteral("+02:00") + QString(1 << 20, QLatin1Char('9'))).isNull());
        // In front of the date, the open comment swallows the date as well, and nothing remains to
        // be read.
        QVERIFY(parseDateTime(QString(1 << 20, QLatin1Char('(')) + date, RFCDate).isNull());
        // A long unknown word before the comma is passed over like the day name Xyz in
        // rfcAsQt5_data(). The hint is ISO, so the text is also turned down as ISO before the RFC
        // reading accepts it.
        QVERIFY(parseDateTime(QString(1 << 20, QChar(0x00E9)) + QStringLiteral(", 07 Sep 2002 10:00:01"), ISODate).isValid());
        QVERIFY(parseDateTime(QString(1 << 20, QLatin1Char('2')), ISODate).isNull());
        QVERIFY(parseDateTime(QStringLiteral("Sat, 07 ") + QString(1 << 20, QLatin1Char('a')) + QStringLiteral(" 2002 10:00"),
                              RFCDate).isNull());
    }

    // The documented zone table is the one the reader uses, row for row.
    void zoneTableIsDocumented()
    {
        // The path is fixed when the test is built and the file is read when it runs, so the
        // source tree must still be in place then.
        QFile doc(QStringLiteral(ORVANE_SOURCE_DIR "/docs/dates-and-links.md"));
        QVERIFY2(doc.open(QIODevice::ReadOnly), qPrintable(doc.fileName()));
        // Captures name, sign, hours and minutes of one table row. Without MultilineOption, ^
        // would match only at the very start of the file. A row written in another layout is not
        // found and shows up as a difference in the comparison below.
        static const QRegularExpression row(QStringLiteral("^\\| `([A-Z]+)` \\| ([+-])(\\d\\d)(\\d\\d) \\|"),
                                            QRegularExpression::MultilineOption);
        QStringList documented;
        for (QRegularExpressionMatchIterator it = row.globalMatch(QString::fromUtf8(doc.readAll())); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            // The sign applies to hours and minutes together: -0330 is -(3 * 60 + 30) = -210.
            // Putting it on the hours alone would give -150.
            const int minutes = match.captured(3).toInt() * 60 + match.captured(4).toInt();
            documented.append(match.captured(1) + QLatin1Char(' ')
                              + QString::number(match.captured(2) == QLatin1String("-") ? -minutes : minutes));
        }
        QStringList table;
        for (const ZoneName *zone = zoneNamesBegin(); zone != zoneNamesEnd(); ++zone)
            table.append(QLatin1String(zone->name) + QLatin1Char(' ') + QString::number(zone->offsetMinutes));
        // Lists compare element by element, so the order of the rows counts too. A zone added to,
        // moved in or removed from the table needs the same change in the document.
        QCOMPARE(documented, table);
        // Each name the table lists is read at its offset.
        for (const ZoneName *zone = zoneNamesBegin(); zone != zoneNamesEnd(); ++zone) {
            const QString text = QStringLiteral("Sat, 07 Sep 2002 12:00:00 ") + QLatin1String(zone->name);
            // Noon in a zone ahead of UTC comes earlier in UTC, hence the minus sign. The table
            // holds minutes and addSecs() takes seconds: an offset of 330 gives -19800 seconds, or
            // 06:30Z.
            QCOMPARE(parseRFCDateTime(text), QDateTime(QDate(2002, 9, 7), QTime(12, 0), Qt::UTC).addSecs(-60 * zone->offsetMinutes));
        }
    }

    void format_data()
    {
        QTest::addColumn<uint>("date");
        QTest::addColumn<QString>("text");
        // 0 is the value the parsers return for no date, so it is written as a null string and not
        // as the epoch.
        QTest::newRow("zero is null") << 0u << QString();
        QTest::newRow("epoch plus one") << 1u << QStringLiteral("Thu Jan 1 00:00:01 1970");
        // The same instant as in the first row of parse_data(), written in UTC whatever the local
        // zone is.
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
        // QString treats null and empty as equal, so the comparison above would also accept an
        // empty string for 0. This one requires the null.
        QCOMPARE(formatted.isNull(), text.isNull());
    }
};

// Supplies main() with a QCoreApplication, so no display is needed. The generated moc code is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_DateTools)
#include "tst_datetools.moc"
