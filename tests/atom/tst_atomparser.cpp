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

Q_DECLARE_METATYPE(Orvane::ErrorCode)

namespace {

QByteArray atom03Feed()
{
    QFile file(QFINDTESTDATA("testdata/atom03-conversion.xml"));
    if (!file.open(QIODevice::ReadOnly))
        qWarning() << "missing fixture" << file.fileName();
    return file.readAll();
}

QSharedPointer<FeedDocument> parseFeed(const DocumentSource &source)
{
    return Parser().parse(source).dynamicCast<FeedDocument>();
}

} // namespace

class tst_AtomParser : public QObject
{
    Q_OBJECT

private slots:
    void acceptAndParse_data();
    void acceptAndParse();
    void atom03Conversion();
    void atom03ConversionLeavesSourceAlone();
    void versionOnAtom1Feed();
    void registered();
};

void tst_AtomParser::acceptAndParse_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<ErrorCode>("error");
    // A lone 1.0 entry comes back as an (invalid) entry document, everything else as a feed.
    QTest::addColumn<bool>("entryDocument");

    QTest::newRow("atom 1.0 feed") << "<feed xmlns='http://www.w3.org/2005/Atom'/>" << true << Orvane::NoError << false;
    QTest::newRow("atom 0.3 feed") << "<feed version='0.3' xmlns='http://purl.org/atom/ns#'/>" << true
                                   << Orvane::NoError << false;
    QTest::newRow("atom 1.0 entry") << "<entry xmlns='http://www.w3.org/2005/Atom'><title>x</title></entry>"
                                    << true << Orvane::InvalidDocument << true;
    QTest::newRow("atom 0.3 without version") << "<feed xmlns='http://purl.org/atom/ns#'/>" << true
                                              << Orvane::InvalidDocument << false;
    QTest::newRow("atom 0.3 entry") << "<entry version='0.3' xmlns='http://purl.org/atom/ns#'/>" << true
                                    << Orvane::InvalidDocument << false;
    // A prefix is legal Atom: refusing it would drop valid feeds.
    QTest::newRow("prefixed root") << "<atom:feed xmlns:atom='http://www.w3.org/2005/Atom'><atom:title>P</atom:title></atom:feed>"
                                   << true << Orvane::NoError << false;
    QTest::newRow("other atom root") << "<service xmlns='http://www.w3.org/2005/Atom'/>" << true
                                     << Orvane::InvalidDocument << false;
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
    if (accepted) {
        const Orvane::SpecificDocumentPtr document = parser.parse(source);
        QVERIFY(document);
        QCOMPARE(document->isValid(), error == Orvane::NoError);
        QCOMPARE(bool(document.dynamicCast<EntryDocument>()), entryDocument);
    }

    const Orvane::FeedPtr feed = Orvane::parse(source);
    QCOMPARE(Orvane::parserCollection()->lastError(), error);
    QCOMPARE(bool(feed), error == Orvane::NoError);
    if (feed && xml.contains(QLatin1String("title")))
        QCOMPARE(feed->title(), QStringLiteral("P"));
}

void tst_AtomParser::atom03Conversion()
{
    const QSharedPointer<FeedDocument> feed = parseFeed(DocumentSource(atom03Feed(), QString()));
    QVERIFY(feed && feed->isValid());
    QCOMPARE(feed->element().namespaceURI(), atom1Namespace());

    QCOMPARE(feed->title(), QStringLiteral("Plain &amp; simple"));
    QCOMPARE(feed->subtitle(), QStringLiteral("<b>Bold</b> tagline"));
    QCOMPARE(feed->rights(), QStringLiteral("(c) 2004"));
    QCOMPARE(qint64(feed->updated()), qint64(1072958400));
    QCOMPARE(feed->generator().uri(), QStringLiteral("http://example.org/gen"));
    QCOMPARE(feed->generator().attribute(QStringLiteral("url")), QStringLiteral("http://example.org/gen"));
    QCOMPARE(feed->links().first().href(), QStringLiteral("http://example.org/"));
    QCOMPARE(feed->authors().first().uri(), QStringLiteral("http://example.org/people/ann"));
    QCOMPARE(feed->xmlLang(), QStringLiteral("en"));
    QCOMPARE(feed->attribute(QStringLiteral("version")), QStringLiteral("0.3"));

    // Unknown 0.3 names move to the 1.0 namespace as they are; foreign elements are untouched.
    const QList<QDomElement> unhandled = feed->unhandledElements();
    QCOMPARE(unhandled.size(), 2);
    QCOMPARE(unhandled[0].namespaceURI(), QStringLiteral("http://purl.org/dc/elements/1.1/"));
    QCOMPARE(unhandled[0].localName(), QStringLiteral("subject"));
    QCOMPARE(unhandled[0].attribute(QStringLiteral("scheme")), QStringLiteral("local"));
    QCOMPARE(unhandled[0].text(), QStringLiteral("Kept & unchanged"));
    QCOMPARE(unhandled[1].namespaceURI(), atom1Namespace());
    QCOMPARE(unhandled[1].localName(), QStringLiteral("info"));

    const Entry entry = feed->entries().first();
    QCOMPARE(entry.title(), QStringLiteral("<i>Hi</i>"));
    QVERIFY(entry.summary().startsWith(QLatin1String("<div xmlns=\"http://www.w3.org/1999/xhtml\"")));
    QCOMPARE(qint64(entry.published()), qint64(1073037600));
    QCOMPARE(qint64(entry.updated()), qint64(1073124000));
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
    const QString before = source.asDomDocument().toString();
    const QSharedPointer<FeedDocument> feed = parseFeed(source);
    QVERIFY(feed && feed->isValid());
    // Serialising xhtml may add xml:base to the converted DOM; the source's DOM must not change.
    QVERIFY(!feed->debugInfo().isEmpty());
    QCOMPARE(source.asDomDocument().toString(), before);
    QCOMPARE(source.asDomDocument().documentElement().namespaceURI(), atom0_3Namespace());
    QVERIFY(feed->element().ownerDocument() != source.asDomDocument());
}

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

QTEST_GUILESS_MAIN(tst_AtomParser)
#include "tst_atomparser.moc"
