#include <Orvane/datetools.h>
#include <Orvane/documentsource.h>
#include <Orvane/item.h>
#include <Orvane/feed.h>
#include <Orvane/parsercollection.h>

#include <QtTest>

#include <atomic>
#include <thread>

using namespace Orvane;

namespace {

// An application's own form: "day 12345 of the epoch" stands for noon UTC of that day.
QDateTime dayOfEpoch(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^day (\\d+) of the epoch$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return QDateTime();
    return QDateTime(QDate(1970, 1, 1).addDays(match.captured(1).toLongLong()), QTime(12, 0), Qt::UTC);
}

std::atomic<int> laterCalls{0};

} // namespace

// Date parsers an application adds stay for the process, so they have a test program of their own.
class tst_DateParsers : public QObject
{
    Q_OBJECT

private slots:
    void addedFormsAreRead()
    {
        const QString text = QStringLiteral("day 12000 of the epoch");
        QVERIFY(parseDateTime(text, RFCDate).isNull());
        addDateParser(dayOfEpoch);
        // A later parser is asked only for what the earlier ones do not read.
        addDateParser([](const QString &text) {
            ++laterCalls;
            return text == QLatin1String("yesterday-ish") ? QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::OffsetFromUTC, 3600)
                                                         : QDateTime();
        });
        addDateParser(DateParser());

        const QDateTime expected(QDate(2002, 11, 9), QTime(12, 0), Qt::UTC);
        QCOMPARE(parseDateTime(text, RFCDate), expected);
        QCOMPARE(parseISODateTime(text), expected);
        QCOMPARE(parseRFCDate(text), uint(expected.toSecsSinceEpoch()));
        QCOMPARE(laterCalls.load(), 0);
        // The answer counts in UTC.
        const QDateTime other = parseDateTime(QStringLiteral("yesterday-ish"), ISODate);
        QCOMPARE(other.timeSpec(), Qt::UTC);
        QCOMPARE(other, QDateTime(QDate(2001, 2, 3), QTime(3, 5, 6), Qt::UTC));
        // Built-in forms are read first, and what nobody reads is still no date.
        laterCalls = 0;
        QCOMPARE(parseDate(QStringLiteral("2003-12-13T18:30:02Z"), ISODate), 1071340202u);
        QCOMPARE(laterCalls.load(), 0);
        QVERIFY(parseDateTime(QStringLiteral("day x of the epoch"), ISODate).isNull());
        QCOMPARE(laterCalls.load(), 1);
    }

    void feedsReadAddedForms()
    {
        const QByteArray rss("<rss version='2.0'><channel><title>t</title><item><title>a</title>"
                             "<pubDate>day 12000 of the epoch</pubDate></item></channel></rss>");
        const FeedPtr feed = parserCollection()->parse(DocumentSource(rss, QStringLiteral("http://x/feed")));
        QVERIFY(feed);
        QCOMPARE(feed->items().value(0)->published(), QDateTime(QDate(2002, 11, 9), QTime(12, 0), Qt::UTC));
    }

    // Adding while other threads parse is safe (make check-tsan looks closer).
    void addingWhileParsing()
    {
        std::atomic<bool> stop{false};
        std::atomic<int> read{0};
        std::thread reader([&] {
            while (!stop.load() || read.load() == 0)
                read += parseDateTime(QStringLiteral("day 5 of the epoch"), ISODate).isValid() ? 1 : 0;
        });
        for (int i = 0; i < 200; ++i)
            addDateParser([](const QString &) { return QDateTime(); });
        stop = true;
        reader.join();
        QVERIFY(read.load() > 0);
    }
};

QTEST_GUILESS_MAIN(tst_DateParsers)
#include "tst_dateparsers.moc"
