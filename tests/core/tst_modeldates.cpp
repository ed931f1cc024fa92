/*
 * Parses small RSS, Atom, RDF and JSON feeds held in the source and checks the dates reported by
 * the feed and its first item. dates_data() supplies a document and three expected instants in
 * UTC, with an empty string for no date; dates() then runs once per row, comparing the instants as
 * ISO text. The expected counts are worked out from the item's own instants, so the table has no
 * numbers for them. A last test goes the other way, from counts to instants, with an Item written
 * in place.
 */
#include <Orvane/feed.h>
#include <Orvane/item.h>
#include <Orvane/orvane.h>

#include <QtTest>

using namespace Orvane;

// The model's instants in every family, and the counts beside them: equal where the count can
// hold the instant, 0 where it cannot.
class tst_ModelDates : public QObject
{
    Q_OBJECT

private slots:
    void dates_data()
    {
        // Values are streamed in column order, and a bare string literal is stored as a QString,
        // so the document has to be wrapped in QByteArray to match its column.
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("published");
        QTest::addColumn<QString>("updated");
        QTest::addColumn<QString>("feedUpdated");

        // CEST is two hours ahead of UTC, so 10:00:01 becomes 08:00:01Z. The year 2200 is past
        // what the count can hold.
        QTest::newRow("rss, CEST and lastBuildDate")
            << QByteArray("<rss version='2.0' xmlns:atom='http://www.w3.org/2005/Atom'><channel><title>r</title>"
                          "<lastBuildDate>Sat, 07 Sep 2002 10:00:01 CEST</lastBuildDate><item><title>i</title>"
                          "<pubDate>Sat, 07 Sep 2002 10:00:01 CEST</pubDate><atom:updated>2200-01-01T00:00:00Z</atom:updated>"
                          "</item></channel></rss>")
            << "2002-09-07T08:00:01Z" << "2200-01-01T00:00:00Z" << "2002-09-07T08:00:01Z";
        // With no lastBuildDate, the channel's pubDate dates the feed, German day and month names
        // included; dc:date serves as both of the item's dates.
        QTest::newRow("rss, dc:date before 1970, channel pubDate")
            << QByteArray("<rss version='2.0' xmlns:dc='http://purl.org/dc/elements/1.1/'><channel><title>r</title>"
                          "<pubDate>Mittwoch, 01 Januar 1800 00:00:00 GMT</pubDate><item><title>i</title>"
                          "<dc:date>1776-07-04T12:00:00Z</dc:date></item></channel></rss>")
            << "1776-07-04T12:00:00Z" << "1776-07-04T12:00:00Z" << "1800-01-01T00:00:00Z";
        // An offset of 25 hours is as unreadable as a word, and neither yields a substitute date.
        QTest::newRow("rss, unparsable is no date")
            << QByteArray("<rss version='2.0'><channel><title>r</title><lastBuildDate>soon</lastBuildDate><item><title>i</title>"
                          "<pubDate>Sat, 07 Sep 2002 10:00:01 +2500</pubDate></item></channel></rss>")
            << "" << "" << "";
        QTest::newRow("atom, published falls back to updated")
            << QByteArray("<feed xmlns='http://www.w3.org/2005/Atom'><title>a</title><id>urn:f</id>"
                          "<updated>1969-07-20T20:17:40Z</updated><entry><id>urn:e</id><title>e</title>"
                          "<updated>20020907T100001Z</updated></entry></feed>")
            << "2002-09-07T10:00:01Z" << "2002-09-07T10:00:01Z" << "1969-07-20T20:17:40Z";
        // A date without a time is read as noon UTC, not midnight.
        QTest::newRow("rdf, dc:date")
            << QByteArray("<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' xmlns='http://purl.org/rss/1.0/'"
                          " xmlns:dc='http://purl.org/dc/elements/1.1/'><channel rdf:about='urn:c'><title>r</title>"
                          "<dc:date>2003-12-13T18:30:02+01:00</dc:date><items><rdf:Seq><rdf:li rdf:resource='urn:1'/></rdf:Seq>"
                          "</items></channel><item rdf:about='urn:1'><title>t</title><dc:date>3000-01-01</dc:date></item></rdf:RDF>")
            << "3000-01-01T12:00:00Z" << "3000-01-01T12:00:00Z" << "2003-12-13T17:30:02Z";
        // Midnight at +01:00 is 23:00 UTC of the day before, which here falls in the previous
        // year.
        QTest::newRow("json, modified only; no feed date")
            << QByteArray("{\"version\": \"https://jsonfeed.org/version/1.1\", \"title\": \"j\", \"items\":"
                          " [{\"id\": \"1\", \"date_modified\": \"1900-01-01T00:00:00+01:00\"}]}")
            << "1899-12-31T23:00:00Z" << "1899-12-31T23:00:00Z" << "";
    }

    void dates()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, published);
        QFETCH(QString, updated);
        QFETCH(QString, feedUpdated);

        const FeedPtr feed = parse(DocumentSource(document, QStringLiteral("http://d.example/feed")));
        QVERIFY(feed);
        const auto utc = [](const QDateTime &date) { return date.isValid() ? date.toUTC().toString(Qt::ISODate) : QString(); };
        QCOMPARE(utc(feed->updated()), feedUpdated);
        const ItemPtr item = feed->items().value(0);
        QVERIFY(item);
        QCOMPARE(utc(item->published()), published);
        QCOMPARE(utc(item->updated()), updated);
        // The utc() helper converts before comparing and would hide a local time, so the stored
        // spec is checked by itself.
        if (item->published().isValid())
            QCOMPARE(item->published().timeSpec(), Qt::UTC);

        // The range test is made in 64 bits before the cast to time_t: 1776 is negative and 2200
        // is 7258118400, above 4294967295, so both give 0.
        const auto count = [](const QDateTime &date) -> time_t {
            const qint64 seconds = date.isValid() ? date.toSecsSinceEpoch() : 0;
            return seconds > 0 && seconds <= qint64(UINT_MAX) ? time_t(seconds) : 0;
        };
        QCOMPARE(item->datePublished(), count(item->published()));
        QCOMPARE(item->dateUpdated(), count(item->updated()));
    }

    // A client's own Item that implements only the counts still has instants.
    void clientItemsHaveInstants()
    {
        // published(), updated() and baseUrl() are left to Item's own versions: 1071340202 seconds
        // become 2003-12-13T18:30:02Z, and a count of 0 becomes a null instant instead of 1970.
        struct Counted : Item
        {
            SpecificItemPtr specificItem() const override { return {}; }
            QString title() const override { return {}; }
            QString link() const override { return {}; }
            QString description() const override { return {}; }
            QString content() const override { return {}; }
            time_t datePublished() const override { return 1071340202; }
            time_t dateUpdated() const override { return 0; }
            QString id() const override { return {}; }
            QList<PersonPtr> authors() const override { return {}; }
            QString language() const override { return {}; }
            QList<EnclosurePtr> enclosures() const override { return {}; }
            QList<CategoryPtr> categories() const override { return {}; }
            int commentsCount() const override { return -1; }
            QString commentsLink() const override { return {}; }
            QString commentsFeed() const override { return {}; }
            QString commentPostUri() const override { return {}; }
            QMultiMap<QString, QDomElement> additionalElements() const override { return {}; }
        } item;
        QCOMPARE(item.published(), QDateTime(QDate(2003, 12, 13), QTime(18, 30, 2), Qt::UTC));
        QVERIFY(item.updated().isNull());
        QVERIFY(item.baseUrl().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_ModelDates)
#include "tst_modeldates.moc"
