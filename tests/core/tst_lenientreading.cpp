#include <Orvane/documentsource.h>
#include <Orvane/feed.h>
#include <Orvane/item.h>
#include <Orvane/parsercollection.h>

#include <QtTest>

#include "corpus.h"
#include "warningcounter.h"

#include <QFile>
#include <QTextStream>

using Orvane::DocumentSource;

namespace {

QByteArray rss(const QByteArray &itemTitle, const QByteArray &prolog = "<?xml version=\"1.0\"?>")
{
    return prolog + "<rss version=\"2.0\"><channel><title>Feed</title><item><title>" + itemTitle
           + "</title><link>http://example.org/a</link></item></channel></rss>";
}

QString serialised(const QDomDocument &document)
{
    QString text;
    QTextStream stream(&text);
    document.save(stream, -1);
    return text;
}

QDomDocument lenientDom(const QByteArray &bytes, DocumentSource *out = nullptr)
{
    DocumentSource source(bytes, QString());
    source.setLenient(true);
    const QDomDocument document = source.asDomDocument();
    if (out)
        *out = source;
    return document;
}

QString firstItemTitleText(const QDomDocument &document)
{
    return document.documentElement()
        .firstChildElement(QStringLiteral("channel"))
        .firstChildElement(QStringLiteral("item"))
        .firstChildElement(QStringLiteral("title"))
        .text();
}

} // namespace

class tst_LenientReading : public QObject
{
    Q_OBJECT

private slots:
    void strictByDefault()
    {
        const DocumentSource source(rss("caf&eacute;"), QString());
        QVERIFY(!source.isLenient());
        const WarningCounter warnings;
        QVERIFY(source.asDomDocument().isNull());
        QCOMPARE(warnings.count(), 1);
        QVERIFY(!source.wasRepaired());
        QVERIFY(source.repairs().isEmpty());
    }

    // One row per class of breakage: what the text reads as afterwards, and the repair line.
    void repairs_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("repair");

        QTest::newRow("undeclared HTML entity") << rss("a&nbsp;b &nbsp;c") << QStringLiteral("a\u00A0b \u00A0c")
                                                << QStringLiteral("undeclared entity &nbsp; read as U+00A0 (2 times)");
        QTest::newRow("entity for two characters") << rss("&NotEqualTilde;") << QStringLiteral("\u2242\u0338")
                                                   << QStringLiteral("undeclared entity &NotEqualTilde; read as U+2242 U+0338 (1 time)");
        QTest::newRow("entity standing for <") << rss("a &LT; b") << QStringLiteral("a < b")
                                               << QStringLiteral("undeclared entity &LT; read as U+003C (1 time)");
        QTest::newRow("unknown entity kept as text") << rss("x &bogus; y") << QStringLiteral("x &bogus; y")
                                                     << QStringLiteral("unknown entity &bogus; kept as text (1 time)");
        QTest::newRow("bare ampersand") << rss("Tom & Jerry") << QStringLiteral("Tom & Jerry")
                                        << QStringLiteral("\"&\" that starts no reference escaped (1 time)");
        QTest::newRow("ampersand without semicolon") << rss("AT&T &copy 2006") << QStringLiteral("AT&T &copy 2006")
                                                     << QStringLiteral("\"&\" that starts no reference escaped (2 times)");
        QTest::newRow("bare less-than") << rss("1 < 2") << QStringLiteral("1 < 2")
                                        << QStringLiteral("\"<\" that starts no markup escaped (1 time)");
        QTest::newRow("control character") << rss("bell\x07 and\x1B escape &amp") << QStringLiteral("bell and escape &amp")
                                           << QStringLiteral("characters XML forbids removed (2 times)");
        QTest::newRow("reference to a forbidden character") << rss("a&#1;b &amp") << QStringLiteral("ab &amp")
                                                            << QStringLiteral("references to characters XML forbids removed (1 time)");
        QTest::newRow("Windows-1252 bytes in UTF-8") << rss("caf\xE9 \x93quoted\x94 &amp") << QStringLiteral("caf\u00E9 \u201Cquoted\u201D &amp")
                                                     << QStringLiteral("invalid UTF-8 bytes read as Windows-1252 (3 times)");
        QTest::newRow("byte undefined in Windows-1252") << rss("x\x81y &amp") << QStringLiteral("x\uFFFDy &amp")
                                                        << QStringLiteral("invalid UTF-8 bytes replaced by U+FFFD (1 time)");
        QTest::newRow("UTF-8 declared as ISO-8859-1")
            << rss("caf\xC3\xA9 &nbsp;", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") << QStringLiteral("caf\u00E9 \u00A0")
            << QStringLiteral("declared as ISO-8859-1 but valid only as UTF-8: read as UTF-8");
        QTest::newRow("unclosed element") << QByteArray("<rss version=\"2.0\"><channel><title>Feed</title><item><title>Open <b>bold</title>"
                                                        "<link>http://example.org/a</link></item></channel></rss>")
                                          << QStringLiteral("Open bold") << QStringLiteral("elements left open closed (1 time)");
        QTest::newRow("stray end tag") << rss("one</b> two") << QStringLiteral("one two")
                                       << QStringLiteral("end tags without a start tag dropped (1 time)");
        QTest::newRow("declaration after a comment") << rss("Late &amp; fine", "<!-- generated -->\n<?xml version=\"1.0\" encoding=\"utf-8\"?>")
                                                     << QStringLiteral("Late & fine")
                                                     << QStringLiteral("XML declaration not at the start of the document dropped");
        QTest::newRow("truncated document") << QByteArray("<rss version=\"2.0\"><channel><title>Feed</title><item><title>Cut</title><li")
                                            << QStringLiteral("Cut") << QStringLiteral("tag cut off at the end of the document dropped");
    }

    void repairs()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, title);
        QFETCH(QString, repair);

        DocumentSource source;
        const WarningCounter warnings;
        const QDomDocument document = lenientDom(bytes, &source);
        QVERIFY(!document.isNull());
        QCOMPARE(warnings.count(), 0);
        QCOMPARE(firstItemTitleText(document), title);
        QVERIFY(source.wasRepaired());
        const QStringList repairs = source.repairs();
        QVERIFY2(std::any_of(repairs.cbegin(), repairs.cend(), [&](const QString &line) { return line.startsWith(repair); }),
                 qPrintable(repairs.join(QLatin1String(" | "))));
    }

    void repairsInAttributeValues()
    {
        const QByteArray bytes = "<rss version=\"2.0\"><channel><title>T</title><item><title>x</title>"
                                 "<category domain=\"caf&eacute;\">a</category>"
                                 "<enclosure url=\"http://example.org/a.mp3?x=1&y=2&amp;z=&quot;3\" length=\"1\" type=\"audio/mpeg\"/>"
                                 "</item></channel></rss>";
        const QDomElement item = lenientDom(bytes).documentElement().firstChildElement().firstChildElement(QStringLiteral("item"));
        QCOMPARE(item.firstChildElement(QStringLiteral("category")).attribute(QStringLiteral("domain")), QStringLiteral("caf\u00E9"));
        QCOMPARE(item.firstChildElement(QStringLiteral("enclosure")).attribute(QStringLiteral("url")),
                 QStringLiteral("http://example.org/a.mp3?x=1&y=2&z=\"3"));
    }

    // What the internal subset declares, comments, CDATA and processing instructions stay as written.
    void leavesDeclaredAndQuotedMarkupAlone()
    {
        const QByteArray bytes = "<!DOCTYPE rss [<!ENTITY mine \"Mine\">]><rss version=\"2.0\"><channel><title>T</title>"
                                 "<!-- a & b < c --><?pi a & b?><item><title>&mine; &nbsp;<![CDATA[ & < ]]></title></item>"
                                 "</channel></rss>";
        DocumentSource source;
        const QDomDocument document = lenientDom(bytes, &source);
        QCOMPARE(firstItemTitleText(document), QStringLiteral("Mine \u00A0 & < "));
        QCOMPARE(source.repairs(), QStringList{QStringLiteral("undeclared entity &nbsp; read as U+00A0 (1 time)")});
        const QDomNode comment = document.documentElement().firstChildElement().firstChild().nextSibling();
        QVERIFY(comment.isComment());
        QCOMPARE(comment.nodeValue(), QStringLiteral(" a & b < c "));
    }

    void wellFormedReadsIdentically_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plain") << rss("plain");
        QTest::newRow("declared entity") << QByteArray("<!DOCTYPE r [<!ENTITY e \"E\">]><r>&e; &amp; &#x1F600;</r>");
        QTest::newRow("latin-1") << rss("caf\xE9", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
        QTest::newRow("utf-16") << QByteArray("\xFF\xFE<\0r\0/\0>\0", 10);
    }

    void wellFormedReadsIdentically()
    {
        QFETCH(QByteArray, bytes);
        const DocumentSource strict(bytes, QString());
        DocumentSource lenient;
        const QDomDocument document = lenientDom(bytes, &lenient);
        QVERIFY(!strict.asDomDocument().isNull());
        QCOMPARE(serialised(document), serialised(strict.asDomDocument()));
        QVERIFY(!lenient.wasRepaired());
    }

    // Every corpus file that reads strictly reads the same leniently, with nothing repaired.
    void corpusWellFormedUnchanged_data()
    {
        const WarningCounter silence;
        // A file that cannot be opened stays in, to fail.
        ORVANE_CORPUS_DATA({}, [](const CorpusFile &file) {
            QFile input(CorpusManifest::filePath(file.path));
            return !input.open(QIODevice::ReadOnly) || !DocumentSource(input.readAll(), QString()).asDomDocument().isNull();
        }, "file that reads strictly");
    }

    void corpusWellFormedUnchanged()
    {
        QFETCH(QString, path);
        QFile file(CorpusManifest::filePath(path));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
        const QByteArray bytes = file.readAll();
        const DocumentSource strict(bytes, QString());
        QVERIFY(!strict.asDomDocument().isNull());
        DocumentSource lenient;
        const QDomDocument document = lenientDom(bytes, &lenient);
        QVERIFY(!lenient.wasRepaired());
        QCOMPARE(serialised(document), serialised(strict.asDomDocument()));
    }

    // Leniency never lifts a limit: the repaired text is read under the same ones.
    void hostileInputStaysRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("deep nesting") << QByteArray("<rss>") + QByteArray("<a>").repeated(100000) + "&nbsp;";
        QTest::newRow("deep unclosed nesting") << QByteArray("<a>").repeated(100000);
        QByteArray attributes = "<rss><channel ";
        for (int i = 0; i < 5000; ++i)
            attributes += "a" + QByteArray::number(i) + "=\"&nbsp;\" ";
        QTest::newRow("many attributes") << attributes + "/></rss>";
        QTest::newRow("entity bomb") << QByteArray("<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                                                   "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
                                                   "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
                                                   "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">"
                                                   "<!ENTITY i \"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\">]><r>&i; &nbsp;</r>");
    }

    void hostileInputStaysRefused()
    {
        QFETCH(QByteArray, bytes);
        const WarningCounter warnings;
        DocumentSource source;
        QVERIFY(lenientDom(bytes, &source).isNull());
        QCOMPARE(warnings.count(), 1);
        QVERIFY(!source.wasRepaired());
    }

    void encodingHint_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("hint");
        QTest::addColumn<QString>("title");
        QTest::newRow("undeclared document takes the hint") << rss("caf\xE9", "") << QByteArray("ISO-8859-1") << QStringLiteral("caf\u00E9");
        QTest::newRow("windows-1252 hint") << rss("\x93q\x94", "") << QByteArray("windows-1252") << QStringLiteral("\u201Cq\u201D");
        QTest::newRow("declaration wins over the hint")
            << rss("caf\xC3\xA9", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>") << QByteArray("ISO-8859-1") << QStringLiteral("caf\u00E9");
        QTest::newRow("byte order mark wins over the hint") << QByteArray("\xEF\xBB\xBF") + rss("caf\xC3\xA9", "")
                                                            << QByteArray("ISO-8859-1") << QStringLiteral("caf\u00E9");
        QTest::newRow("unknown charset ignored") << rss("caf\xC3\xA9", "") << QByteArray("x-no-such-charset") << QStringLiteral("caf\u00E9");
    }

    void encodingHint()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, hint);
        QFETCH(QString, title);
        DocumentSource source(bytes, QString());
        source.setEncodingHint(hint);
        QCOMPARE(source.encodingHint(), hint);
        QCOMPARE(firstItemTitleText(source.asDomDocument()), title);
        QVERIFY(!source.wasRepaired());
    }

    // The repaired DOM is what every parser sees.
    void parsesRepairedFeed()
    {
        DocumentSource source(rss("Caf&eacute; &amp; more"), QStringLiteral("http://example.org/feed"));
        source.setLenient(true);
        const Orvane::FeedPtr feed = Orvane::parse(source);
        QVERIFY(feed);
        QCOMPARE(feed->items().size(), 1);
        QCOMPARE(feed->items().first()->title(), QStringLiteral("Caf\u00E9 &amp; more"));
    }
};

QTEST_GUILESS_MAIN(tst_LenientReading)
#include "tst_lenientreading.moc"
