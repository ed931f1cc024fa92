/*
 * Checks how Atom input is recognised, parsed and brought from version 0.3 to the 1.0 model. Small
 * XML snippets and one fixture file are wrapped in a DocumentSource and handed either straight to
 * the Atom Parser or to Orvane::parse(), which goes through the shared parser collection and
 * leaves its result in lastError(). The conversion tests then read the feed through the 1.0
 * accessors, so a wrong mapping shows up as a wrong title, date or leftover element. Text
 * accessors such as title() return HTML, which is why plain text is expected with its special
 * characters escaped.
 */
#include <Orvane/atom/entrydocument.h>
#include <Orvane/constants.h>
#include <Orvane/atom/feeddocument.h>
#include <Orvane/atom/parser.h>
#include <Orvane/documentsource.h>
#include <Orvane/feed.h>
#include <Orvane/parsercollection.h>

#include <QtTest>

#include "atomtestutil.h"

using Orvane::DocumentSource;
using Orvane::ErrorCode;
using namespace Orvane::Atom;


namespace {

// A missing fixture only prints a warning here. readAll() on a file that was not opened returns an
// empty array, so the failure surfaces later, when the caller checks the feed.
QByteArray atom03Feed()
{
    // QFINDTESTDATA looks the file up relative to the test's source and build directories, so the
    // test does not depend on the directory it is started from.
    QFile file(QFINDTESTDATA("testdata/atom03-conversion.xml"));
    if (!file.open(QIODevice::ReadOnly))
        qWarning() << "missing fixture" << file.fileName();
    return file.readAll();
}

// Calls the Atom parser directly, without accept() and without the parser collection. The result
// is null when the document is not a FeedDocument, for example for a lone 1.0 entry, so callers
// test the pointer before isValid().
QSharedPointer<FeedDocument> parseFeed(const DocumentSource &source)
{
    return Parser().parse(source).dynamicCast<FeedDocument>();
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test itself: it fills the table for the slot of the same name, which then runs once per row.
class tst_AtomParser : public QObject
{
    Q_OBJECT

private slots:
    void acceptAndParse_data();
    void acceptAndParse();
    void atom03Conversion();
    void atom03ConversionLeavesSourceAlone();
    void atom03Base64_data();
    void atom03Base64();
    void versionOnAtom1Feed();
    void registered();
};

void tst_AtomParser::acceptAndParse_data()
{
    // Column names and types must match the QFETCH calls in acceptAndParse() exactly, since they
    // are looked up at run time.
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<ErrorCode>("error");
    // A lone 1.0 entry comes back as an (invalid) entry document, everything else as a feed.
    QTest::addColumn<bool>("entryDocument");

    // In this table a refused document goes with NoParserAccepted, while an accepted one gives
    // either NoError or InvalidDocument. Being accepted therefore does not mean being valid.
    QTest::newRow("atom 1.0 feed") << "<feed xmlns='http://www.w3.org/2005/Atom'/>" << true << Orvane::NoError << false;
    QTest::newRow("atom 0.3 feed") << "<feed version='0.3' xmlns='http://purl.org/atom/ns#'/>" << true
                                   << Orvane::NoError << false;
    QTest::newRow("atom 1.0 entry") << "<entry xmlns='http://www.w3.org/2005/Atom'><title>x</title></entry>"
                                    << true << Orvane::InvalidDocument << true;
    // The namespace is enough for the parser to accept a 0.3 root, but without the version
    // attribute the document is invalid.
    QTest::newRow("atom 0.3 without version") << "<feed xmlns='http://purl.org/atom/ns#'/>" << true
                                              << Orvane::InvalidDocument << false;
    // Unlike the 1.0 entry above, a lone 0.3 entry is not expected as an EntryDocument, so the
    // last column is false.
    QTest::newRow("atom 0.3 entry") << "<entry version='0.3' xmlns='http://purl.org/atom/ns#'/>" << true
                                    << Orvane::InvalidDocument << false;
    // A prefix is legal Atom: refusing it would drop valid feeds.
    QTest::newRow("prefixed root") << "<atom:feed xmlns:atom='http://www.w3.org/2005/Atom'><atom:title>P</atom:title></atom:feed>"
                                   << true << Orvane::NoError << false;
    // Acceptance looks at the namespace and not at the root's name: this root is taken by the
    // parser and only then found invalid, so the error is InvalidDocument and not
    // NoParserAccepted.
    QTest::newRow("other atom root") << "<service xmlns='http://www.w3.org/2005/Atom'/>" << true
                                     << Orvane::InvalidDocument << false;
    // Namespace names are compared with case: "atom" in place of "Atom" is a different namespace,
    // and the document is refused.
    QTest::newRow("namespace in lower case") << "<feed xmlns='http://www.w3.org/2005/atom'/>" << false
                                             << Orvane::NoParserAccepted << false;
    QTest::newRow("no namespace") << "<feed/>" << false << Orvane::NoParserAccepted << false;
    QTest::newRow("xhtml") << "<html xmlns='http://www.w3.org/1999/xhtml'/>" << false << Orvane::NoParserAccepted
                           << false;
}

void tst_AtomParser::acceptAndParse()
{
    QFETCH(QString, xml);
    QFETCH(bool, accepted);
    QFETCH(ErrorCode, error);
    QFETCH(bool, entryDocument);

    const DocumentSource source(xml.toUtf8(), QStringLiteral("http://example.org/feed"));
    const Parser parser;
    QCOMPARE(parser.accept(source), accepted);
    // parse() is only called on sources the parser has accepted. For those it must return a
    // document even if that document is invalid; the null check comes before the two lines that
    // follow the pointer.
    if (accepted) {
        const Orvane::SpecificDocumentPtr document = parser.parse(source);
        QVERIFY(document);
        QCOMPARE(document->isValid(), error == Orvane::NoError);
        QCOMPARE(bool(document.dynamicCast<EntryDocument>()), entryDocument);
    }

    // The same source now takes the public route. lastError() belongs to the shared collection and
    // describes the latest parse, so it is read before anything else is parsed.
    const Orvane::FeedPtr feed = Orvane::parse(source);
    QCOMPARE(Orvane::parserCollection()->lastError(), error);
    QCOMPARE(bool(feed), error == Orvane::NoError);
    // Of the rows that give a feed, only "prefixed root" has a title. A new valid row that
    // contains the word "title" must also expect "P", or this check fails.
    if (feed && xml.contains(QLatin1String("title")))
        QCOMPARE(feed->title(), QStringLiteral("P"));
}

void tst_AtomParser::atom03Conversion()
{
    // The fixture holds one 0.3 feed that exercises the whole mapping, so the values below belong
    // to that file and change with it.
    const QSharedPointer<FeedDocument> feed = parseFeed(DocumentSource(atom03Feed(), QString()));
    QVERIFY(feed && feed->isValid());
    QCOMPARE(feed->element().namespaceURI(), atom1Namespace());

    // The title is plain text in the feed and comes back as HTML, hence the escaped ampersand. The
    // tagline below is markup already and is returned as it is.
    QCOMPARE(feed->title(), QStringLiteral("Plain &amp; simple"));
    QCOMPARE(feed->subtitle(), QStringLiteral("<b>Bold</b> tagline"));
    QCOMPARE(feed->rights(), QStringLiteral("(c) 2004"));
    // QCOMPARE wants the same type on both sides, so times are cast to qint64. 1072958400 is
    // 2004-01-01 12:00:00 UTC.
    QCOMPARE(qint64(feed->updated()), qint64(1072958400));
    QCOMPARE(feed->generator().uri(), QStringLiteral("http://example.org/gen"));
    // The old attribute stays next to the new one: the generator answers to uri() and still has
    // its url attribute.
    QCOMPARE(feed->generator().attribute(QStringLiteral("url")), QStringLiteral("http://example.org/gen"));
    QCOMPARE(feed->links().first().href(), QStringLiteral("http://example.org/"));
    QCOMPARE(feed->authors().first().uri(), QStringLiteral("http://example.org/people/ann"));
    QCOMPARE(feed->xmlLang(), QStringLiteral("en"));
    // The version attribute survives conversion, so a converted feed still says 0.3. The
    // namespace, not this attribute, tells which vocabulary the elements use.
    QCOMPARE(feed->attribute(QStringLiteral("version")), QStringLiteral("0.3"));

    // Unknown 0.3 names move to the 1.0 namespace as they are; foreign elements are untouched.
    const QList<QDomElement> unhandled = feed->unhandledElements();
    QCOMPARE(unhandled.size(), 2);
    QCOMPARE(unhandled[0].namespaceURI(), QStringLiteral("http://purl.org/dc/elements/1.1/"));
    QCOMPARE(unhandled[0].localName(), QStringLiteral("subject"));
    QCOMPARE(unhandled[0].attribute(QStringLiteral("scheme")), QStringLiteral("local"));
    // text() reads the raw DOM text and not HTML, so the ampersand is not escaped here, unlike in
    // title().
    QCOMPARE(unhandled[0].text(), QStringLiteral("Kept & unchanged"));
    QCOMPARE(unhandled[1].namespaceURI(), atom1Namespace());
    QCOMPARE(unhandled[1].localName(), QStringLiteral("info"));

    const Entry entry = feed->entries().first();
    QCOMPARE(entry.title(), QStringLiteral("<i>Hi</i>"));
    // Only the start of the tag is compared, because serialising xhtml may add further attributes
    // such as xml:base after the namespace.
    QVERIFY(entry.summary().startsWith(QLatin1String("<div xmlns=\"http://www.w3.org/1999/xhtml\"")));
    QCOMPARE(qint64(entry.published()), qint64(1073037600));
    QCOMPARE(qint64(entry.updated()), qint64(1073124000));
    // An empty list means that each child of the 0.3 entry was mapped to an element the 1.0 model
    // knows.
    QVERIFY(entry.unhandledElements().isEmpty());
    // Content keeps its 0.3 attributes; its MIME type already classifies it.
    const Content content = entry.content();
    QCOMPARE(content.type(), QStringLiteral("text/html"));
    QCOMPARE(content.attribute(QStringLiteral("mode")), QStringLiteral("escaped"));
    QCOMPARE(content.asString(), QStringLiteral("<p>c</p>"));

    // Nodes around the root survive the rewrite.
    const QDomNode first = feed->element().ownerDocument().firstChild();
    QVERIFY(first.isComment() || first.isProcessingInstruction());
}

void tst_AtomParser::atom03ConversionLeavesSourceAlone()
{
    const DocumentSource source(atom03Feed(), QString());
    // The snapshot has to be a string taken before parsing. QDomDocument copies share their nodes,
    // so a copied document would change along with the original and the comparison would prove
    // nothing.
    const QString before = source.asDomDocument().toString();
    const QSharedPointer<FeedDocument> feed = parseFeed(source);
    QVERIFY(feed && feed->isValid());
    // Serialising xhtml may add xml:base to the converted DOM; the source's DOM must not change.
    QVERIFY(!feed->debugInfo().isEmpty());
    QCOMPARE(source.asDomDocument().toString(), before);
    QCOMPARE(source.asDomDocument().documentElement().namespaceURI(), atom0_3Namespace());
    // Comparing QDomNode objects tests whether they are the same node and not whether their
    // content is equal, so this shows that the converted feed lives in a document of its own.
    QVERIFY(feed->element().ownerDocument() != source.asDomDocument());
}

void tst_AtomParser::atom03Base64_data()
{
    // The 0.3 element, with %1 for the base64 of text, and what the 1.0 model reads from it.
    QTest::addColumn<QString>("element");
    // This is the text before encoding. The test encodes it itself, so rows stay readable: "t"
    // becomes "dA==" in the XML.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("accessor");
    QTest::addColumn<QString>("expected");

    const QString markup = QStringLiteral("Example <b>Atom</b> & more");
    QTest::newRow("title without type is text")
        << "<title mode='base64'>%1</title>" << markup << "title" << "Example &lt;b&gt;Atom&lt;/b&gt; &amp; more";
    // The line break and indentation around the base64 must not end up in the decoded subtitle.
    QTest::newRow("tagline of html") << "<tagline type='text/html' mode='base64'>\n  %1\n</tagline>" << markup
                                     << "subtitle" << markup;
    QTest::newRow("copyright of xhtml") << "<copyright type='application/xhtml+xml' mode='base64'>%1</copyright>"
                                        << "<div>(c) <i>2004</i></div>" << "rights" << "<div>(c) <i>2004</i></div>";
    // Characters of two, three and four UTF-8 bytes show that the decoded bytes are read as UTF-8.
    QTest::newRow("summary, non-ASCII text") << "<entry><summary type='text/plain' mode='base64'>%1</summary></entry>"
                                             << QStringLiteral("Gr\u00fc\u00dfe \u2014 \U0001F600") << "summary"
                                             << QStringLiteral("Gr\u00fc\u00dfe \u2014 \U0001F600");
    QTest::newRow("content of html") << "<entry><content type='text/html' mode='base64'>%1</content></entry>"
                                     << "<p>Hi</p>" << "content" << "<p>Hi</p>";
    QTest::newRow("content without type is text") << "<entry><content mode='base64'>%1</content></entry>"
                                                  << "a < b" << "content" << "a &lt; b";
    QTest::newRow("content of xhtml as html")
        << "<entry><content type='application/xhtml+xml' mode='base64'>%1</content></entry>"
        << "<div xmlns='http://www.w3.org/1999/xhtml'>x</div>" << "content"
        << "<div xmlns='http://www.w3.org/1999/xhtml'>x</div>";
    // The mode value is matched without regard to case.
    QTest::newRow("base64 in upper case") << "<title mode='BASE64'>%1</title>" << "t" << "title" << "t";
    // Not decoded: escaped and xml modes, and binary content, which Atom 1.0 reads as base64 itself.
    QTest::newRow("escaped mode") << "<title type='text/html' mode='escaped'>&lt;b&gt;x&lt;/b&gt;</title>" << ""
                                  << "title" << "<b>x</b>";
    // The bytes stay below 0x80 because they travel through QString as UTF-8 on the way in and
    // out. Larger values would turn into several bytes.
    QTest::newRow("binary content stays base64")
        << "<entry><content type='image/png' mode='base64'>%1</content></entry>" << "\x01\x02\x03" << "binary"
        << "\x01\x02\x03";
}

// Atom 0.3 base64 is decoded while converting, so that the 1.0 model reads text, not base64.
void tst_AtomParser::atom03Base64()
{
    QFETCH(QString, element);
    QFETCH(QString, text);
    QFETCH(QString, accessor);
    QFETCH(QString, expected);

    const QString base64 = QString::fromLatin1(text.toUtf8().toBase64());
    // arg() is only called when there is a %1, since QString warns about a missing placeholder.
    // The "escaped mode" row has none and leaves its text column unused.
    const QString xml = QStringLiteral("<feed version='0.3' xmlns='http://purl.org/atom/ns#'>")
        + (element.contains(QLatin1String("%1")) ? element.arg(base64) : element) + QStringLiteral("</feed>");
    const QSharedPointer<FeedDocument> feed = parseFeed(DocumentSource(xml.toUtf8(), QString()));
    QVERIFY(feed && feed->isValid());
    // Rows that test feed elements have no entry. value(0) then gives a default Entry, where
    // first() would need a non-empty list.
    const Entry entry = feed->entries().value(0);
    // An accessor name that matches no branch leaves this null, which fails the comparison because
    // each row expects non-empty text.
    QString actual;
    if (accessor == QLatin1String("title"))
        actual = feed->title();
    else if (accessor == QLatin1String("subtitle"))
        actual = feed->subtitle();
    else if (accessor == QLatin1String("rights"))
        actual = feed->rights();
    else if (accessor == QLatin1String("summary"))
        actual = entry.summary();
    else if (accessor == QLatin1String("content"))
        actual = entry.content().asString();
    else if (accessor == QLatin1String("binary"))
        actual = QString::fromUtf8(entry.content().asByteArray());
    QCOMPARE(actual, expected);
    // Binary content must still count as binary. Decoded content must lose its mode attribute, as
    // it would otherwise claim to be base64 while holding text; escaped content, by contrast,
    // keeps the attribute in atom03Conversion().
    if (accessor == QLatin1String("binary"))
        QVERIFY(entry.content().isBinary());
    else if (accessor == QLatin1String("content"))
        QVERIFY(!entry.content().hasAttribute(QStringLiteral("mode")));
}

// A version='0.3' attribute on a feed in the 1.0 namespace must not start the conversion. The type
// values used here are the 1.0 ones, html, xhtml and text, and have to be understood as such.
void tst_AtomParser::versionOnAtom1Feed()
{
    const QString xml = AtomTest::feed(QStringLiteral(
        "<title type='html'>&lt;b&gt;x&lt;/b&gt;</title>"
        "<subtitle type='xhtml'><div xmlns='http://www.w3.org/1999/xhtml'>y</div></subtitle>"
        "<rights type='text'>a &amp; b</rights>"
        "<modified>2004-01-01T12:00:00Z</modified>"), QStringLiteral("version='0.3'"));
    const QSharedPointer<FeedDocument> feed = parseFeed(DocumentSource(xml.toUtf8(), QString()));
    QVERIFY(feed && feed->isValid());
    QCOMPARE(feed->title(), QStringLiteral("<b>x</b>"));
    QCOMPARE(feed->subtitle(), QStringLiteral("<div xmlns=\"http://www.w3.org/1999/xhtml\">y</div>"));
    QCOMPARE(feed->rights(), QStringLiteral("a &amp; b"));
    // Atom 1.0 elements keep their names: modified is not taken for updated.
    QCOMPARE(qint64(feed->updated()), qint64(0));
    QCOMPARE(feed->unhandledElements().size(), 1);
    QCOMPARE(feed->unhandledElements().first().localName(), QStringLiteral("modified"));
}

// Passing the format name "atom" to Orvane::parse() only works if the collection holds a parser
// that reports this same string from format(), so both are checked together.
void tst_AtomParser::registered()
{
    QCOMPARE(Parser().format(), QStringLiteral("atom"));
    const DocumentSource source(AtomTest::feed(QStringLiteral("<title>T</title>")).toUtf8(), QString());
    const Orvane::FeedPtr feed = Orvane::parse(source, QStringLiteral("atom"));
    QVERIFY(feed);
    QCOMPARE(Orvane::parserCollection()->lastError(), Orvane::NoError);
    QVERIFY(feed->specificDocument().dynamicCast<FeedDocument>());
    QCOMPARE(feed->title(), QStringLiteral("T"));
}

// The guiless main creates a QCoreApplication, so no display is needed. The .moc include after it
// is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_AtomParser)
#include "tst_atomparser.moc"
