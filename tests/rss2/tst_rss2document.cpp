/*
 * Pins down how the RSS 2 parser and document read a channel: which roots are accepted, which
 * element wins when two could supply a value, what absent or unusable values turn into, and what a
 * dump contains. Most tests build a document from an inline fragment through the fixture and query
 * it directly; a few go through the parser or the parser collection to see validity and errors.
 * The format guess gets the closest look because it is made once per document, shared by copies,
 * and changes how the items' texts are decoded.
 */
#include "rss2fixture.h"

#include <Orvane/documentsource.h>
#include <Orvane/documentvisitor.h>
#include <Orvane/parsercollection.h>
#include <Orvane/rss2/category.h>
#include <Orvane/rss2/cloud.h>
#include <Orvane/rss2/document.h>
#include <Orvane/rss2/image.h>
#include <Orvane/rss2/item.h>
#include <Orvane/rss2/parser.h>
#include <Orvane/rss2/textinput.h>

#include <QtTest>

using namespace Orvane;
using Rss2Fixture::document;
using Rss2Fixture::utc;

// The format guess of one item field: getItemTitleFormatInfo() or getItemDescriptionFormatInfo().
using FormatInfo = void (RSS2::Document::*)(bool *, bool *) const;
// Lets a pointer to member function travel through a test data column, so title and description
// share one test body.
Q_DECLARE_METATYPE(FormatInfo)

class tst_Rss2Document : public QObject
{
    Q_OBJECT

private slots:
    void accept_data();
    void accept();
    void missingChannel();
    void textFallbacks_data();
    void textFallbacks();
    void dates_data();
    void dates();
    void ttl_data();
    void ttl();
    void skipHoursAndDays();
    void textInputSpellings_data();
    void textInputSpellings();
    void subElementsAndLists();
    void unhandledElements();
    void formatGuess_data();
    void formatGuess();
    void formatGuessIsSharedAndKept();
    void visitor();
    void dumpOfTitleOnly();
    void dumpOrder();
};

// The root element decides: neither the version nor a channel is needed to be accepted. The
// wellFormed column is separate because a document can be good XML and still be turned down, as
// the rdf, atom and html rows are.
void tst_Rss2Document::accept_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("wellFormed");

    QTest::newRow("2.0") << QByteArray("<rss version='2.0'><channel/></rss>") << true << true;
    QTest::newRow("0.91") << QByteArray("<rss version='0.91'><channel/></rss>") << true << true;
    QTest::newRow("no version") << QByteArray("<rss><channel/></rss>") << true << true;
    QTest::newRow("no channel") << QByteArray("<rss version='2.0'/>") << true << true;
    QTest::newRow("rdf") << QByteArray("<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'/>") << false
                         << true;
    QTest::newRow("atom") << QByteArray("<feed xmlns='http://www.w3.org/2005/Atom'/>") << false << true;
    QTest::newRow("html") << QByteArray("<html><body>rss</body></html>") << false << true;
    QTest::newRow("not xml") << QByteArray("<rss><channel></rss>") << false << false;
}

// The expected warning has to be registered before accept() runs, since that call is what reads
// the bytes. ignoreMessage() also fails the test if no such warning arrives.
void tst_Rss2Document::accept()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);
    QFETCH(bool, wellFormed);

    // Bytes that are not XML are reported once, when the source builds its DOM.
    if (!wellFormed)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
    const RSS2::Parser parser;
    QCOMPARE(parser.format(), QStringLiteral("rss2"));
    QCOMPARE(parser.accept(DocumentSource(bytes, QString())), accepted);
}

// A missing channel is not a parse failure at the level of the RSS 2 parser, which returns a
// document that is merely invalid. It is Orvane::parse() that turns this into a null feed and an
// error code.
void tst_Rss2Document::missingChannel()
{
    const DocumentSource source(QByteArray("<rss version='2.0'><title>no channel</title></rss>"), QString());
    const SpecificDocumentPtr parsed = RSS2::Parser().parse(source);
    QVERIFY(parsed);
    QVERIFY(!parsed->isValid());
    // The title sits directly under rss and not in a channel, so it must not show up in the dump.
    QCOMPARE(parsed->debugInfo(),
             QStringLiteral("### Document: ###################\n### Document end ################\n"));

    QVERIFY(!Orvane::parse(source));
    QCOMPARE(parserCollection()->lastError(), InvalidDocument);

    const RSS2::Document valid = document(QString());
    QVERIFY(valid.isValid());
}

// The expected strings distinguish null from empty: QString() means that neither element is there,
// while "" means that the plain element is there without text.
void tst_Rss2Document::textFallbacks_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("copyright");

    QTest::newRow("plain only")
        << "<language>en</language><copyright>Me</copyright>" << "en" << "Me";
    QTest::newRow("dc only")
        << "<dc:language>de</dc:language><dc:rights>Du</dc:rights>" << "de" << "Du";
    QTest::newRow("both: plain wins")
        << "<dc:language>de</dc:language><language>en</language><dc:rights>Du</dc:rights><copyright>Me</copyright>"
        << "en" << "Me";
    QTest::newRow("empty plain does not fall back")
        << "<language/><dc:language>de</dc:language><copyright> </copyright><dc:rights>Du</dc:rights>"
        << "" << "";
    QTest::newRow("neither") << "<title>T</title>" << QString() << QString();
}

// QString's comparison treats null and empty as equal, so isNull() is compared separately to tell
// the two cases apart.
void tst_Rss2Document::textFallbacks()
{
    QFETCH(QString, children);
    QFETCH(QString, language);
    QFETCH(QString, copyright);

    const RSS2::Document doc = document(children);
    QCOMPARE(doc.language(), language);
    QCOMPARE(doc.language().isNull(), language.isNull());
    QCOMPARE(doc.copyright(), copyright);
    QCOMPARE(doc.copyright().isNull(), copyright.isNull());
}

// The channel and its items read pubDate alike, so every row is checked on both.
void tst_Rss2Document::dates_data()
{
    QTest::addColumn<QString>("elements");
    QTest::addColumn<qint64>("pubDate");

    // The two dates differ on purpose, so the result shows which element was read.
    const qint64 rfc = utc(2026, 12, 14, 8, 30);
    const qint64 iso = utc(2026, 11, 2, 10, 15);
    QTest::newRow("pubDate") << "<pubDate>Mon, 14 Dec 2026 08:30:00 +0000</pubDate>" << rfc;
    QTest::newRow("dc:date fallback") << "<dc:date>2026-11-02T10:15:00Z</dc:date>" << iso;
    QTest::newRow("pubDate wins")
        << "<dc:date>2026-11-02T10:15:00Z</dc:date><pubDate>Mon, 14 Dec 2026 08:30:00 +0000</pubDate>" << rfc;
    // The fallback applies only when pubDate is missing. One that cannot be parsed gives 0 even
    // though a valid dc:date stands next to it.
    QTest::newRow("unparsable pubDate does not fall back")
        << "<pubDate>sometime</pubDate><dc:date>2026-11-02T10:15:00Z</dc:date>" << qint64(0);
    QTest::newRow("none") << "<title>T</title>" << qint64(0);
}

void tst_Rss2Document::dates()
{
    QFETCH(QString, elements);
    QFETCH(qint64, pubDate);

    const RSS2::Document doc = document(elements + "<item>" + elements + "</item>");
    QCOMPARE(qint64(doc.pubDate()), pubDate);
    // value(0) returns a default item if the list is empty, so a lost item shows as a failed
    // comparison instead of an out-of-range access.
    QCOMPARE(qint64(doc.items().value(0).pubDate()), pubDate);
}

// A missing ttl and one that is not a number both give 0, so callers cannot tell them apart.
// Negative numbers are passed through unchanged.
void tst_Rss2Document::ttl_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<int>("ttl");

    QTest::newRow("60") << "<ttl>60</ttl>" << 60;
    QTest::newRow("trimmed") << "<ttl> 15 </ttl>" << 15;
    QTest::newRow("negative") << "<ttl>-5</ttl>" << -5;
    QTest::newRow("not a number") << "<ttl>hourly</ttl>" << 0;
    QTest::newRow("missing") << "" << 0;
}

void tst_Rss2Document::ttl()
{
    QFETCH(QString, children);
    QFETCH(int, ttl);
    QCOMPARE(document(children).ttl(), ttl);
}

void tst_Rss2Document::skipHoursAndDays()
{
    // Hours are only required to be numbers: 24 and -3 are kept although no day has such hours,
    // and "x" is dropped. Days must match the English name exactly, so "monday" and " Tuesday" are
    // dropped, as is Friday for being in another namespace. Five day elements therefore leave two
    // days.
    const RSS2::Document doc = document(
        "<skipHours><hour>0</hour><hour>23</hour><hour>24</hour><hour>x</hour><hour>-3</hour></skipHours>"
        "<skipDays><day>Monday</day><day>monday</day><day> Tuesday</day><day>Sunday</day><x:day>Friday</x:day></skipDays>");
    QCOMPARE(doc.skipHours(), QSet<int>({0, 23, 24, -3}));
    QCOMPARE(doc.skipDays(), QSet<RSS2::Document::Weekday>({RSS2::Document::Monday, RSS2::Document::Sunday}));

    const RSS2::Document none = document("<title>T</title>");
    QVERIFY(none.skipHours().isEmpty());
    QVERIFY(none.skipDays().isEmpty());
}

void tst_Rss2Document::textInputSpellings_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<QString>("title");

    QTest::newRow("textInput") << "<textInput><title>upper</title></textInput>" << "upper";
    QTest::newRow("textinput only") << "<textinput><title>lower</title></textinput>" << "lower";
    // The lower-case element comes first in the channel, so this row shows that the spelling
    // decides and not the position.
    QTest::newRow("both: textInput wins")
        << "<textinput><title>lower</title></textinput><textInput><title>upper</title></textInput>" << "upper";
    QTest::newRow("none") << "" << QString();
}

// A null title in the row stands for a channel without any text input, in which case the returned
// object itself must be null.
void tst_Rss2Document::textInputSpellings()
{
    QFETCH(QString, children);
    QFETCH(QString, title);

    const RSS2::TextInput input = document(children).textInput();
    QCOMPARE(input.isNull(), title.isNull());
    QCOMPARE(input.title(), title);
}

void tst_Rss2Document::subElementsAndLists()
{
    // The fragment mixes in decoys. The x: elements share a local name with RSS ones but belong to
    // another namespace, so they must not be counted, and of the repeated cloud and image only the
    // first is used.
    const RSS2::Document doc = document(
        "<title> Site </title><link>https://example.org/</link>"
        "<description>Fish &amp; chips</description>"
        "<managingEditor>ed@example.org</managingEditor><webMaster>web@example.org</webMaster>"
        "<lastBuildDate>Mon, 14 Dec 2026 08:30:00 GMT</lastBuildDate>"
        "<generator>gen</generator><docs>https://example.org/docs</docs>"
        "<category domain='d'>one</category><x:category>not mine</x:category><category>two</category>"
        "<cloud domain='rpc.example.org' port='80'/><cloud domain='second'/>"
        "<image><url>https://example.org/a.png</url></image><image><url>second</url></image>"
        "<item><title>a</title></item><x:item><title>not mine</title></x:item><item><title>b</title></item>");

    QCOMPARE(doc.title(), QStringLiteral("Site"));
    QCOMPARE(doc.link(), QStringLiteral("https://example.org/"));
    // Plain text, so normalisation escapes the ampersand again.
    QCOMPARE(doc.description(), QStringLiteral("Fish &amp; chips"));
    QCOMPARE(doc.managingEditor(), QStringLiteral("ed@example.org"));
    QCOMPARE(doc.webMaster(), QStringLiteral("web@example.org"));
    QCOMPARE(qint64(doc.lastBuildDate()), qint64(utc(2026, 12, 14, 8, 30)));
    QCOMPARE(doc.generator(), QStringLiteral("gen"));
    QCOMPARE(doc.docs(), QStringLiteral("https://example.org/docs"));

    const QList<RSS2::Category> categories = doc.categories();
    QCOMPARE(categories.size(), 2);
    QCOMPARE(categories.at(0).category(), QStringLiteral("one"));
    QCOMPARE(categories.at(0).domain(), QStringLiteral("d"));
    QCOMPARE(categories.at(1).category(), QStringLiteral("two"));

    QCOMPARE(doc.cloud().domain(), QStringLiteral("rpc.example.org"));
    QCOMPARE(doc.image().url(), QStringLiteral("https://example.org/a.png"));

    const QList<RSS2::Item> items = doc.items();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).originalTitle(), QStringLiteral("a"));
    QCOMPARE(items.at(1).originalTitle(), QStringLiteral("b"));

    // An empty channel is still a usable document: strings and sub-objects come back null, lists
    // empty and dates 0.
    const RSS2::Document empty = document(QString());
    QVERIFY(empty.title().isNull());
    QVERIFY(empty.description().isNull());
    QVERIFY(empty.cloud().isNull());
    QVERIFY(empty.image().isNull());
    QVERIFY(empty.categories().isEmpty());
    QVERIFY(empty.items().isEmpty());
    QCOMPARE(qint64(empty.lastBuildDate()), qint64(0));
}

// Lists nearly all channel children the document knows, with a few it does not. Foreign elements
// remain even when their local name is known, as x:title does, whereas dc:date, dc:rights and
// dc:language count as handled because they serve as fallbacks. Category elements are reported
// too, although categories() also reads them.
void tst_Rss2Document::unhandledElements()
{
    const RSS2::Document doc = document(
        "<title>T</title><category>a</category><link>l</link><dc:creator>c</dc:creator>"
        "<x:title>other</x:title><category>b</category><dc:date>2026-01-01</dc:date><dc:rights>r</dc:rights>"
        "<description>d</description><language>en</language><copyright>c</copyright>"
        "<managingEditor>m</managingEditor><webMaster>w</webMaster><pubDate>p</pubDate>"
        "<lastBuildDate>l</lastBuildDate><skipDays/><skipHours/><item/><textinput/><textInput/>"
        "<image/><ttl>1</ttl><generator>g</generator><docs>d</docs><cloud/><dc:language>en</dc:language>"
        "<!-- a comment --><atom:link href='self'/>");

    QStringList names;
    const QList<QDomElement> unhandled = doc.unhandledElements();
    for (const QDomElement &element : unhandled)
        names << element.nodeName();
    // Document order and duplicates are kept, hence category twice, and the comment node is left
    // out because it is not an element.
    QCOMPARE(names, QStringList({"category", "dc:creator", "x:title", "category", "atom:link"}));
}

void tst_Rss2Document::formatGuess_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<FormatInfo>("formatInfo");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("cdata");
    QTest::addColumn<bool>("markup");

    // Escaped once for the XML. After parsing, the text holds a real b element in angle brackets,
    // which is what the guess looks for.
    const QString markup = QStringLiteral("&lt;b&gt;x&lt;/b&gt;");
    QStringList plain;
    // Eleven items are one more than the guess examines for markup. Index 9 is the tenth and last
    // one looked at, and index 10 is the first that is ignored.
    for (int i = 0; i < 11; ++i)
        plain << QStringLiteral("word %1").arg(i);

    QStringList firstHasMarkup = plain;
    firstHasMarkup[0] = markup;
    QStringList eleventhHasMarkup = plain;
    eleventhHasMarkup[10] = markup;
    QStringList tenthHasMarkup = plain;
    tenthHasMarkup[9] = markup;
    QStringList firstIsCdata = plain;
    firstIsCdata[0] = QStringLiteral("<![CDATA[plain words]]>");
    // CDATA is judged by the first item alone, so a section in the second one must leave the flag
    // false.
    QStringList secondIsCdata = plain;
    secondIsCdata[1] = QStringLiteral("<![CDATA[plain words]]>");
    // Also escaped once, so the parsed text still contains a named entity reference. That counts
    // as markup even without a tag.
    const QStringList entity = {QStringLiteral("caf&amp;eacute;")};

    // Both fields go through the same rows, which shows that each accessor reads its own element
    // and follows the same rules.
    const QPair<const char *, FormatInfo> fields[] = {{"title", &RSS2::Document::getItemTitleFormatInfo},
                                                      {"description", &RSS2::Document::getItemDescriptionFormatInfo}};
    for (const auto &field : fields) {
        const QString name = QString::fromLatin1(field.first);
        const QByteArray f(field.first);
        const FormatInfo info = field.second;
        QTest::newRow(f + ": no items") << name << info << QStringList() << false << false;
        QTest::newRow(f + ": plain") << name << info << plain << false << false;
        QTest::newRow(f + ": markup in first") << name << info << firstHasMarkup << false << true;
        QTest::newRow(f + ": markup in tenth") << name << info << tenthHasMarkup << false << true;
        QTest::newRow(f + ": markup in eleventh is not seen") << name << info << eleventhHasMarkup << false << false;
        QTest::newRow(f + ": first is CDATA") << name << info << firstIsCdata << true << false;
        QTest::newRow(f + ": only second is CDATA") << name << info << secondIsCdata << false << false;
        QTest::newRow(f + ": entity reference") << name << info << entity << false << true;
    }
}

void tst_Rss2Document::formatGuess()
{
    QFETCH(QString, field);
    QFETCH(FormatInfo, formatInfo);
    QFETCH(QStringList, texts);
    QFETCH(bool, cdata);
    QFETCH(bool, markup);

    QString children;
    // Passing both values in one arg() call replaces the markers in a single pass, so a percent
    // sign in the text would not be taken for a marker.
    for (const QString &text : texts)
        children += QStringLiteral("<item><%1>%2</%1></item>").arg(field, text);
    const RSS2::Document doc = document(children);

    // Start from the opposite of the expectation, so that a flag left unwritten shows.
    bool isCdata = !cdata;
    bool hasMarkup = !markup;
    (doc.*formatInfo)(&isCdata, &hasMarkup);
    QCOMPARE(isCdata, cdata);
    QCOMPARE(hasMarkup, markup);
}

void tst_Rss2Document::formatGuessIsSharedAndKept()
{
    // The two fields are set up to give opposite guesses: titles are CDATA without markup,
    // descriptions are markup without CDATA. Mixing them up would fail the checks below.
    const RSS2::Document doc = document(
        "<item><title><![CDATA[one]]></title><description>plain</description></item>"
        "<item><title>two\nlines</title><description>&lt;p&gt;markup&lt;/p&gt;</description></item>");
    // Copied before any guess is made, so the later check on the copy shows that both objects
    // share the result and not just a value that was copied along.
    const RSS2::Document copy = doc;
    const QList<RSS2::Item> items = doc.items();

    // The first item decides CDATA for every title of the channel, so the plain second title
    // is decoded and gets its line break as HTML.
    QCOMPARE(items.at(1).title(), QStringLiteral("two<br/>lines"));
    // The second description makes the whole field count as markup, so its text is passed on with
    // its tags, while the plain first description is unaffected.
    QCOMPARE(items.at(1).description(), QStringLiteral("<p>markup</p>"));
    QCOMPARE(items.at(0).description(), QStringLiteral("plain"));

    // Once made, the guess is not redone, not even when the DOM changes underneath.
    QDomElement firstTitle = items.at(0).element().firstChildElement(QStringLiteral("title"));
    // QDom objects are handles to shared nodes, so this edit reaches the document's own DOM. The
    // new node is plain text with a tag in it, which would reverse both flags if the guess were
    // made again.
    firstTitle.replaceChild(firstTitle.ownerDocument().createTextNode(QStringLiteral("<b>now markup</b>")),
                            firstTitle.firstChild());
    // Both start at the opposite of the expected value, so a flag that is not written is noticed.
    bool isCdata = false;
    bool hasMarkup = true;
    copy.getItemTitleFormatInfo(&isCdata, &hasMarkup);
    QVERIFY(isCdata);
    QVERIFY(!hasMarkup);
    // Null pointers are skipped.
    copy.getItemTitleFormatInfo(nullptr, nullptr);
    // hasMarkup was false after the title call, so finding it true shows that the description
    // guess was written although the other pointer is null.
    copy.getItemDescriptionFormatInfo(nullptr, &hasMarkup);
    QVERIFY(hasMarkup);

    // A fresh document over the same channel guesses anew.
    const RSS2::Document fresh(doc.element());
    // The flags are now the reverse of the kept guess, since the first title is no longer CDATA
    // and contains a tag.
    fresh.getItemTitleFormatInfo(&isCdata, &hasMarkup);
    QVERIFY(!isCdata);
    QVERIFY(hasMarkup);
}

namespace {

// Overrides a single hook and records the document it receives. The pointer is not owned, so it is
// usable only while the parsed document lives.
class Rss2DocumentVisitor : public DocumentVisitor
{
public:
    bool visitRSS2Document(RSS2::Document *document) override
    {
        visited = document;
        return true;
    }
    RSS2::Document *visited = nullptr;
};

} // namespace

// visit() must dispatch to the hook for RSS 2 documents and pass its result on. A plain
// DocumentVisitor handles nothing, so the same document gives false there.
void tst_Rss2Document::visitor()
{
    const SpecificDocumentPtr parsed = RSS2::Parser().parse(
        DocumentSource(Rss2Fixture::feed("<title>T</title>"), QString()));
    Rss2DocumentVisitor visitor;
    QVERIFY(visitor.visit(parsed.data()));
    QVERIFY(visitor.visited);
    QCOMPARE(visitor.visited->title(), QStringLiteral("T"));

    DocumentVisitor ignoring;
    QVERIFY(!ignoring.visit(parsed.data()));
}

// Fields without a value leave no line at all, not even an empty one.
void tst_Rss2Document::dumpOfTitleOnly()
{
    QCOMPARE(document("<title>T</title>").debugInfo(),
             QStringLiteral("### Document: ###################\n"
                            "title: #T#\n"
                            "### Document end ################\n"));
}

// The channel children stand in a different order from the dump, with the title last, so the
// expected text shows that the dump follows its own fixed order and not that of the feed.
void tst_Rss2Document::dumpOrder()
{
    const RSS2::Document doc = document(
        "<item><title>I</title><guid isPermaLink='false'>g</guid></item>"
        "<category>C</category>"
        "<image><url>u</url></image><cloud domain='d'/><textInput><name>n</name></textInput>"
        "<generator>not dumped</generator><ttl>5</ttl><skipHours><hour>1</hour></skipHours>"
        "<lastBuildDate>Tue, 15 Dec 2026 09:00:00 GMT</lastBuildDate>"
        "<pubDate>Mon, 14 Dec 2026 08:30:00 GMT</pubDate>"
        "<webMaster>w</webMaster><managingEditor>m</managingEditor><dc:rights>r</dc:rights>"
        "<dc:language>l</dc:language><link>https://example.org</link><description>a &lt; b</description>"
        "<title>T</title>");

    QCOMPARE(doc.debugInfo(),
             QStringLiteral("### Document: ###################\n"
                            "title: #T#\n"
                            "description: #a &lt; b#\n"
                            "link: #https://example.org#\n"
                            "language: #l#\n"
                            "copyright: #r#\n"
                            "managingEditor: #m#\n"
                            "webMaster: #w#\n"
                            "pubDate: #Mon Dec 14 08:30:00 2026#\n"
                            "lastBuildDate: #Tue Dec 15 09:00:00 2026#\n"
                            "### TextInput: ###################\n"
                            "name: #n#\n"
                            "### TextInput end ################\n"
                            "### Cloud: ###################\n"
                            "domain: #d#\n"
                            "### Cloud end ################\n"
                            "### Image: ###################\n"
                            "url: #u#\n"
                            "width: #88#\n"
                            "height: #31#\n"
                            "### Image end ################\n"
                            "### Category: ###################\n"
                            "category: #C#\n"
                            "### Category end ################\n"
                            "### Item: ###################\n"
                            "title: #I#\n"
                            "guid: #g#\n"
                            "### Item end ################\n"
                            "### Document end ################\n"));
}

QTEST_GUILESS_MAIN(tst_Rss2Document)
#include "tst_rss2document.moc"
