/*
 * Tests how DocumentSource reads damaged feeds: strictly by default, or leniently, with repairs
 * that are logged as text lines. Small builders put raw markup or bytes into an RSS skeleton; the
 * result is read as a DOM or parsed to a feed, and the tests compare both the content and the
 * repair lines. Leniency is set before the first read, and repairs are asked for after it, since
 * reading is what produces them. Further tests hold the repairs against an outside parser, against
 * corpus files that need none, and against input that has to stay refused.
 */
#include <Orvane/documentsource.h>
#include <Orvane/enclosure.h>
#include <Orvane/feed.h>
#include <Orvane/item.h>
#include <Orvane/parsercollection.h>

#include <QtTest>

#include "corpus.h"
#include "unicodebytes.h"
#include "warningcounter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTextStream>

using Orvane::DocumentSource;

namespace {

// The title goes in unescaped, so a row can break the markup with it. An empty prolog gives a
// document that declares no encoding.
QByteArray rss(const QByteArray &itemTitle, const QByteArray &prolog = "<?xml version=\"1.0\"?>")
{
    return prolog + "<rss version=\"2.0\"><channel><title>Feed</title><item><title>" + itemTitle
           + "</title><link>http://example.org/a</link></item></channel></rss>";
}

// An RSS document in UTF-16LE whose item title is "a", the given unit, "b".
QByteArray utf16WithUnitInTitle(quint16 unit)
{
    // The "#" is a placeholder that occurs nowhere else in the fixture. Patching bytes after
    // encoding allows units that no valid QString conversion would give.
    QByteArray bytes = OrvaneTest::encodedUnicode(QString::fromLatin1(rss("a#b")), 2, false, true);
    // The length is explicit because the pattern contains a null byte. Units are little-endian, so
    // 0xDC00 is stored as 00 DC.
    const int at = bytes.indexOf(QByteArray("#\0", 2));
    bytes[at] = char(unit & 0xFF);
    bytes[at + 1] = char(unit >> 8);
    return bytes;
}

// The big-endian UTF-32 counterpart, for values that do not fit UTF-16 at all.
QByteArray utf32WithUnitInTitle(quint32 unit)
{
    QByteArray bytes = OrvaneTest::encodedUnicode(QString::fromLatin1(rss("a#b")), 4, true, false);
    const int at = bytes.indexOf(QByteArray("\0\0\0#", 4));
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(unit >> (24 - 8 * i));
    return bytes;
}

// An indent of -1 adds no white space, so two documents give equal text only if their own text
// nodes agree.
QString serialised(const QDomDocument &document)
{
    QString text;
    QTextStream stream(&text);
    document.save(stream, -1);
    return text;
}

// Returns the DOM and, if asked, a copy of the source taken after the read, so that the copy can
// be asked what was repaired.
QDomDocument lenientDom(const QByteArray &bytes, DocumentSource *out = nullptr)
{
    DocumentSource source(bytes, QString());
    source.setLenient(true);
    const QDomDocument document = source.asDomDocument();
    if (out)
        *out = source;
    return document;
}

// A missing step yields a null element, and so an empty string instead of a crash; a comparison
// with the expected title then fails.
QString firstItemTitleText(const QDomDocument &document)
{
    return document.documentElement()
        .firstChildElement(QStringLiteral("channel"))
        .firstChildElement(QStringLiteral("item"))
        .firstChildElement(QStringLiteral("title"))
        .text();
}

// How a feed reads: its title, its item titles and the first item's first enclosure URL.
struct FeedReading
{
    QString title;
    QStringList items;
    QString enclosure;
};

// Runs the full parser rather than just the DOM. A feed that does not parse gives an empty
// reading, which cannot match the title the callers expect.
FeedReading ourReading(const QByteArray &bytes, QStringList *repairs)
{
    DocumentSource source(bytes, QStringLiteral("http://example.org/feed"));
    source.setLenient(true);
    const Orvane::FeedPtr feed = Orvane::parse(source);
    *repairs = source.repairs();
    FeedReading reading;
    if (!feed)
        return reading;
    reading.title = feed->title();
    for (const Orvane::ItemPtr &item : feed->items())
        reading.items << item->title();
    // Both lists are checked before first(), which must not be called on an empty list.
    if (!feed->items().isEmpty() && !feed->items().first()->enclosures().isEmpty())
        reading.enclosure = feed->items().first()->enclosures().first()->url();
    return reading;
}

// The same, as Debian's python3-feedparser reads the bytes; false where it is not installed.
bool feedparserReading(const QByteArray &bytes, FeedReading *reading)
{
    // Reads raw bytes from standard input, so that feedparser does its own decoding, and prints
    // one JSON object. Missing fields become empty strings, the same as an unset member of
    // FeedReading.
    static const QString script = QStringLiteral(
        "import json, sys, feedparser\n"
        "d = feedparser.parse(sys.stdin.buffer.read())\n"
        "e = d.entries\n"
        "enc = e[0].get('enclosures') if e else None\n"
        "print(json.dumps({'title': d.feed.get('title', ''), 'items': [x.get('title', '') for x in e],\n"
        "                  'enclosure': enc[0].get('href', '') if enc else ''}))\n");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script});
    if (!python.waitForStarted())
        return false;
    python.write(bytes);
    // The script reads until end of file; without closing the channel it would wait until the
    // timeout below.
    python.closeWriteChannel();
    // A timeout or a Python error counts as no reading, just like a missing interpreter.
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return false;
    const QJsonObject object = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    reading->title = object.value(QStringLiteral("title")).toString();
    for (const QJsonValue &title : object.value(QStringLiteral("items")).toArray())
        reading->items << title.toString();
    reading->enclosure = object.value(QStringLiteral("enclosure")).toString();
    return true;
}

bool hasFeedparser()
{
    // A static, so the interpreter is started once per test run however many rows ask. The exit
    // status is checked as well, because the exit code means nothing after a crash.
    static const bool available = [] {
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import feedparser")});
        return python.waitForFinished(30000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
    }();
    return available;
}

const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

// A feed titled T with the given items markup inside the channel.
QByteArray feed(const QByteArray &items, const QByteArray &channelStart = "<rss version=\"2.0\"><channel>",
                const QByteArray &channelEnd = "</channel></rss>")
{
    // The wrappers can be replaced to move things around: an end of "</channel>" plus an item plus
    // "</rss>" puts that item beside the channel.
    return channelStart + "<title>T</title><link>http://example.org/</link><description>D</description>" + items + channelEnd;
}

// The title is raw here too; a title of "<![CDATA[A" leaves the section open across everything
// that follows.
QByteArray item(const QByteArray &title, const QByteArray &rest = QByteArray())
{
    return "<item><title>" + title + "</title>" + rest + "</item>";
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
        // Has to exist before the read it counts. A strict read that fails gives exactly one
        // warning and a null document.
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

        // The count covers occurrences, not distinct names: the same entity stands twice in this
        // title.
        QTest::newRow("undeclared HTML entity") << rss("a&nbsp;b &nbsp;c") << QStringLiteral("a\u00A0b \u00A0c")
                                                << QStringLiteral("undeclared entity &nbsp; read as U+00A0 (2 times)");
        QTest::newRow("entity for two characters") << rss("&NotEqualTilde;") << QStringLiteral("\u2242\u0338")
                                                   << QStringLiteral("undeclared entity &NotEqualTilde; read as U+2242 U+0338 (1 time)");
        // The character has to end up as text. Put in unescaped, it would open a tag.
        QTest::newRow("entity standing for <") << rss("a &LT; b") << QStringLiteral("a < b")
                                               << QStringLiteral("undeclared entity &LT; read as U+003C (1 time)");
        // The ampersand is escaped, so the reader sees the name as it was typed.
        QTest::newRow("unknown entity kept as text") << rss("x &bogus; y") << QStringLiteral("x &bogus; y")
                                                     << QStringLiteral("unknown entity &bogus; kept as text (1 time)");
        QTest::newRow("bare ampersand") << rss("Tom & Jerry") << QStringLiteral("Tom & Jerry")
                                        << QStringLiteral("\"&\" that starts no reference escaped (1 time)");
        // Without a semicolon even a known name such as copy is not resolved; both ampersands are
        // escaped and counted together.
        QTest::newRow("ampersand without semicolon") << rss("AT&T &copy 2006") << QStringLiteral("AT&T &copy 2006")
                                                     << QStringLiteral("\"&\" that starts no reference escaped (2 times)");
        QTest::newRow("bare less-than") << rss("1 < 2") << QStringLiteral("1 < 2")
                                        << QStringLiteral("\"<\" that starts no markup escaped (1 time)");
        // The final &amp lacks its semicolon, which makes the text ill-formed whatever a parser
        // thinks of the control characters. It adds a repair line of its own, which the check in
        // repairs() tolerates. Several rows below do the same.
        QTest::newRow("control character") << rss("bell\x07 and\x1B escape &amp") << QStringLiteral("bell and escape &amp")
                                           << QStringLiteral("characters XML forbids removed (2 times)");
        QTest::newRow("reference to a forbidden character") << rss("a&#1;b &amp") << QStringLiteral("ab &amp")
                                                            << QStringLiteral("references to characters XML forbids removed (1 time)");
        // E9, 93 and 94 are each invalid as UTF-8 where they stand; Windows-1252 has é and the two
        // curly quotes there.
        QTest::newRow("Windows-1252 bytes in UTF-8") << rss("caf\xE9 \x93quoted\x94 &amp") << QStringLiteral("caf\u00E9 \u201Cquoted\u201D &amp")
                                                     << QStringLiteral("invalid UTF-8 bytes read as Windows-1252 (3 times)");
        // Windows-1252 assigns no character to 0x81, so there is nothing to fall back to.
        QTest::newRow("byte undefined in Windows-1252") << rss("x\x81y &amp") << QStringLiteral("x\uFFFDy &amp")
                                                        << QStringLiteral("invalid UTF-8 bytes replaced by U+FFFD (1 time)");
        // C3 A9 is é in UTF-8 but would be two characters under the declared encoding.
        QTest::newRow("UTF-8 declared as ISO-8859-1")
            << rss("caf\xC3\xA9 &nbsp;", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") << QStringLiteral("caf\u00E9 \u00A0")
            << QStringLiteral("declared as ISO-8859-1 but valid only as UTF-8: read as UTF-8");
        // The b element is still open when the title ends, so it is closed first and its text
        // stays in the title.
        QTest::newRow("unclosed element") << QByteArray("<rss version=\"2.0\"><channel><title>Feed</title><item><title>Open <b>bold</title>"
                                                        "<link>http://example.org/a</link></item></channel></rss>")
                                          << QStringLiteral("Open bold") << QStringLiteral("elements left open closed (1 time)");
        QTest::newRow("stray end tag") << rss("one</b> two") << QStringLiteral("one two")
                                       << QStringLiteral("end tags without a start tag dropped (1 time)");
        QTest::newRow("declaration after a comment") << rss("Late &amp; fine", "<!-- generated -->\n<?xml version=\"1.0\" encoding=\"utf-8\"?>")
                                                     << QStringLiteral("Late & fine")
                                                     << QStringLiteral("XML declaration not at the start of the document dropped");
        // Decoding repairs run before the strict read, also where it would have read the bytes.
        QTest::newRow("Windows-1252 bytes in a UTF-8 document")
            << rss("caf\xE9 \x93q\x94", "<?xml version=\"1.0\" encoding=\"utf-8\"?>") << QStringLiteral("caf\u00E9 \u201Cq\u201D")
            << QStringLiteral("invalid UTF-8 bytes read as Windows-1252 (3 times)");
        // The two lone E9 bytes and the cut-off sequence E2 82 make four. The complete sequences
        // for the quotes and for é are not touched, so the repair works byte by byte and not on
        // the whole document.
        QTest::newRow("valid UTF-8 around invalid bytes untouched")
            << rss("\xE2\x80\x9Cok\xE2\x80\x9D \xE9t\xE9 \xC3\xA9t\xC3\xA9 \xE2\x82") << QStringLiteral("\u201Cok\u201D \u00E9t\u00E9 \u00E9t\u00E9 \u00E2\u201A")
            << QStringLiteral("invalid UTF-8 bytes read as Windows-1252 (4 times)");
        QTest::newRow("UTF-8 in a document that reads as ISO-8859-1")
            << rss("caf\xC3\xA9", "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>") << QStringLiteral("caf\u00E9")
            << QStringLiteral("declared as iso-8859-1 but valid only as UTF-8: read as UTF-8");
        // The extra byte leaves half a 16-bit unit at the end.
        QTest::newRow("UTF-16 odd trailing byte") << OrvaneTest::encodedUnicode(QString::fromLatin1(rss("caf\xE9")), 2, false, true) + 'x'
                                                  << QStringLiteral("caf\u00E9") << QStringLiteral("partial UTF-16 unit at the end dropped");
        // DC00 is the second half of a surrogate pair and has no first half before it.
        QTest::newRow("UTF-16 lone surrogate") << utf16WithUnitInTitle(0xDC00) << QStringLiteral("ab")
                                               << QStringLiteral("invalid UTF-16 units removed (1 time)");
        QTest::newRow("UTF-32 unit past U+10FFFF") << utf32WithUnitInTitle(0x110000) << QStringLiteral("ab")
                                                   << QStringLiteral("invalid UTF-32 units removed (1 time)");
        // Cuts the final ">" off </rss>.
        QTest::newRow("end tag cut off") << rss("Cut").chopped(1) << QStringLiteral("Cut")
                                         << QStringLiteral("end tags cut short completed (1 time)");
        QTest::newRow("attributes run together")
            << QByteArray("<rss version=\"2.0\"><channel><title>T</title><item><title a=\"1\"b=\"2\">Run</title></item></channel></rss>")
            << QStringLiteral("Run") << QStringLiteral("attributes without white space before them separated (1 time)");
        // The unfinished tag goes, while the title completed before it has to survive.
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
        // Matches the start of a line and accepts other lines beside it, since one input can need
        // several repairs.
        QVERIFY2(std::any_of(repairs.cbegin(), repairs.cend(), [&](const QString &line) { return line.startsWith(repair); }),
                 qPrintable(repairs.join(QLatin1String(" | "))));
    }

    // One line per kind of repair with its count and the first few cases, however many distinct
    // names a document uses.
    void repairLogStaysShort()
    {
        QByteArray title;
        // Each round adds one new unknown name and four known entities: 5000 unknown and 20000
        // known occurrences. Of the four known names three are listed, and hellip falls under the
        // closing ellipsis.
        for (int i = 0; i < 5000; ++i)
            title += "&u" + QByteArray::number(i) + "; &eacute;&copy;&nbsp;&hellip; ";
        DocumentSource source;
        QVERIFY(!lenientDom(rss(title), &source).isNull());
        QCOMPARE(source.repairs(),
                 (QStringList{QStringLiteral("undeclared entities read as their characters (20000 times): &eacute; as U+00E9, "
                                             "&copy; as U+00A9, &nbsp; as U+00A0, \u2026"),
                              QStringLiteral("unknown entities kept as text (5000 times): &u0;, &u1;, &u2;, \u2026")}));
    }

    // What web servers send: each shape, read as the feed it holds, with a repair line.
    void serverBreakage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("enclosure");
        QTest::addColumn<QString>("repair");

        // The rows share a feed titled T with the single item A, so what varies is the damage
        // around it.
        const QByteArray one = feed(item("A"));
        const QStringList a{QStringLiteral("A")};
        const QString none;
        const QString mp3 = QStringLiteral("http://e.org/a.mp3");
        // XML allows a declaration only at the very first character, so even one line break before
        // it is an error.
        QTest::newRow("blank line before the declaration") << "\n" + declaration + one << a << none
                                                           << QStringLiteral("white space before the XML declaration dropped");
        QTest::newRow("spaces, tabs and CRLF before the declaration") << " \t\r\n" + declaration + "\r\n" + one << a << none
                                                                      << QStringLiteral("white space before the XML declaration dropped");
        QTest::newRow("byte order mark, then a blank line") << "\xEF\xBB\xBF\r\n" + declaration + one << a << none
                                                            << QStringLiteral("white space before the XML declaration dropped");
        QTest::newRow("server warning before the document")
            << "Warning: mysql_connect(): Too many connections in /var/www/feed.php on line 3\n" + declaration + one << a << none
            << QStringLiteral("text before the document dropped");
        // The warning brings its own br and b elements, so the first tag in the bytes is not the
        // document element.
        QTest::newRow("PHP warning in HTML, no declaration")
            << "<br />\r\n<b>Warning</b>:  Undefined variable $x in <b>/var/www/feed.php</b> on line <b>3</b><br />\r\n" + one << a << none
            << QStringLiteral("text before the document dropped");
        QTest::newRow("junk after the document element") << one + "<br />\n<b>Notice</b>: PHP notice" << a << none
                                                         << QStringLiteral("content after the document element dropped");
        // The line counts documents and items separately: one document after the first, two items
        // taken from it.
        QTest::newRow("second document concatenated") << declaration + one + "\n" + declaration + "\n" + feed(item("B") + item("C"))
                                                      << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")} << none
                                                      << QStringLiteral("items of the 1 documents after the first appended (2 times)");
        const QByteArray atom = "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>T</title><id>urn:t</id><updated>2026-01-01T00:00:00Z</updated>";
        // A template: each use replaces %1 in a fresh copy, because replace() changes the array it
        // is called on.
        const QByteArray entry = "<entry><id>urn:%1</id><title>%1</title><updated>2026-01-01T00:00:00Z</updated></entry>";
        QTest::newRow("second Atom document concatenated")
            << declaration + atom + QByteArray(entry).replace("%1", "A") + "</feed>\r\n" + declaration + atom + QByteArray(entry).replace("%1", "B") + "</feed>"
            << QStringList{QStringLiteral("A"), QStringLiteral("B")} << none << QStringLiteral("entries of the 1 documents after the first appended (1)");
        const QByteArray rdf = "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" xmlns=\"http://purl.org/rss/1.0/\">"
                               "<channel rdf:about=\"http://e.org/\"><title>T</title><link>http://e.org/</link><description>D</description>"
                               "<items><rdf:Seq><rdf:li rdf:resource=\"http://e.org/%1\"/></rdf:Seq></items></channel>"
                               "<item rdf:about=\"http://e.org/%1\"><title>%1</title><link>http://e.org/%1</link></item></rdf:RDF>";
        // B stands in the first document and A in the second, so the expected order shows that
        // items are appended, not sorted.
        QTest::newRow("second RSS 1.0 document concatenated")
            << declaration + QByteArray(rdf).replace("%1", "B") + "\n" + declaration + QByteArray(rdf).replace("%1", "A")
            << QStringList{QStringLiteral("B"), QStringLiteral("A")} << none << QStringLiteral("items of the 1 documents after the first appended (1)");
        QTest::newRow("unquoted attribute values") << feed(item("A", "<enclosure url=http://e.org/a.mp3 length=1 type=audio/mpeg />")) << a
                                                   << mp3 << QStringLiteral("attribute values without quotes quoted (3 times)");
        // Two rather than three, because the type is already quoted here. Tabs and CRLF separate
        // the attributes.
        QTest::newRow("unquoted values, tabs and CRLF")
            << feed(item("A", "<enclosure\turl=http://e.org/a.mp3\r\n\tlength=1\ttype='audio/mpeg'/>")) << a << mp3
            << QStringLiteral("attribute values without quotes quoted (2 times)");
        QTest::newRow("attribute without a value") << feed(item("A", "<enclosure url=\"http://e.org/a.mp3\" length=\"1\" type=\"audio/mpeg\" autoplay/>"))
                                                   << a << mp3 << QStringLiteral("attributes without a value given an empty one (1 time)");
        // The second URL differs, so the test can tell which of the two was kept.
        QTest::newRow("duplicated attribute")
            << feed(item("A", "<enclosure url=\"http://e.org/a.mp3\" url=\"http://e.org/b.mp3\" length=\"1\" type=\"audio/mpeg\"/>")) << a
            << mp3 << QStringLiteral("attributes given twice dropped, the first kept (1 time)");
        QTest::newRow("end tag in another case") << feed(item("A</Title><link>http://example.org/a</LINK>")).replace("A</Title></title>", "A</Title>")
                                                 << a << none << QStringLiteral("end tags in another case than their element's matched (2 times)");
        // An open section would swallow all remaining end tags. The title has to read "A", so the
        // section must end before them.
        QTest::newRow("unclosed CDATA section") << feed(item("<![CDATA[A")) << a << none << QStringLiteral("CDATA section left open closed");
        QTest::newRow("document element in another case") << feed(item("A"), "<RSS version=\"2.0\"><channel>", "</channel></RSS>") << a
                                                          << none << QStringLiteral("document element RSS read as rss");
        // Channel, TITLE, Item and the inner Title make the four.
        QTest::newRow("element names in another case")
            << QByteArray("<rss version=\"2.0\"><Channel><TITLE>T</TITLE><Item><Title>A</Title></Item></Channel></rss>") << a << none
            << QStringLiteral("element names in another case read as RSS names (4 times)");
        // This one is well-formed; it is the position of the item that needs the lenient reading.
        QTest::newRow("items beside the channel") << feed(QByteArray(), "<rss version=\"2.0\"><channel>", "</channel>" + item("A") + "</rss>")
                                                  << a << none << QStringLiteral("items beside the channel read as its items (1 time)");
    }

    void serverBreakage()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, items);
        QFETCH(QString, enclosure);
        QFETCH(QString, repair);

        QStringList repairs;
        const FeedReading ours = ourReading(bytes, &repairs);
        QCOMPARE(ours.title, QStringLiteral("T"));
        QCOMPARE(ours.items, items);
        QCOMPARE(ours.enclosure, enclosure);
        // The whole line has to match here, count included, though other lines may stand beside
        // it.
        QVERIFY2(repairs.contains(repair), qPrintable(repairs.join(QLatin1String(" | "))));
        // Strict reading still refuses what is not well-formed, and keeps the format's rules.
        DocumentSource strict(bytes, QString());
        const WarningCounter silence;
        const Orvane::FeedPtr strictFeed = Orvane::parse(strict);
        // Shows that the row needs leniency at all: strictly, it gives no feed, another number of
        // items or another title. Some rows are well-formed, so a null feed cannot be demanded of
        // each.
        QVERIFY(!strictFeed || strictFeed->items().size() != items.size() || strictFeed->title() != ours.title);
    }

    // What stands before a feed is dropped only where it cannot hold the feed: a web page, or an
    // element the feed stands in, keeps its document element.
    void documentElementKeptAroundFeeds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("root");
        // The bare ampersand forces the repair path, where the nested feed element could be
        // mistaken for the document.
        QTest::newRow("web page naming a feed element") << QByteArray("<html><body><p>see <feed>x</feed> &</p></body></html>")
                                                        << QStringLiteral("html");
        QTest::newRow("feed inside an element") << "<r>" + feed(item("A")) + " &</r>" << QStringLiteral("r");
        // Not read, rather than read as the feed inside.
        QTest::newRow("text, then a feed inside an element") << "Note: <r>" + feed(item("A")) + " &</r>" << QString();
    }

    void documentElementKeptAroundFeeds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, root);
        const WarningCounter silence;
        // A null document has a null document element, whose tag name is empty; that is how the
        // row with the null root expects a refusal.
        QCOMPARE(lenientDom(bytes).documentElement().tagName(), root);
    }

    // However many documents are concatenated, the ones kept for their items are bounded.
    void concatenatedDocumentsBounded()
    {
        QStringList repairs;
        const FeedReading reading = ourReading(feed(item("A")).repeated(3000), &repairs);
        // The item of the first document plus 1024 from later ones, out of 3000 offered.
        QCOMPARE(reading.items.size(), 1025);
        QVERIFY2(repairs.contains(QStringLiteral("documents after the first that the first cannot take dropped (1)")),
                 qPrintable(repairs.join(QLatin1String(" | "))));
    }

    // The peer reads every shape as the same feed.
    void serverBreakageAsFeedparser_data()
    {
        // Uses the same rows, so a shape added there is compared with the peer as well.
        serverBreakage_data();
    }

    void serverBreakageAsFeedparser()
    {
        QFETCH(QByteArray, bytes);
        if (!hasFeedparser())
            QSKIP("python3-feedparser is not installed");
        FeedReading peer;
        QVERIFY(feedparserReading(bytes, &peer));
        QStringList repairs;
        const FeedReading ours = ourReading(bytes, &repairs);
        QCOMPARE(ours.title, peer.title);
        // Has to come before the comparison it excuses. It applies to the row of that name only,
        // and Continue lets the enclosure check still run.
        QEXPECT_FAIL("unclosed CDATA section", "feedparser reads the section left open as an empty title", Continue);
        QCOMPARE(ours.items, peer.items);
        // For this row the peer reports b.mp3, the library a.mp3.
        QEXPECT_FAIL("duplicated attribute", "feedparser keeps the last of the values; HTML, and the library, the first", Continue);
        QCOMPARE(ours.enclosure, peer.enclosure);
    }

    void repairsInAttributeValues()
    {
        // The URL mixes a bare ampersand with a correct &amp; and &quot;. The bare one must be
        // escaped and the correct ones not escaped twice, or the URL would show "&amp;z".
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
        // The declared entity resolves through the subset, &nbsp; through the repair, and the
        // CDATA text arrives unescaped.
        QCOMPARE(firstItemTitleText(document), QStringLiteral("Mine \u00A0 & < "));
        // Comparing the full list proves that the ampersands and "<" in the comment, the
        // processing instruction and the CDATA section were not counted as damage.
        QCOMPARE(source.repairs(), QStringList{QStringLiteral("undeclared entity &nbsp; read as U+00A0 (1 time)")});
        // The channel's first child is its title, and the comment follows directly.
        const QDomNode comment = document.documentElement().firstChildElement().firstChild().nextSibling();
        QVERIFY(comment.isComment());
        QCOMPARE(comment.nodeValue(), QStringLiteral(" a & b < c "));
    }

    void wellFormedReadsIdentically_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plain") << rss("plain");
        QTest::newRow("declared entity") << QByteArray("<!DOCTYPE r [<!ENTITY e \"E\">]><r>&e; &amp; &#x1F600;</r>");
        // A lone E9 is not valid UTF-8, so the declared encoding stands and nothing is repaired.
        QTest::newRow("latin-1") << rss("caf\xE9", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
        // The length is given because of the null bytes: a two-byte order mark and four two-byte
        // characters make ten.
        QTest::newRow("utf-16") << QByteArray("\xFF\xFE<\0r\0/\0>\0", 10);
    }

    void wellFormedReadsIdentically()
    {
        QFETCH(QByteArray, bytes);
        const DocumentSource strict(bytes, QString());
        DocumentSource lenient;
        const QDomDocument document = lenientDom(bytes, &lenient);
        // Needed before the comparison, as two null documents would also serialise alike.
        QVERIFY(!strict.asDomDocument().isNull());
        QCOMPARE(serialised(document), serialised(strict.asDomDocument()));
        QVERIFY(!lenient.wasRepaired());
    }

    // Every corpus file that reads strictly reads the same leniently, with nothing repaired.
    void corpusWellFormedUnchanged_data()
    {
        // The filter below reads files strictly, broken ones included, and a failed strict read
        // warns.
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
        // The one slip a document that reads strictly can have: valid UTF-8 under a single-byte
        // declaration, which the decoding repair reads as UTF-8.
        if (lenient.wasRepaired()) {
            // That slip is a single line in the log, so a second line would mean the repairs
            // touched something else.
            QCOMPARE(lenient.repairs().size(), 1);
            QVERIFY2(lenient.repairs().first().endsWith(QLatin1String("but valid only as UTF-8: read as UTF-8")),
                     qPrintable(lenient.repairs().first()));
            return;
        }
        QCOMPARE(serialised(document), serialised(strict.asDomDocument()));
    }

    // Leniency never lifts a limit: the repaired text is read under the same ones.
    void hostileInputStaysRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The undeclared entity calls for a repair, so the depth is met on the lenient path and
        // not just in a strict read.
        QTest::newRow("deep nesting") << QByteArray("<rss>") + QByteArray("<a>").repeated(100000) + "&nbsp;";
        QTest::newRow("deep unclosed nesting") << QByteArray("<a>").repeated(100000);
        QByteArray attributes = "<rss><channel ";
        // The names differ, from a0 to a4999, so the dropping of duplicated attributes cannot
        // bring the number down.
        for (int i = 0; i < 5000; ++i)
            attributes += "a" + QByteArray::number(i) + "=\"&nbsp;\" ";
        QTest::newRow("many attributes") << attributes + "/></rss>";
        // Each level multiplies by ten: a is 10 characters, b is 100, and i would be a thousand
        // million.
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
        // Strict and repaired reading together report the failure once.
        QCOMPARE(warnings.count(), 1);
        // Repairs that did not lead to a document are not reported as such.
        QVERIFY(!source.wasRepaired());
    }

    void encodingHint_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("hint");
        QTest::addColumn<QString>("title");
        // E9 alone is not valid UTF-8, the default for an undeclared document, so only the hint
        // makes it readable.
        QTest::newRow("undeclared document takes the hint") << rss("caf\xE9", "") << QByteArray("ISO-8859-1") << QStringLiteral("caf\u00E9");
        // In ISO-8859-1 these two bytes are control characters, so the curly quotes show that the
        // hint is not treated as Latin-1.
        QTest::newRow("windows-1252 hint") << rss("\x93q\x94", "") << QByteArray("windows-1252") << QStringLiteral("\u201Cq\u201D");
        // Were the hint to win, C3 A9 would come out as two characters instead of é.
        QTest::newRow("declaration wins over the hint")
            << rss("caf\xC3\xA9", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>") << QByteArray("ISO-8859-1") << QStringLiteral("caf\u00E9");
        QTest::newRow("byte order mark wins over the hint") << QByteArray("\xEF\xBB\xBF") + rss("caf\xC3\xA9", "")
                                                            << QByteArray("ISO-8859-1") << QStringLiteral("caf\u00E9");
        // Falls back to the UTF-8 default, without an error.
        QTest::newRow("unknown charset ignored") << rss("caf\xC3\xA9", "") << QByteArray("x-no-such-charset") << QStringLiteral("caf\u00E9");
    }

    void encodingHint()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, hint);
        QFETCH(QString, title);
        DocumentSource source(bytes, QString());
        // Set before the read. The source stays strict, so a hint works without leniency and does
        // not count as a repair.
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
        // The undeclared entity has become a character, while the ampersand that was correctly
        // escaped comes back escaped and is not decoded along with it.
        QCOMPARE(feed->items().first()->title(), QStringLiteral("Caf\u00E9 &amp; more"));
    }
};

// Runs the slots without a GUI application. The generated moc file is included below because the
// class with Q_OBJECT is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(tst_LenientReading)
#include "tst_lenientreading.moc"
