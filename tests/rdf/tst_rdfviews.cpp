// The Dublin Core and update-schedule views of RDF resources.
#include <Orvane/datetools.h>
#include <Orvane/documentsource.h>
#include <Orvane/rdf/document.h>
#include <Orvane/rdf/dublincore.h>
#include <Orvane/rdf/parser.h>
#include <Orvane/rdf/syndicationinfo.h>

#include <QtTest>

using namespace Orvane;

namespace {

// The channel of a document whose channel element holds the given properties.
RDF::DocumentPtr channelWith(const QByteArray &properties)
{
    // The properties are inserted as they are, so they must be well-formed XML and may use the
    // prefixes rdf, dc and sy. Elements without a prefix belong to RSS 1.0.
    const QByteArray xml =
        "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' xmlns='http://purl.org/rss/1.0/'"
        " xmlns:dc='http://purl.org/dc/elements/1.1/'"
        " xmlns:sy='http://purl.org/rss/1.0/modules/syndication/'>"
        "<channel rdf:about='urn:x:c'>" + properties + "</channel></rdf:RDF>";
    // The document stands for its channel, so dc() and syn() called on it read exactly the
    // properties passed in.
    return RDF::Parser().parse(DocumentSource(xml, QString())).staticCast<RDF::Document>();
}

} // namespace

// Each test puts properties into a channel with channelWith() and reads them back through the dc()
// or syn() view, except periodToString(), which needs no document. The expected values also pin
// the fallbacks for absent or unusable text.
class tst_RdfViews : public QObject
{
    Q_OBJECT

private slots:
    void plurals_data();
    void plurals();
    void singularAccessors();
    void date_data();
    void date();
    void dublinCoreDump();
    void stringToPeriod_data();
    void stringToPeriod();
    void periodToString_data();
    void periodToString();
    void updateFrequency_data();
    void updateFrequency();
    void syndicationDump_data();
    void syndicationDump();
};

void tst_RdfViews::plurals_data()
{
    QTest::addColumn<QByteArray>("properties");
    // Filled for the singular accessor, while the next column holds the list from the plural one.
    // The two can disagree about the same input.
    QTest::addColumn<QString>("creator");
    QTest::addColumn<QStringList>("creators");
    QTest::addColumn<QStringList>("contributors");
    QTest::addColumn<QStringList>("subjects");

    QTest::newRow("none") << QByteArray() << QString() << QStringList() << QStringList() << QStringList();
    QTest::newRow("document order")
        << QByteArray("<dc:creator>A</dc:creator><dc:subject>s1</dc:subject><dc:creator>B</dc:creator>"
                      "<dc:contributor>C</dc:contributor><dc:subject>s2</dc:subject>")
        << QStringLiteral("A") << QStringList{"A", "B"} << QStringList{"C"} << QStringList{"s1", "s2"};
    // The first creator is a reference, so the singular accessor returns a null string and does
    // not move on to B. The plural one skips the reference and still delivers B. The empty subject
    // adds nothing to its list.
    QTest::newRow("resource references are no text")
        << QByteArray("<dc:creator rdf:resource='urn:x:p'/><dc:creator>B</dc:creator><dc:subject/>")
        << QString() << QStringList{"B"} << QStringList() << QStringList();
    // The DOM drops white-space-only text, so both elements read as anonymous resources.
    QTest::newRow("empty and blank elements are no text")
        << QByteArray("<dc:creator></dc:creator><dc:creator> </dc:creator><dc:creator>B</dc:creator>")
        << QString() << QStringList{"B"} << QStringList() << QStringList();
}

void tst_RdfViews::plurals()
{
    QFETCH(QByteArray, properties);
    QFETCH(QString, creator);
    QFETCH(QStringList, creators);
    QFETCH(QStringList, contributors);
    QFETCH(QStringList, subjects);

    // The document pointer is a temporary that is gone after this statement, so the view is used
    // here without the document being held.
    const RDF::DublinCore dc = channelWith(properties)->dc();
    QCOMPARE(dc.creator(), creator);
    // QString compares a null string equal to an empty one, so nullness needs a check of its own.
    QCOMPARE(dc.creator().isNull(), creator.isNull());
    QCOMPARE(dc.creators(), creators);
    QCOMPARE(dc.contributors(), contributors);
    QCOMPARE(dc.subjects(), subjects);
}

void tst_RdfViews::singularAccessors()
{
    // Each accessor reads its own property: a mix-up between two of them shows here.
    const char *const names[] = {"contributor", "coverage", "creator", "description", "format",
                                 "identifier", "language", "publisher", "relation", "rights",
                                 "source", "subject", "title", "type"};
    // Each value contains the name of its element, for example "v-rights" in dc:rights, so a wrong
    // value also tells which property was read instead.
    QByteArray properties;
    for (const char *name : names)
        properties += QByteArray("<dc:") + name + ">v-" + name + "</dc:" + name + ">";
    const RDF::DublinCore dc = channelWith(properties)->dc();

    const QList<QPair<QString, QString>> values = {
        {"contributor", dc.contributor()}, {"coverage", dc.coverage()}, {"creator", dc.creator()},
        {"description", dc.description()}, {"format", dc.format()}, {"identifier", dc.identifier()},
        {"language", dc.language()}, {"publisher", dc.publisher()}, {"relation", dc.relation()},
        {"rights", dc.rights()}, {"source", dc.source()}, {"subject", dc.subject()},
        {"title", dc.title()}, {"type", dc.type()}};
    for (const auto &value : values)
        QCOMPARE(value.second, QStringLiteral("v-") + value.first);
    // The date is missing from the names above, and an absent date reads as 0.
    QCOMPARE(dc.date(), time_t(0));
}

// There is no column for the expected time, because the test derives it from the text.
void tst_RdfViews::date_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("ISO 8601 with zone") << QStringLiteral("2026-03-14T09:30:00+01:00");
    QTest::newRow("ISO 8601 date only") << QStringLiteral("2004-02-29");
    QTest::newRow("RFC 822 fallback") << QStringLiteral("Sat, 14 Mar 2026 08:30:00 GMT");
    QTest::newRow("no date") << QStringLiteral("soon");
}

void tst_RdfViews::date()
{
    QFETCH(QString, text);
    const RDF::DublinCore dc = channelWith("<dc:date>" + text.toUtf8() + "</dc:date>")->dc();
    // The expected value comes from parseDate() with the ISO hint. The test shows that the
    // accessor agrees with that function, also for text that holds no date, and not that the
    // function itself reads the text correctly.
    QCOMPARE(dc.date(), time_t(parseDate(text, ISODate)));
}

void tst_RdfViews::dublinCoreDump()
{
    // A title in the RSS 1.0 namespace is no Dublin Core property, so the dump stays null, not
    // merely empty.
    QVERIFY(channelWith("<title>no dc</title>")->dc().debugInfo().isNull());

    // Title comes first and language last here, while the dump below is ordered creator, date,
    // language, rights, title. The order of the output is thus shown not to follow the document.
    const RDF::DublinCore dc = channelWith(
        "<dc:title>T</dc:title><dc:creator>A</dc:creator><dc:creator>B</dc:creator>"
        "<dc:date>2026-03-14T08:30:00Z</dc:date><dc:rights>R</dc:rights><dc:language>en</dc:language>")->dc();
    const unsigned int date = parseDate(QStringLiteral("2026-03-14T08:30:00Z"), ISODate);
    // Guards the expectation: with a failed parse, the text below would be built from a
    // meaningless time.
    QVERIFY(date != 0);
    // Only the first creator is dumped, B does not appear. Properties that are absent get no line.
    QCOMPARE(dc.debugInfo(), QStringLiteral("dc:creator: #A#\n"
                                            "dc:date: #%1#\n"
                                            "dc:language: #en#\n"
                                            "dc:rights: #R#\n"
                                            "dc:title: #T#\n")
                                 .arg(dateTimeToString(date)));
}

// Words are matched exactly, including case and blanks, and whatever does not match falls back to
// Daily.
void tst_RdfViews::stringToPeriod_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("period");

    QTest::newRow("hourly") << QStringLiteral("hourly") << int(RDF::SyndicationInfo::Hourly);
    QTest::newRow("daily") << QStringLiteral("daily") << int(RDF::SyndicationInfo::Daily);
    QTest::newRow("weekly") << QStringLiteral("weekly") << int(RDF::SyndicationInfo::Weekly);
    QTest::newRow("monthly") << QStringLiteral("monthly") << int(RDF::SyndicationInfo::Monthly);
    QTest::newRow("yearly") << QStringLiteral("yearly") << int(RDF::SyndicationInfo::Yearly);
    QTest::newRow("capital initial") << QStringLiteral("Hourly") << int(RDF::SyndicationInfo::Daily);
    // The blank is not trimmed on either path, neither in the direct conversion nor when the text
    // is read from the element.
    QTest::newRow("leading blank") << QStringLiteral(" hourly") << int(RDF::SyndicationInfo::Daily);
    QTest::newRow("empty") << QString() << int(RDF::SyndicationInfo::Daily);
    QTest::newRow("other word") << QStringLiteral("fortnightly") << int(RDF::SyndicationInfo::Daily);
}

void tst_RdfViews::stringToPeriod()
{
    QFETCH(QString, text);
    QFETCH(int, period);
    QCOMPARE(int(RDF::SyndicationInfo::stringToPeriod(text)), period);
    // Takes the same text through a document, to show that updatePeriod() follows the same
    // mapping. In the empty row the element has no text to offer, and the result is Daily as well.
    QCOMPARE(int(channelWith("<sy:updatePeriod>" + text.toUtf8() + "</sy:updatePeriod>")->syn().updatePeriod()),
             period);
}

// The periods are given as plain numbers, which pins the enumerators to 0 to 4 in this order.
// Reordering them would fail these rows.
void tst_RdfViews::periodToString_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<QString>("text");

    QTest::newRow("Hourly") << 0 << QStringLiteral("hourly");
    QTest::newRow("Daily") << 1 << QStringLiteral("daily");
    QTest::newRow("Weekly") << 2 << QStringLiteral("weekly");
    QTest::newRow("Monthly") << 3 << QStringLiteral("monthly");
    QTest::newRow("Yearly") << 4 << QStringLiteral("yearly");
    // One past Yearly: a number without a period gives a null string and not the Daily fallback
    // used in the other direction.
    QTest::newRow("out of range") << 5 << QString();
    QTest::newRow("negative") << -1 << QString();
}

void tst_RdfViews::periodToString()
{
    QFETCH(int, period);
    QFETCH(QString, text);
    const QString result = RDF::SyndicationInfo::periodToString(static_cast<RDF::SyndicationInfo::Period>(period));
    QCOMPARE(result, text);
    // Tells the null string apart from an empty one, which the comparison above treats as equal.
    QCOMPARE(result.isNull(), text.isNull());
}

// A missing or unreadable number means 1, while a number that can be read is handed on unchanged.
void tst_RdfViews::updateFrequency_data()
{
    QTest::addColumn<QByteArray>("properties");
    QTest::addColumn<int>("frequency");

    QTest::newRow("absent") << QByteArray() << 1;
    QTest::newRow("not a number") << QByteArray("<sy:updateFrequency>often</sy:updateFrequency>") << 1;
    QTest::newRow("empty") << QByteArray("<sy:updateFrequency></sy:updateFrequency>") << 1;
    // Zero is a readable number and is not replaced by the default, so code that divides by the
    // frequency has to handle it.
    QTest::newRow("zero") << QByteArray("<sy:updateFrequency>0</sy:updateFrequency>") << 0;
    QTest::newRow("24") << QByteArray("<sy:updateFrequency>24</sy:updateFrequency>") << 24;
    // Negative numbers are neither clamped nor rejected.
    QTest::newRow("negative") << QByteArray("<sy:updateFrequency>-3</sy:updateFrequency>") << -3;
}

void tst_RdfViews::updateFrequency()
{
    QFETCH(QByteArray, properties);
    QFETCH(int, frequency);
    QCOMPARE(channelWith(properties)->syn().updateFrequency(), frequency);
}

void tst_RdfViews::syndicationDump_data()
{
    QTest::addColumn<QByteArray>("properties");
    QTest::addColumn<QString>("dump");

    // The frequency line appears even for an empty channel, with the default of 1, so this dump is
    // never empty in the way the Dublin Core one can be.
    QTest::newRow("nothing") << QByteArray() << QStringLiteral("syn:updateFrequency: #1#\n");
    // Daily is also the fallback, so the dump does not tell a stated daily from an absent period.
    QTest::newRow("daily is not dumped")
        << QByteArray("<sy:updatePeriod>daily</sy:updatePeriod><sy:updateFrequency>4</sy:updateFrequency>")
        << QStringLiteral("syn:updateFrequency: #4#\n");
    // The input runs base, frequency, period, and the dump turns that into period, frequency,
    // base. Its labels start with "syn:" although the document uses the prefix sy.
    QTest::newRow("all three")
        << QByteArray("<sy:updateBase>2000-01-01T12:00:00Z</sy:updateBase>"
                      "<sy:updateFrequency>2</sy:updateFrequency><sy:updatePeriod>monthly</sy:updatePeriod>")
        << QStringLiteral("syn:updatePeriod: #monthly#\n"
                          "syn:updateFrequency: #2#\n"
                          "syn:updateBase: #%1#\n")
               .arg(dateTimeToString(parseDate(QStringLiteral("2000-01-01T12:00:00Z"), ISODate)));
    // A base without a readable date is treated like an absent one, and the other lines are not
    // affected.
    QTest::newRow("unparsable base is left out")
        << QByteArray("<sy:updateBase>whenever</sy:updateBase>") << QStringLiteral("syn:updateFrequency: #1#\n");
}

void tst_RdfViews::syndicationDump()
{
    QFETCH(QByteArray, properties);
    QFETCH(QString, dump);
    // Compares the whole text, so a missing, extra or reordered line fails the row.
    QCOMPARE(channelWith(properties)->syn().debugInfo(), dump);
}

// As these views need no GUI, a QCoreApplication is enough to run the tests.
QTEST_GUILESS_MAIN(tst_RdfViews)
#include "tst_rdfviews.moc"
