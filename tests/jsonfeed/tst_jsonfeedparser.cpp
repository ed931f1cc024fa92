/*
 * Checks how JSON Feed bytes are recognised, parsed and reported, both by JSONFeed::Parser called
 * directly and by Orvane::parse(), which goes through the shared parser collection. Most tests are
 * table driven: a _data slot adds rows, and the slot of the same name fetches one row, wraps its
 * bytes in a DocumentSource and compares what comes back. Outcomes are read from two places, the
 * collection's lastError() and the source's own error text, position and repairs, so each is read
 * after the parse or DOM request it belongs to.
 */
#include "jsonfeedtestutil.h"
#include "warningcounter.h"

#include <Orvane/documentsource.h>
#include <Orvane/documentvisitor.h>
#include <Orvane/feed.h>
#include <Orvane/jsonfeed/document.h>
#include <Orvane/jsonfeed/parser.h>
#include <Orvane/parsercollection.h>
#include <Orvane/specificdocument.h>

#include <QtTest>

using namespace Orvane;

namespace {

// The text is 74 bytes long, and several rows cut it by byte count, so a change here moves those
// cuts. It is pure ASCII, which the UTF-16 rows rely on when they widen it one character at a
// time.
const QByteArray Minimal(R"({"version": "https://jsonfeed.org/version/1.1", "title": "T", "items": []})");
const QByteArray Rss("<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>R</title></channel></rss>");

// Tells which kind of document a feed was built from: visit() calls back the function for the
// document's type, and that function notes the name. A document of another type sets nothing, so
// format stays null.
struct FormatOf : DocumentVisitor
{
    QString format;
    bool visitJSONFeedDocument(JSONFeed::Document *) override { format = QStringLiteral("json"); return true; }
    bool visitRSS2Document(RSS2::Document *) override { format = QStringLiteral("rss2"); return true; }
};

QString formatOf(const FeedPtr &feed)
{
    // A refused source gives a null feed; the null string returned here is what the rows without a
    // format expect.
    if (!feed)
        return QString();
    FormatOf visitor;
    visitor.visit(feed->specificDocument().data());
    return visitor.format;
}

} // namespace

// Lets ErrorCode be a column type in the test tables, for addColumn and QFETCH.
Q_DECLARE_METATYPE(Orvane::ErrorCode)

class tst_JsonFeedParser : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs a _data slot first and then the slot of the same name once per row. The names
    // must match exactly, and so must the column names given to addColumn and QFETCH.
    void accept_data();
    void accept();
    void throughCollection_data();
    void throughCollection();
    void hints_data();
    void hints();
    void lenientSources_data();
    void lenientSources();
    void strictRefusalsAndLenientRepairs_data();
    void strictRefusalsAndLenientRepairs();
    void domOfJson();
    void domAfterParse_data();
    void domAfterParse();
    void parseWithoutAccept();
    void hostileJson_data();
    void hostileJson();
};

void tst_JsonFeedParser::accept_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("1.1") << Minimal << true;
    QTest::newRow("1.0") << QByteArray(R"({"version":"https://jsonfeed.org/version/1","items":[]})") << true;
    // The three mark bytes, a space, a line break and a tab all come before the opening brace and
    // must be skipped.
    QTest::newRow("byte order mark and white space") << QByteArray("\xEF\xBB\xBF \r\n\t") + Minimal << true;
    QTest::newRow("an unpublished version") << QByteArray(R"({"version":"https://jsonfeed.org/version/2"})") << false;
    QTest::newRow("a version past the published one")
        << QByteArray(R"({"version":"https://jsonfeed.org/version/1.1/../../evil"})") << false;
    // Only the version decides; a missing items member does not turn the document down.
    QTest::newRow("no items is still a feed") << QByteArray(R"({"version":"https://jsonfeed.org/version/1.1"})") << true;
    QTest::newRow("version of another site") << QByteArray(R"({"version":"https://example.org/version/1"})") << false;
    QTest::newRow("version over http") << QByteArray(R"({"version":"http://jsonfeed.org/version/1"})") << false;
    QTest::newRow("version as a number") << QByteArray(R"({"version":1.1,"items":[]})") << false;
    QTest::newRow("no version") << QByteArray(R"({"title":"T","items":[]})") << false;
    // Cuts the last three bytes, "[]}", so the text ends after the colon of "items". The version
    // before the cut is whole, yet the document is refused because it does not read as JSON.
    QTest::newRow("truncated") << Minimal.left(Minimal.size() - 3) << false;
    QTest::newRow("trailing garbage") << Minimal + "}" << false;
    QTest::newRow("top-level array") << QByteArray(R"([{"version":"https://jsonfeed.org/version/1.1"}])") << false;
    QTest::newRow("text before the object") << QByteArray("x") + Minimal << false;
    QTest::newRow("byte order mark only") << QByteArray("\xEF\xBB\xBF") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("RSS") << Rss << false;
    QTest::newRow("XML holding a JSON Feed") << QByteArray("<x>") + Minimal + "</x>" << false;
}

void tst_JsonFeedParser::accept()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);

    const JSONFeed::Parser parser;
    QCOMPARE(parser.accept(DocumentSource(bytes, QString())), accepted);
}

// The collection tries JSON Feed first; XML results stay what the XML parsers make of the bytes,
// and JSON never reaches them, so it writes no "not well-formed" warning.
void tst_JsonFeedParser::throughCollection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Orvane::ErrorCode>("error");
    QTest::addColumn<QString>("format");
    // The start of the one warning written (empty: any text), or null for none.
    QTest::addColumn<QString>("warning");

    QTest::newRow("JSON Feed 1.1") << JsonFeedTest::fixture(QStringLiteral("feed-1.1-every-field.json")) << NoError
                                   << "json" << QString();
    QTest::newRow("JSON Feed 1.0") << JsonFeedTest::fixture(QStringLiteral("feed-1.0-every-field.json")) << NoError
                                   << "json" << QString();
    QTest::newRow("JSON Feed after a byte order mark") << QByteArray("\xEF\xBB\xBF\n") + Minimal << NoError << "json" << QString();
    // One warning that says what is wrong as JSON, rather than the XML reader's on the first byte.
    QTest::newRow("truncated JSON") << Minimal.left(20) << MalformedXml << QString()
                                    << "JSON not well-formed: ";
    // Well-formed JSON without a version gets the same error code as broken JSON; only the warning
    // text tells the two apart.
    QTest::newRow("JSON that is no feed") << QByteArray(R"({"name":"package.json"})") << MalformedXml << QString()
                                          << "JSON without a JSON Feed version";
    QTest::newRow("RSS is unchanged") << Rss << NoError << "rss2" << QString();
    // Well-formed XML that no parser claims is an error without a warning, hence the null last
    // column.
    QTest::newRow("XHTML is unchanged") << QByteArray("<html xmlns='http://www.w3.org/1999/xhtml'><body/></html>")
                                        << NoParserAccepted << QString() << QString();
    // The XML reader's own words, which differ between Qt versions.
    QTest::newRow("text is unchanged") << QByteArray("not a feed at all") << MalformedXml << QString()
                                       << QStringLiteral("");
}

void tst_JsonFeedParser::throughCollection()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Orvane::ErrorCode, error);
    QFETCH(QString, format);
    QFETCH(QString, warning);

    // Has to exist before the parse, since it is there to count the warnings written during it.
    const WarningCounter counter;
    const FeedPtr feed = Orvane::parse(DocumentSource(bytes, QStringLiteral("https://example.org/feed")));
    QCOMPARE(parserCollection()->lastError(), error);
    QCOMPARE(formatOf(feed), format);
    // Where Qt's readers place an error differs between versions; the start of the text does not.
    QCOMPARE(counter.count(), warning.isNull() ? 0 : 1);
    // The null check matters: QStringLiteral("") is empty but not null, so that row still demands
    // one warning, and any text starts with the empty string.
    if (!warning.isNull())
        QVERIFY2(counter.messages().first().startsWith(warning), qPrintable(counter.messages().first()));
}

void tst_JsonFeedParser::hints_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("format");

    QTest::newRow("json hint on JSON") << Minimal << "json" << "json";
    QTest::newRow("rss2 hint on JSON falls through") << Minimal << "rss2" << "json";
    QTest::newRow("atom hint on JSON falls through") << Minimal << "atom" << "json";
    QTest::newRow("rdf hint on JSON falls through") << Minimal << "rdf" << "json";
    QTest::newRow("json hint on RSS falls through") << Rss << "json" << "rss2";
}

void tst_JsonFeedParser::hints()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, hint);
    QFETCH(QString, format);

    // A hint that puts an XML parser first still builds no DOM of JSON.
    const WarningCounter counter;
    QCOMPARE(formatOf(Orvane::parse(DocumentSource(bytes, QString()), hint)), format);
    // The fall-through must leave no trace: a parser that was hinted at and turned the bytes down
    // may not leave its error behind.
    QCOMPARE(parserCollection()->lastError(), NoError);
    QCOMPARE(counter.count(), 0);
}

void tst_JsonFeedParser::lenientSources_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Orvane::ErrorCode>("error");

    QTest::newRow("JSON Feed") << Minimal << NoError;
    QTest::newRow("truncated JSON Feed") << Minimal.left(30) << MalformedXml;
    // The entity and the tags are what a repair of XML would go for; the object ends after a comma
    // and must stay refused.
    QTest::newRow("JSON with markup in it") << QByteArray(R"({"a":"<b>&nbsp;</b>",)") << MalformedXml;
}

// Lenient reading repairs XML only: a JSON Feed reads as it does strictly, and broken JSON is
// not turned into a document.
void tst_JsonFeedParser::lenientSources()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Orvane::ErrorCode, error);

    DocumentSource source(bytes, QString());
    // Set before the parse, as it changes how the bytes are read.
    source.setLenient(true);
    const FeedPtr feed = Orvane::parse(source);
    QCOMPARE(parserCollection()->lastError(), error);
    QCOMPARE(bool(feed), error == NoError);
}

void tst_JsonFeedParser::strictRefusalsAndLenientRepairs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("strictError");   // null: read strictly as well
    QTest::addColumn<QString>("lenientRepair"); // null: refused leniently too
    QTest::addColumn<int>("items");

    // Holds the member only, without braces, so that each row can put its own members after it.
    const QByteArray v11(R"("version":"https://jsonfeed.org/version/1.1")");
    // The item count shows which array was read: the first has one item and the second none, so
    // reading the last one would give 0 instead of 1.
    QTest::newRow("second items array")
        << "{" + v11 + R"(,"items":[{"id":"1"}],"title":"T","items":[]})"
        << QStringLiteral("JSON member \"items\" repeated in one object")
        << QStringLiteral("repeated JSON members \"items\" dropped, the first of each read (1 time)") << 1;
    QTest::newRow("repeated key in an item")
        << "{" + v11 + R"(,"items":[{"id":"1","id":"2"}]})"
        << QStringLiteral("JSON member \"id\" repeated in one object")
        << QStringLiteral("repeated JSON members \"id\" dropped, the first of each read (1 time)") << 1;
    // Two departures at once, the scheme and the trailing slash, give a single note that names the
    // version it was read as.
    QTest::newRow("version over http with a trailing slash")
        << QByteArray(R"({"version":"http://jsonfeed.org/version/1.1/","items":[{"id":"1"}]})")
        << QStringLiteral("JSON Feed version \"http://jsonfeed.org/version/1.1/\" is not a published one")
        << QStringLiteral("JSON Feed version \"http://jsonfeed.org/version/1.1/\" read as \"https://jsonfeed.org/version/1.1\"")
        << 1;
    QTest::newRow("version past the published one")
        << QByteArray(R"({"version":"https://jsonfeed.org/version/1.1/../../evil","items":[]})")
        << QStringLiteral("JSON Feed version \"https://jsonfeed.org/version/1.1/../../evil\" is not a published one")
        << QString() << 0;
    // Widens each ASCII character to two bytes, so "{" becomes 7B 00 in little endian and 00 7B in
    // big endian. The 74 characters make 148 bytes, plus two for the mark that only the
    // little-endian text has; the other one must be recognised without a mark.
    const QString feed = QString::fromLatin1(Minimal);
    QByteArray utf16le("\xff\xfe");
    QByteArray utf16be;
    for (const QChar c : feed) {
        utf16le.append(char(c.unicode())).append('\0');
        utf16be.append('\0').append(char(c.unicode()));
    }
    QTest::newRow("UTF-16LE with a byte order mark") << utf16le << QStringLiteral("JSON in UTF-16LE, not UTF-8")
                                                     << QString() << 0;
    QTest::newRow("UTF-16BE") << utf16be << QStringLiteral("JSON in UTF-16BE, not UTF-8") << QString() << 0;
}

// A JSON Feed that breaks the format's rules is refused strictly, and where a careless generator
// is the likely cause, read leniently with a note.
void tst_JsonFeedParser::strictRefusalsAndLenientRepairs()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, strictError);
    QFETCH(QString, lenientRepair);
    QFETCH(int, items);

    const WarningCounter counter;
    // A named source rather than a temporary, because its errorString() is read after the parse.
    const DocumentSource strict(bytes, QString());
    QVERIFY(!Orvane::parse(strict));
    // Read before the lenient parse below, which sets the collection's last error anew.
    QCOMPARE(parserCollection()->lastError(), MalformedXml);
    QCOMPARE(strict.errorString(), strictError);

    DocumentSource lenient(bytes, QString());
    lenient.setLenient(true);
    const FeedPtr feed = Orvane::parse(lenient);
    QCOMPARE(bool(feed), !lenientRepair.isNull());
    // Lenient reading may not change the reason given for a refusal. The item count of such a row
    // is never compared, as there is no feed to count in.
    if (!feed) {
        QCOMPARE(lenient.errorString(), strictError);
        return;
    }
    // Compares the whole list, so a second note for the same repair would fail as well.
    QCOMPARE(lenient.repairs(), QStringList{lenientRepair});
    QCOMPARE(feed->items().size(), items);
}

void tst_JsonFeedParser::domOfJson()
{
    // A caller asking for the DOM of a JSON Feed gets none, and a warning that says so.
    const WarningCounter counter;
    const DocumentSource feed(Minimal, QString());
    QVERIFY(feed.asDomDocument().isNull());
    // One warning, no more, and the same words as the source keeps in errorString().
    QCOMPARE(counter.messages(), QStringList{QStringLiteral("a JSON Feed, not XML")});
    QCOMPARE(feed.errorString(), QStringLiteral("a JSON Feed, not XML"));
    // The bytes are sound JSON with no faulty place to point at, so the position is the start of
    // the document.
    QCOMPARE(feed.errorLine(), 1);
    QCOMPARE(feed.errorColumn(), 1);

    // Broken JSON is placed where Qt's reader stopped: on its line, past the opening quote.
    const DocumentSource broken(QByteArray("{\n  \"title\": \"caf\xC3\xA9 au lait\n}"), QString());
    QVERIFY(broken.asDomDocument().isNull());
    QVERIFY(broken.errorString().startsWith(QLatin1String("JSON not well-formed: ")));
    QVERIFY2(broken.errorLine() >= 2, qPrintable(QString::number(broken.errorLine())));
    QVERIFY(broken.errorColumn() > 1);
}

void tst_JsonFeedParser::domAfterParse_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("JSON Feed") << Minimal;
    QTest::newRow("broken JSON") << QByteArray("{\n  \"title\": \"caf\xC3\xA9 au lait\n}");
    QTest::newRow("JSON that is no feed") << QByteArray(R"({"name":"package.json"})");
}

// The JSON read while parsing, through a copy, is what the source later reports about its DOM:
// the same outcome and place as for a source that was never parsed.
void tst_JsonFeedParser::domAfterParse()
{
    QFETCH(QByteArray, bytes);

    const WarningCounter counter;
    const DocumentSource parsed(bytes, QString());
    // Only a temporary copy is parsed; parsed itself is not touched before asDomDocument() is
    // called on it.
    const FeedPtr feed = Orvane::parse(DocumentSource(parsed));
    QCOMPARE(bool(feed), bytes == Minimal);
    const DocumentSource fresh(bytes, QString());
    // Both sources are asked for the DOM first, because the error text and position compared below
    // describe that request.
    QVERIFY(parsed.asDomDocument().isNull());
    QVERIFY(fresh.asDomDocument().isNull());
    // Without this check two empty strings would compare equal and the test would pass with
    // nothing reported.
    QVERIFY(!parsed.errorString().isEmpty());
    QCOMPARE(parsed.errorString(), fresh.errorString());
    QCOMPARE(parsed.errorLine(), fresh.errorLine());
    QCOMPARE(parsed.errorColumn(), fresh.errorColumn());
}

void tst_JsonFeedParser::parseWithoutAccept()
{
    // The frame calls parse() only after accept(), but a direct caller still gets a document.
    const JSONFeed::Parser parser;
    QCOMPARE(parser.format(), QStringLiteral("json"));
    // RSS, broken JSON and no bytes at all: each must give a document that is not null but not
    // valid, so a caller has to ask isValid() and cannot go by the pointer.
    for (const QByteArray &bytes : {Rss, QByteArray("{"), QByteArray()}) {
        const SpecificDocumentPtr document = parser.parse(DocumentSource(bytes, QString()));
        QVERIFY(document);
        QVERIFY(!document->isValid());
    }
    const SpecificDocumentPtr document = parser.parse(DocumentSource(Minimal, QStringLiteral("https://example.org/f")));
    QVERIFY(document->isValid());
    // staticCast does no check at run time; it holds here because the document comes straight from
    // the JSON Feed parser. The address is the one given to the DocumentSource.
    QCOMPARE(document.staticCast<JSONFeed::Document>()->sourceUrl(), QStringLiteral("https://example.org/f"));
}

void tst_JsonFeedParser::hostileJson_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Orvane::ErrorCode>("error");

    // Ends right after the colon, so each row supplies the value and the closing brace. Both
    // nested rows are balanced, which leaves depth as the only difference between refused and
    // read.
    const QByteArray head(R"({"version":"https://jsonfeed.org/version/1.1","_deep":)");
    QTest::newRow("nested a hundred thousand deep")
        << head + QByteArray(100000, '[') + QByteArray(100000, ']') + "}" << MalformedXml;
    QTest::newRow("nested within Qt's limit")
        << head + QByteArray(500, '[') + QByteArray(500, ']') + "}" << NoError;
    QByteArray manyItems(R"({"version":"https://jsonfeed.org/version/1.1","items":[)");
    for (int i = 0; i < 20000; ++i)
        manyItems += R"({"id":)" + QByteArray::number(i) + "},";
    // Each item in the loop ends in a comma, so an empty object closes the list properly. That
    // makes 20001 items, the last one without an id.
    manyItems += "{}]}";
    QTest::newRow("twenty thousand items") << manyItems << NoError;
    QTest::newRow("zero byte inside a string")
        << QByteArray(R"({"version":"https://jsonfeed.org/version/1.1","title":"a\u0000b"})") << NoError;
    // Qt's reader lets an unescaped control character through.
    QTest::newRow("raw zero byte inside a string")
        << QByteArray(R"({"version":"https://jsonfeed.org/version/1.1","title":"a)") + QByteArray(1, '\0') + "\"}" << NoError;
}

void tst_JsonFeedParser::hostileJson()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Orvane::ErrorCode, error);

    const FeedPtr feed = Orvane::parse(DocumentSource(bytes, QString()));
    QCOMPARE(parserCollection()->lastError(), error);
    // Refused rows have no feed to walk through; for them the error code is the whole test.
    if (feed) {
        // Reading everything must not crash either.
        QVERIFY(!feed->debugInfo().isEmpty());
        QVERIFY(!feed->specificDocument()->debugInfo().isEmpty());
    }
}

// Needs no GUI application. The .moc file is included below because the class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_JsonFeedParser)
#include "tst_jsonfeedparser.moc"
