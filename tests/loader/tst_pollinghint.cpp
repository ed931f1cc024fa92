/*
 * Checks how long a reader must wait before it asks for a feed again, and which address a load
 * reports once the feed has moved. The table of rules calls pollingHint() directly with a parsed
 * feed, a status, headers and a fixed time, so each result can be compared exactly. The other
 * tests run a Loader on a scripted retriever; there the real clock counts, so the time is checked
 * against two bounds. Small helpers build feeds and headers from fragments, and load() copies out
 * what the loader reports.
 */
#include <Orvane/dataretriever.h>
#include <Orvane/documentsource.h>
#include <Orvane/feed.h>
#include <Orvane/loader.h>
#include <Orvane/parsercollection.h>
#include <Orvane/pollinghint.h>

#include <QtTest>

using namespace Orvane;

namespace {

// A Wednesday; every row counts from it, so nothing depends on the clock.
const QDateTime Now(QDate(2026, 6, 10), QTime(10, 20), Qt::UTC);

FeedPtr feedOf(const QByteArray &xml)
{
    // Empty input stands for "no feed arrived" and gives a null pointer without asking the parser,
    // as the rows for failed answers need.
    if (xml.isEmpty())
        return FeedPtr();
    return parse(DocumentSource(xml, QStringLiteral("http://feeds.example/feed")));
}

// The fragment goes in as raw XML, so a row must supply well-formed elements. The sy prefix is
// bound on the root, which lets fragments use it undeclared; other prefixes must bring their own
// xmlns.
QByteArray rss(const QByteArray &channel)
{
    return "<rss version=\"2.0\" xmlns:sy=\"http://purl.org/rss/1.0/modules/syndication/\"><channel><title>T</title>"
        + channel + "</channel></rss>";
}

// "Name: value" lines.
HttpHeaders headersOf(const QByteArray &lines)
{
    HttpHeaders headers;
    // A name that occurs twice gives two entries in their original order; nothing is merged, so a
    // row can send Cache-Control as separate fields.
    for (const QByteArray &line : lines.split('\n')) {
        const int colon = line.indexOf(':');
        // Only the first colon divides, so the colons in "Expires: Thu, 11 Jun 2026 10:20:00 GMT"
        // stay in the value. Empty input splits into one empty line, which has no colon and adds
        // no header.
        if (colon > 0)
            headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }
    return headers;
}

// A retriever that answers at once with what a test sets.
class ScriptedRetriever : public DataRetriever
{
public:
    // The defaults describe a plain 200 with no headers and no move, so a test sets only what
    // differs. Everything must be set before load(), because the answer is sent from these members
    // on request.
    QByteArray data;
    bool success = true;
    int status = 200;
    HttpHeaders headers;
    QUrl moved;
    QUrl final;

    // The signal is emitted inside the call, so the receiver must be connected before it asks for
    // data.
    void retrieveData(const QUrl &) override { emit dataRetrieved(data, success); }
    int errorCode() const override { return success ? 0 : 3; }
    void abort() override {}
    int httpStatus() const override { return status; }
    HttpHeaders responseHeaders() const override { return headers; }
    QUrl movedPermanentlyTo() const override { return moved; }
    QUrl finalUrl() const override { return final; }
};

struct Loaded
{
    // Stays Aborted when the callback never runs. The tests compare with NoError or
    // RetrieverFailed, so a load that hangs fails there.
    ErrorCode error = Aborted;
    PollingHint hint;
    QUrl moved;
};

// Runs one load to its end and returns copies of the results, so that no test has to touch the
// loader after its callback.
Loaded load(ScriptedRetriever *retriever, const PollingLimits &limits = PollingLimits())
{
    Loaded loaded;
    bool done = false;
    QObject receiver;
    Loader *loader = Loader::create(&receiver, [&](Loader *finished, const FeedPtr &, ErrorCode error) {
        loaded = {error, finished->pollingHint(), finished->movedPermanentlyTo()};
        done = true;
    });
    // Must precede loadFrom(): the retriever answers as soon as it is asked, and limits set later
    // could miss the hint.
    loader->setPollingLimits(limits);
    loader->loadFrom(QUrl(QStringLiteral("http://feeds.example/feed")), retriever);
    // Works whether the callback ran during loadFrom() or still needs the event loop: the
    // condition is tested first, then events are processed for up to five seconds. A timeout only
    // warns here; the caller sees the error left at Aborted.
    if (!QTest::qWaitFor([&done] { return done; }, 5000))
        qWarning("the load did not finish");
    return loaded;
}

} // namespace

class tst_PollingHint : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row,
    // so the names must stay in step.
    void rules_data();
    void rules();
    void throughTheLoader();
    void movesThroughTheLoader_data();
    void movesThroughTheLoader();
};

// Values are streamed in the order of the columns and must match their types exactly. The reason
// is checked along with the time because different rules can give the same time: a ttl of 60 and
// the fallback both mean one hour.
void tst_PollingHint::rules_data()
{
    QTest::addColumn<QByteArray>("feed");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<qint64>("minimum");
    QTest::addColumn<QDateTime>("notBefore");
    QTest::addColumn<QString>("reason");

    // Taken from the library's default, so rows that end at the minimum follow a change to it.
    // Other rows still limit that default: "sy: in RSS 2" expects 1800 seconds to stand, and a
    // Retry-After of 120 must fall below it.
    const qint64 standard = PollingLimits().minimumSeconds;
    const auto at = [](int day, int hour, int minute) { return QDateTime(QDate(2026, 6, day), QTime(hour, minute), Qt::UTC); };
    // %SY% marks where a row puts its schedule elements. replace() changes the array in place, so
    // rows work on a copy of the template.
    const QByteArray rdf("<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" xmlns=\"http://purl.org/rss/1.0/\""
                         " xmlns:sy=\"http://purl.org/rss/1.0/modules/syndication/\">"
                         "<channel rdf:about=\"http://feeds.example/\"><title>T</title><link>http://feeds.example/</link>"
                         "<description>D</description>%SY%</channel></rdf:RDF>");
    const QByteArray atom("<feed xmlns=\"http://www.w3.org/2005/Atom\" xmlns:sy=\"http://purl.org/rss/1.0/modules/syndication/\">"
                          "<title>T</title><id>urn:x</id><updated>2026-06-01T00:00:00Z</updated>%SY%</feed>");
    const QByteArray feed = rss(QByteArray());

    QTest::newRow("nothing said") << feed << 200 << QByteArray() << standard << Now.addSecs(3600) << "fallback";
    // A null feed and status 0 still give a usable hint, not a null one.
    QTest::newRow("no feed, no HTTP") << QByteArray() << 0 << QByteArray() << standard << Now.addSecs(3600) << "fallback";

    // HTTP freshness
    QTest::newRow("max-age") << feed << 200 << QByteArray("Cache-Control: public, max-age=7200") << standard
                             << Now.addSecs(7200) << "max-age";
    // The time already spent in a cache is taken off: 7200 - 600 = 6600 seconds.
    QTest::newRow("max-age less Age") << feed << 200 << QByteArray("Cache-Control: max-age=7200\nAge: 600") << standard
                                      << Now.addSecs(6600) << "max-age";
    // Fails if only the first Cache-Control field is read or if the directive is matched by case.
    QTest::newRow("max-age in a second field") << feed << 200 << QByteArray("Cache-Control: no-transform\nCache-Control: MAX-AGE=5400")
                                               << standard << Now.addSecs(5400) << "max-age";
    // Expires names a moment a full day ahead here, so 4000 seconds shows that max-age wins by
    // rank and not by being later.
    QTest::newRow("max-age outweighs Expires")
        << feed << 200 << QByteArray("Cache-Control: max-age=4000\nExpires: Thu, 11 Jun 2026 10:20:00 GMT") << standard
        << Now.addSecs(4000) << "max-age";
    // The server's clock is a day behind: Expires counts from its Date, not from ours.
    QTest::newRow("Expires against Date")
        << feed << 200 << QByteArray("Date: Tue, 09 Jun 2026 10:20:00 GMT\nExpires: Tue, 09 Jun 2026 12:20:00 GMT")
        << standard << Now.addSecs(7200) << "expires";
    // With no Date to measure from, the stated moment is taken as it stands: 12:50, two and a half
    // hours after Now.
    QTest::newRow("Expires without Date") << feed << 200 << QByteArray("Expires: Wed, 10 Jun 2026 12:50:00 GMT") << standard
                                          << at(10, 12, 50) << "expires";
    // A value that is no date counts as a lifetime of zero, raised to the minimum. It is not
    // treated as absent, which would give the fallback of one hour.
    QTest::newRow("Expires: 0 is already expired") << feed << 200 << QByteArray("Expires: 0") << standard
                                                   << Now.addSecs(standard) << "minimum";
    QTest::newRow("max-age below the minimum") << feed << 200 << QByteArray("Cache-Control: max-age=60") << standard
                                               << Now.addSecs(standard) << "minimum";
    // A year is cut to one day. The day is written out, so this row depends on the default
    // maximum.
    QTest::newRow("max-age beyond the maximum") << feed << 200 << QByteArray("Cache-Control: max-age=31536000") << standard
                                                << Now.addSecs(24 * 3600) << "maximum";
    // Unlike a malformed Expires, an unreadable max-age counts as not sent.
    QTest::newRow("max-age not a number") << feed << 200 << QByteArray("Cache-Control: max-age=soon") << standard
                                          << Now.addSecs(3600) << "fallback";

    // The feed's own elements; the latest rule holds
    QTest::newRow("ttl") << rss("<ttl>120</ttl>") << 200 << QByteArray() << standard << Now.addSecs(7200) << "ttl";
    // The ttl is in minutes, so 120 gives 7200 seconds and the 10800 of max-age is later. The next
    // row turns this round: 240 minutes are 14400 seconds against 3600.
    QTest::newRow("max-age later than ttl") << rss("<ttl>120</ttl>") << 200 << QByteArray("Cache-Control: max-age=10800")
                                            << standard << Now.addSecs(10800) << "max-age";
    QTest::newRow("ttl later than max-age") << rss("<ttl>240</ttl>") << 200 << QByteArray("Cache-Control: max-age=3600")
                                            << standard << Now.addSecs(14400) << "ttl";
    // The period is divided by the frequency: 3600 / 2 = 1800 seconds. With no base given, that is
    // counted from Now and gives 10:50.
    QTest::newRow("sy: in RSS 2") << rss("<sy:updatePeriod>hourly</sy:updatePeriod><sy:updateFrequency>2</sy:updateFrequency>")
                                  << 200 << QByteArray() << standard << Now.addSecs(1800) << "update-schedule";
    // A base fixes the slots at 06:00 each day. Today's has passed at 10:20, so the next is 06:00
    // on the 11th, less than a full day away.
    QTest::newRow("sy:updateBase sets the slots")
        << rss("<sy:updatePeriod>daily</sy:updatePeriod><sy:updateBase>2000-01-01T06:00+00:00</sy:updateBase>") << 200
        << QByteArray() << standard << at(11, 6, 0) << "update-schedule";
    QTest::newRow("RDF syndication module")
        << QByteArray(rdf).replace("%SY%", "<sy:updatePeriod>daily</sy:updatePeriod><sy:updateFrequency>4</sy:updateFrequency>")
        << 200 << QByteArray() << standard << Now.addSecs(6 * 3600) << "update-schedule";
    QTest::newRow("RDF without the module") << QByteArray(rdf).replace("%SY%", "") << 200 << QByteArray() << standard
                                            << Now.addSecs(3600) << "fallback";
    // One day divided by 3 is 8 hours, the same arithmetic as for RSS and RDF.
    QTest::newRow("sy: in Atom")
        << QByteArray(atom).replace("%SY%", "<sy:updatePeriod>daily</sy:updatePeriod><sy:updateFrequency>3</sy:updateFrequency>")
        << 200 << QByteArray() << standard << Now.addSecs(8 * 3600) << "update-schedule";

    // Skipped hours and days, in UTC, move the time to the next free hour
    QTest::newRow("skipHours") << rss("<ttl>60</ttl><skipHours><hour>11</hour><hour>12</hour></skipHours>") << 200
                               << QByteArray() << standard << at(10, 13, 0) << "skip-hours";
    // The ttl leads to 11:20 on Wednesday; the whole day is skipped, so the time moves to midnight
    // and not to 11:20 on Thursday.
    QTest::newRow("skipDays") << rss("<ttl>60</ttl><skipDays><day>Wednesday</day></skipDays>") << 200 << QByteArray()
                              << standard << at(11, 0, 0) << "skip-days";
    // The day rule moves 11:20 to Thursday 00:00, which lies in a skipped hour and moves on to
    // 01:00. The reason names the rule that moved it last.
    QTest::newRow("skipDays, then skipHours")
        << rss("<ttl>60</ttl><skipDays><day>Wednesday</day></skipDays><skipHours><hour>0</hour></skipHours>") << 200
        << QByteArray() << standard << at(11, 1, 0) << "skip-hours";
    // With all 24 hours skipped there is no free hour to move to. The list must then be ignored,
    // leaving the ttl's 11:20.
    QByteArray everyHour;
    for (int hour = 0; hour < 24; ++hour)
        everyHour += "<hour>" + QByteArray::number(hour) + "</hour>";
    QTest::newRow("every hour skipped is none") << rss("<ttl>60</ttl><skipHours>" + everyHour + "</skipHours>") << 200
                                                << QByteArray() << standard << Now.addSecs(3600) << "ttl";

    // 429 and 503: Retry-After alone counts
    QTest::newRow("503, Retry-After in seconds") << QByteArray() << 503 << QByteArray("Retry-After: 7200") << standard
                                                 << Now.addSecs(7200) << "retry-after";
    QTest::newRow("429, Retry-After as a date") << QByteArray() << 429 << QByteArray("Retry-After: Wed, 10 Jun 2026 13:00:00 GMT")
                                                << standard << at(10, 13, 0) << "retry-after";
    QTest::newRow("429, Retry-After below the minimum") << QByteArray() << 429 << QByteArray("Retry-After: 120") << standard
                                                        << Now.addSecs(standard) << "minimum";
    // Same header as the row above, but with no floor the 120 seconds stand, and the reason
    // changes with them.
    QTest::newRow("429, Retry-After under a caller's minimum of 0") << QByteArray() << 429 << QByteArray("Retry-After: 120")
                                                                    << qint64(0) << Now.addSecs(120) << "retry-after";
    // Freshness sent with an error answer says nothing about the feed, so 9000 seconds must not
    // show up in the result.
    QTest::newRow("503 without Retry-After ignores max-age") << QByteArray() << 503 << QByteArray("Cache-Control: max-age=9000")
                                                             << standard << Now.addSecs(3600) << "fallback";
    QTest::newRow("503 with a Retry-After that is none") << QByteArray() << 503 << QByteArray("Retry-After: soon") << standard
                                                         << Now.addSecs(3600) << "fallback";
    QTest::newRow("Retry-After of a 200 is ignored") << feed << 200 << QByteArray("Retry-After: 7200") << standard
                                                     << Now.addSecs(3600) << "fallback";
}

void tst_PollingHint::rules()
{
    QFETCH(QByteArray, feed);
    QFETCH(int, status);
    QFETCH(QByteArray, headers);
    QFETCH(qint64, minimum);
    QFETCH(QDateTime, notBefore);
    QFETCH(QString, reason);

    const FeedPtr parsed = feedOf(feed);
    // Guards the rows themselves: a feed that failed to parse would be null, and rows that expect
    // the fallback could pass without testing anything.
    QCOMPARE(parsed.isNull(), feed.isEmpty());
    PollingLimits limits;
    limits.minimumSeconds = minimum;
    const PollingHint hint = pollingHint(parsed, status, headersOf(headers), Now, limits);
    QVERIFY(!hint.isNull());
    QCOMPARE(hint.reasonName(), reason);
    QCOMPARE(hint.notBefore(), notBefore);
    // Comparing two QDateTime values compares moments, whatever their time zone, so the UTC form
    // needs a check of its own.
    QCOMPARE(hint.notBefore().timeSpec(), Qt::UTC);
}

// The loader counts from the time of the answer, with the caller's limits, and gives a hint
// after a failure too.
void tst_PollingHint::throughTheLoader()
{
    PollingLimits limits;
    // Without a floor, the 600 seconds below stand whatever the default minimum is.
    limits.minimumSeconds = 0;
    const QDateTime before = QDateTime::currentDateTimeUtc();

    auto *feed = new ScriptedRetriever;
    feed->data = rss("<ttl>90</ttl>");
    const Loaded loadedFeed = load(feed, limits);
    QCOMPARE(loadedFeed.error, NoError);
    QCOMPARE(loadedFeed.hint.reason(), PollingHint::TimeToLive);

    auto *busy = new ScriptedRetriever;
    busy->success = false;
    busy->status = 503;
    busy->headers = headersOf("Retry-After: 600");
    const Loaded loadedBusy = load(busy, limits);
    const QDateTime after = QDateTime::currentDateTimeUtc();
    QCOMPARE(loadedBusy.error, RetrieverFailed);
    QCOMPARE(loadedBusy.hint.reason(), PollingHint::RetryAfter);

    // One pair of clock readings encloses both loads, so each answer came between them. A ttl of
    // 90 minutes must then land between before + 5400 and after + 5400 seconds, however slow the
    // run.
    QVERIFY(loadedFeed.hint.notBefore() >= before.addSecs(90 * 60) && loadedFeed.hint.notBefore() <= after.addSecs(90 * 60));
    QVERIFY(loadedBusy.hint.notBefore() >= before.addSecs(600) && loadedBusy.hint.notBefore() <= after.addSecs(600));
}

void tst_PollingHint::movesThroughTheLoader_data()
{
    // An empty first column means that the feed declares no new address; an empty QUrl in the last
    // means that no move is reported.
    QTest::addColumn<QByteArray>("newFeedUrl");
    QTest::addColumn<QUrl>("redirectedTo");
    QTest::addColumn<QUrl>("finalUrl");
    QTest::addColumn<QUrl>("moved");

    const QUrl redirected(QStringLiteral("https://new.example/feed"));
    QTest::newRow("not moved") << QByteArray() << QUrl() << QUrl() << QUrl();
    QTest::newRow("permanent redirect") << QByteArray() << redirected << redirected << redirected;
    QTest::newRow("itunes:new-feed-url")
        << QByteArray("http://podcasts.example/show.xml") << QUrl() << QUrl() << QUrl(QStringLiteral("http://podcasts.example/show.xml"));
    // Resolved against the address the feed was loaded from, so a leading slash keeps the host
    // feeds.example.
    QTest::newRow("itunes:new-feed-url, relative to the feed") << QByteArray("/v2/feed") << QUrl() << QUrl()
                                                               << QUrl(QStringLiteral("http://feeds.example/v2/feed"));
    QTest::newRow("itunes:new-feed-url outweighs a redirect")
        << QByteArray("http://podcasts.example/show.xml") << redirected << redirected
        << QUrl(QStringLiteral("http://podcasts.example/show.xml"));
    QTest::newRow("itunes:new-feed-url naming where it is") << QByteArray("https://new.example/feed") << redirected
                                                            << redirected << redirected;
    // A declared address that is not a web address is dropped, and the load itself still succeeds.
    QTest::newRow("itunes:new-feed-url of another scheme") << QByteArray("javascript:alert(1)") << QUrl() << QUrl() << QUrl();
}

void tst_PollingHint::movesThroughTheLoader()
{
    QFETCH(QByteArray, newFeedUrl);
    QFETCH(QUrl, redirectedTo);
    QFETCH(QUrl, finalUrl);
    QFETCH(QUrl, moved);

    auto *retriever = new ScriptedRetriever;
    // With nothing declared the element is left out, not sent empty. It binds the itunes prefix
    // itself, since rss() binds only sy.
    const QByteArray declared = newFeedUrl.isEmpty()
        ? QByteArray()
        : "<itunes:new-feed-url xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\">" + newFeedUrl
            + "</itunes:new-feed-url>";
    retriever->data = rss(declared);
    retriever->moved = redirectedTo;
    retriever->final = finalUrl;
    const Loaded loaded = load(retriever);
    QCOMPARE(loaded.error, NoError);
    QCOMPARE(loaded.moved, moved);
}

// Supplies the application object whose event loop load() waits on, without a GUI. The .moc is
// included because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(tst_PollingHint)
#include "tst_pollinghint.moc"
