#include <Orvane/documentsource.h>
#include <Orvane/category.h>
#include <Orvane/enclosure.h>
#include <Orvane/feedwriter.h>
#include <Orvane/image.h>
#include <Orvane/mutablecategory.h>
#include <Orvane/mutableenclosure.h>
#include <Orvane/mutablefeed.h>
#include <Orvane/mutableimage.h>
#include <Orvane/mutableitem.h>
#include <Orvane/parsercollection.h>
#include <Orvane/person.h>
#include <Orvane/personimpl.h>
#include <Orvane/rss2/document.h>
#include <Orvane/texttools.h>

#include "corpus.h"
#include "extensionjson.h"

#include <QDomDocument>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace Orvane;

Q_DECLARE_METATYPE(Orvane::FeedFormat)

namespace {

const QList<QPair<const char *, FeedFormat>> formats{
    {"rss2", FeedFormat::RSS2}, {"atom", FeedFormat::Atom}, {"json", FeedFormat::JSONFeed}};

FeedPtr parseStrictly(const QByteArray &bytes, const QString &url = QStringLiteral("http://e.org/feed"))
{
    return parse(DocumentSource(bytes, url));
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A URL as bytes on the wire, so that "a b" and "a%20b" compare equal; null for a relative one,
// which a reader resolves against whatever base the target gives it.
QByteArray absoluteUrl(const QString &url)
{
    const QUrl parsed(url.trimmed(), QUrl::TolerantMode);
    return parsed.isRelative() ? QByteArray() : parsed.toEncoded();
}

QString text(const QString &html)
{
    return htmlToPlainText(html).simplified();
}

QString textWithoutSpaces(const QString &html)
{
    return htmlToPlainText(html).remove(QRegularExpression(QStringLiteral("\\s")));
}

// Runs a validator over the output; null when it passes, its message when not; a skip reason
// prefixed with "skip:" when the validator is not on the machine.
QString validatorVerdict(const QString &program, const QStringList &arguments, const QByteArray &document)
{
    QTemporaryFile file;
    if (!file.open())
        return QStringLiteral("cannot write a temporary file");
    file.write(document);
    file.flush();
    QProcess process;
    process.start(program, arguments + QStringList{file.fileName()});
    if (!process.waitForStarted(10000))
        return QStringLiteral("skip:%1 is not installed").arg(program);
    process.waitForFinished(60000);
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return QString();
    // The JSON check exits with 3 when Python has no jsonschema module.
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 3)
        return QStringLiteral("skip:python3-jsonschema is not installed");
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

QString checkAtomSchema(const QByteArray &atom)
{
    return validatorVerdict(QStringLiteral("jing"), {QStringLiteral("-c"), QFINDTESTDATA("atom.rnc")}, atom);
}

QString checkJsonSchema(const QByteArray &json)
{
    const QString script = QStringLiteral(
        "import json, sys\n"
        "try:\n    import jsonschema\nexcept ImportError:\n    sys.exit(3)\n"
        "schema = json.load(open(sys.argv[1]))\n"
        "jsonschema.validate(json.load(open(sys.argv[2], encoding='utf-8')), schema,"
        " format_checker=jsonschema.FormatChecker())\n");
    return validatorVerdict(QStringLiteral(ORVANE_PYTHON3),
                            {QStringLiteral("-c"), script, QFINDTESTDATA("jsonfeed-1.1.schema.json")}, json);
}

// What RSS 2.0 asks of a document: a channel with title, link and description; items with a
// title or a description; enclosures with url, an integer length and a type; dates in RFC 822;
// every prefix declared.
QString checkRss2Rules(const QByteArray &rss)
{
    QDomDocument document;
    QString error;
    if (!document.setContent(rss, true, &error))
        return QStringLiteral("not namespace-well-formed: ") + error;
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("rss") || root.attribute(QStringLiteral("version")) != QLatin1String("2.0"))
        return QStringLiteral("root is not rss version 2.0");
    const QDomElement channel = root.firstChildElement(QStringLiteral("channel"));
    for (const char *required : {"title", "link", "description"}) {
        if (channel.firstChildElement(QLatin1String(required)).text().trimmed().isEmpty())
            return QStringLiteral("channel without %1").arg(QLatin1String(required));
    }
    const QDomNodeList items = channel.elementsByTagName(QStringLiteral("item"));
    for (int i = 0; i < items.size(); ++i) {
        const QDomElement item = items.at(i).toElement();
        if (item.firstChildElement(QStringLiteral("title")).isNull() && item.firstChildElement(QStringLiteral("description")).isNull())
            return QStringLiteral("item %1 has neither title nor description").arg(i);
        const QString pubDate = item.firstChildElement(QStringLiteral("pubDate")).text();
        if (!pubDate.isEmpty() && !QDateTime::fromString(pubDate, Qt::RFC2822Date).isValid())
            return QStringLiteral("item %1: pubDate %2 is not RFC 822").arg(i).arg(pubDate);
        for (QDomElement enclosure = item.firstChildElement(QStringLiteral("enclosure")); !enclosure.isNull();
             enclosure = enclosure.nextSiblingElement(QStringLiteral("enclosure"))) {
            bool number = false;
            enclosure.attribute(QStringLiteral("length")).toLongLong(&number);
            if (enclosure.attribute(QStringLiteral("url")).isEmpty() || !number || enclosure.attribute(QStringLiteral("type")).isEmpty())
                return QStringLiteral("item %1: enclosure without url, integer length or type").arg(i);
        }
    }
    return QString();
}

QString checkFormat(FeedFormat format, const QByteArray &output)
{
    switch (format) {
    case FeedFormat::RSS2:
        return checkRss2Rules(output);
    case FeedFormat::Atom:
        return checkAtomSchema(output);
    case FeedFormat::JSONFeed:
        return checkJsonSchema(output);
    }
    return QString();
}

// A feed with every value a writer must take care of.
FeedPtr awkwardFeed()
{
    auto feed = QSharedPointer<MutableFeed>::create();
    feed->setTitle(QStringLiteral("Bells\x07 &amp; <b>whistles</b> ]]> end"));
    feed->setLink(QStringLiteral("http://e.org/a site/"));
    feed->setLanguage(QStringLiteral("en_GB"));
    auto image = QSharedPointer<MutableImage>::create();
    image->setUrl(QStringLiteral("http://e.org/logo.png"));
    feed->setImage(image);
    auto author = PersonPtr(new PersonImpl(QStringLiteral("Ann"), QString(), QStringLiteral("not an address")));
    feed->setAuthors({author});

    auto old = QSharedPointer<MutableItem>::create();
    old->setTitle(QStringLiteral("Year one ") + QChar(0xFFFF));
    old->setId(QStringLiteral("item one"));
    old->setPublished(QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC));
    old->setDescription(QStringLiteral("<p>CDATA end ]]> inside</p>"));
    auto enclosure = QSharedPointer<MutableEnclosure>::create();
    enclosure->setUrl(QStringLiteral("http://e.org/a file.mp3"));
    enclosure->setType(QStringLiteral("nonsense"));
    old->setEnclosures({enclosure});
    auto category = QSharedPointer<MutableCategory>::create();
    category->setTerm(QStringLiteral("news"));
    category->setScheme(QStringLiteral("not a url at all ::"));
    old->setCategories({category});
    feed->appendItem(old);

    auto bare = QSharedPointer<MutableItem>::create();   // nothing at all
    bare->setPublished(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC));
    feed->appendItem(bare);

    auto beyond = QSharedPointer<MutableItem>::create();
    beyond->setTitle(QStringLiteral("Past the year 9999"));
    beyond->setLink(QStringLiteral("http://e.org/beyond"));
    beyond->setPublished(QDateTime(QDate(10000, 1, 1), QTime(0, 0), Qt::UTC));
    feed->appendItem(beyond);
    return feed;
}

// A feed's title as text: RSS 0.9x/2.0 hands it out as text, the other families as HTML.
QString feedTitleText(const FeedPtr &feed)
{
    return feed->specificDocument().dynamicCast<RSS2::Document>() ? feed->title().simplified() : text(feed->title());
}

void compareFeeds(const FeedPtr &original, const FeedPtr &again, FeedFormat format)
{
    // RSS and JSON Feed carry the feed title as text, Atom as HTML; a title that is empty in
    // what the target carries is replaced.
    const QString written = format == FeedFormat::Atom ? original->title().trimmed() : feedTitleText(original);
    const QString expected = written.isEmpty() ? QStringLiteral("Untitled feed") : feedTitleText(original);
    QCOMPARE(feedTitleText(again), expected);
    QCOMPARE(again->items().size(), original->items().size());
    for (int i = 0; i < original->items().size(); ++i) {
        const ItemPtr before = original->items().at(i);
        const ItemPtr after = again->items().at(i);
        if (format != FeedFormat::JSONFeed && before->title().trimmed().isEmpty())
            QCOMPARE(text(after->title()), before->link().isEmpty() ? QStringLiteral("Untitled item") : text(escapeSpecialCharacters(before->link())));
        else if (!before->title().trimmed().isEmpty())
            QCOMPARE(text(after->title()), text(before->title()));
        if (!absoluteUrl(before->link()).isEmpty())
            QCOMPARE(absoluteUrl(after->link()), absoluteUrl(before->link()));
        // JSON Feed and Atom carry no summary beside a content equal to it.
        // Families differ in how they lay out white space in HTML; the text is what counts.
        if (!before->description().isEmpty() && before->description() != before->content())
            QCOMPARE(textWithoutSpaces(after->description()), textWithoutSpaces(before->description()));
        if (!before->content().isEmpty())
            QCOMPARE(textWithoutSpaces(after->content()), textWithoutSpaces(before->content()));
        // An Atom entry must have a date: one without takes the feed's. A JSON Feed item without
        // a publication date is read as published when it changed.
        if (format == FeedFormat::JSONFeed && before->datePublished() == 0)
            QCOMPARE(after->datePublished(), before->dateUpdated());
        else if (format != FeedFormat::Atom || before->datePublished() != 0)
            QCOMPARE(after->datePublished(), before->datePublished());
        // The date of the last change reads back too (RSS carries it as dcterms:modified), to the
        // second: RFC 822 has no fractions.
        if (before->updated().isValid() && before->published().isValid())
            QCOMPARE(after->updated().toSecsSinceEpoch(), before->updated().toSecsSinceEpoch());
        // An enclosure without an address is left out.
        QList<EnclosurePtr> enclosures;
        for (const EnclosurePtr &enclosure : before->enclosures()) {
            if (!enclosure->url().trimmed().isEmpty())
                enclosures.append(enclosure);
        }
        // JSON Feed reads an item's image as one more enclosure too.
        QList<EnclosurePtr> read = after->enclosures();
        if (format == FeedFormat::JSONFeed && !read.isEmpty() && !after->image()->url().isEmpty()
            && read.last()->url() == after->image()->url() && read.size() == enclosures.size() + 1)
            read.removeLast();
        QCOMPARE(read.size(), enclosures.size());
        for (int e = 0; e < enclosures.size(); ++e) {
            if (!absoluteUrl(enclosures.at(e)->url()).isEmpty())
                QCOMPARE(absoluteUrl(read.at(e)->url()), absoluteUrl(enclosures.at(e)->url()));
            QCOMPARE(read.at(e)->length(), qMax<qint64>(0, enclosures.at(e)->length()));
            if (format != FeedFormat::Atom)   // Atom has no duration
                QCOMPARE(read.at(e)->duration(), enclosures.at(e)->duration());
        }
        // A category without a term is left out; JSON Feed has no scheme or label to compare.
        int categories = 0;
        for (const CategoryPtr &category : before->categories())
            categories += !category->term().trimmed().isEmpty();
        QCOMPARE(after->categories().size(), categories);
    }
}

} // namespace

class tst_FeedWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void validOutput_data();
    void validOutput();
    void awkwardValues_data();
    void awkwardValues();
    void roundTrip_data();
    void roundTrip();
    void corpusRoundTrip_data();
    void corpusRoundTrip();
    void extensionsRoundTrip_data();
    void extensionsRoundTrip();
    void namespacesOnlyWhereUsed();
    void nullFeed();
};

void tst_FeedWriter::validOutput_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<FeedFormat>("format");
    const QDir examples(QStringLiteral(ORVANE_EXAMPLES_DIR));
    for (const QString &name : examples.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        for (const auto &format : formats)
            QTest::newRow(qPrintable(name + QLatin1Char(' ') + QLatin1String(format.first))) << examples.filePath(name) << format.second;
    }
}

void tst_FeedWriter::validOutput()
{
    QFETCH(QString, path);
    QFETCH(FeedFormat, format);
    const FeedPtr feed = parseStrictly(fileBytes(path), path);
    QVERIFY(feed);
    const QByteArray output = writeFeed(feed, format);
    const QString verdict = checkFormat(format, output);
    if (verdict.startsWith(QLatin1String("skip:")))
        QSKIP(qPrintable(verdict.mid(5)));
    QVERIFY2(verdict.isEmpty(), qPrintable(verdict + QLatin1Char('\n') + QString::fromUtf8(output)));
}

void tst_FeedWriter::awkwardValues_data()
{
    QTest::addColumn<FeedFormat>("format");
    for (const auto &format : formats)
        QTest::newRow(format.first) << format.second;
}

void tst_FeedWriter::awkwardValues()
{
    QFETCH(FeedFormat, format);
    const FeedPtr feed = awkwardFeed();
    const QByteArray output = writeFeed(feed, format);
    const QString verdict = checkFormat(format, output);
    if (!verdict.startsWith(QLatin1String("skip:")))
        QVERIFY2(verdict.isEmpty(), qPrintable(verdict + QLatin1Char('\n') + QString::fromUtf8(output)));

    const FeedPtr again = parseStrictly(output);
    QVERIFY2(again, output.constData());
    // What XML forbids is gone, what it allows is kept, however it reads.
    QCOMPARE(text(again->title()), QStringLiteral("Bells & whistles ]]> end"));
    const QList<ItemPtr> items = again->items();
    QCOMPARE(items.size(), 3);
    QCOMPARE(text(items.at(0)->title()), QStringLiteral("Year one"));
    QVERIFY2(text(items.at(0)->description()).contains(QLatin1String("]]>")), qPrintable(items.at(0)->description()));
    QVERIFY(output.contains("http://e.org/a%20file.mp3"));
    QCOMPARE(QUrl(items.at(0)->enclosures().value(0)->url()), QUrl(QStringLiteral("http://e.org/a%20file.mp3")));
    // An item with nothing still has what the format requires.
    if (format == FeedFormat::JSONFeed)
        QVERIFY(output.contains("\"id\": \"Untitled item\""));
    else
        QVERIFY(!items.at(1)->title().isEmpty() || !items.at(1)->description().isEmpty());
    // Dates the format can write survive; one past the year 9999 is left out.
    QCOMPARE(again->items().at(2)->datePublished(), time_t(0));
    if (format != FeedFormat::RSS2) {
        QVERIFY(output.contains("0001-01-01T00:00:00Z"));
        QVERIFY(output.contains("9999-12-31T23:59:59Z"));
    } else {
        QVERIFY(output.contains("Mon, 01 Jan 0001 00:00:00 +0000"));
        QVERIFY(output.contains("Fri, 31 Dec 9999 23:59:59 +0000"));
    }
    QVERIFY(!output.contains("10000"));
}

void tst_FeedWriter::roundTrip_data()
{
    validOutput_data();
}

void tst_FeedWriter::roundTrip()
{
    QFETCH(QString, path);
    QFETCH(FeedFormat, format);
    const FeedPtr original = parseStrictly(fileBytes(path), path);
    QVERIFY(original);
    const QByteArray output = writeFeed(original, format);
    const FeedPtr again = parseStrictly(output, path);
    QVERIFY2(again, output.constData());
    compareFeeds(original, again, format);
    if (QTest::currentTestFailed())
        qInfo().noquote() << output;
}

void tst_FeedWriter::corpusRoundTrip_data()
{
    ORVANE_CORPUS_DATA({QStringLiteral("well_formed")}, [](const CorpusFile &file) { return file.isWellFormed(); },
                       "well-formed file");
}

// Every real feed the library reads, written in each format, reads again with the values that
// format holds.
void tst_FeedWriter::corpusRoundTrip()
{
    QFETCH(QString, path);
    const QString file = CorpusManifest::filePath(path);
    const FeedPtr original = parseStrictly(fileBytes(file), QUrl::fromLocalFile(file).toString());
    if (!original)
        return;   // well-formed, but no feed: nothing to write
    for (const auto &format : formats) {
        const QByteArray output = writeFeed(original, format.second);
        const FeedPtr again = parseStrictly(output, QUrl::fromLocalFile(file).toString());
        QVERIFY2(again, qPrintable(QLatin1String(format.first) + QLatin1Char('\n') + QString::fromUtf8(output)));
        compareFeeds(original, again, format.second);
        if (QTest::currentTestFailed()) {
            qInfo() << "writing" << format.first;
            return;
        }
    }
}

void tst_FeedWriter::extensionsRoundTrip_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<FeedFormat>("format");
    for (const char *name : {"rss2-podcast.xml", "atom-threading.xml", "rdf-modules.xml"}) {
        for (const auto &format : {formats.at(0), formats.at(1)}) {
            QTest::newRow(qPrintable(QLatin1String(name) + QLatin1Char(' ') + QLatin1String(format.first)))
                << QStringLiteral(ORVANE_EXTENSION_FEEDS "/") + QLatin1String(name) << format.second;
        }
    }
}

// Podcast, Media RSS, threading, hub and self values written in their namespaces read back the
// same, in RSS and in Atom.
void tst_FeedWriter::extensionsRoundTrip()
{
    QFETCH(QString, path);
    QFETCH(FeedFormat, format);
    const FeedPtr original = parseStrictly(fileBytes(path), QUrl::fromLocalFile(path).toString());
    QVERIFY(original);
    const QByteArray output = writeFeed(original, format);
    const QString verdict = checkFormat(format, output);
    if (!verdict.startsWith(QLatin1String("skip:")))
        QVERIFY2(verdict.isEmpty(), qPrintable(verdict + QLatin1Char('\n') + QString::fromUtf8(output)));
    const FeedPtr again = parseStrictly(output, QUrl::fromLocalFile(path).toString());
    QVERIFY2(again, output.constData());
    QCOMPARE(QJsonDocument(feedExtensionsJson(*again)).toJson(), QJsonDocument(feedExtensionsJson(*original)).toJson());
    QCOMPARE(again->items().size(), original->items().size());
    for (int i = 0; i < original->items().size(); ++i) {
        QCOMPARE(QJsonDocument(itemExtensionsJson(*again->items().at(i))).toJson(),
                 QJsonDocument(itemExtensionsJson(*original->items().at(i))).toJson());
    }
}

void tst_FeedWriter::namespacesOnlyWhereUsed()
{
    auto feed = QSharedPointer<MutableFeed>::create();
    feed->setTitle(QStringLiteral("Plain"));
    auto item = QSharedPointer<MutableItem>::create();
    item->setTitle(QStringLiteral("One"));
    feed->appendItem(item);
    const QByteArray plain = writeFeed(feed, FeedFormat::RSS2);
    QVERIFY2(!plain.contains("xmlns"), plain.constData());

    item->setContent(QStringLiteral("<p>body</p>"));
    item->setCommentsCount(3);
    const QByteArray rich = writeFeed(feed, FeedFormat::RSS2);
    QVERIFY(rich.contains("xmlns:content=\"http://purl.org/rss/1.0/modules/content/\""));
    QVERIFY(rich.contains("xmlns:slash="));
    QVERIFY(!rich.contains("xmlns:wfw="));
    QVERIFY(!rich.contains("xmlns:dc="));
    const FeedPtr again = parseStrictly(rich);
    QCOMPARE(again->items().first()->content(), QStringLiteral("<p>body</p>"));
    QCOMPARE(again->items().first()->commentsCount(), 3);
}

void tst_FeedWriter::nullFeed()
{
    QCOMPARE(writeFeed(FeedPtr(), FeedFormat::Atom), QByteArray());
}

QTEST_GUILESS_MAIN(tst_FeedWriter)
#include "tst_feedwriter.moc"
