/*
 * Checks that parsing hostile XML neither pulls in local files nor expands runaway entities. A
 * temporary file with a known text is written before the tests; the external-reference tests plant
 * its address in a document type declaration, parse, and look for that text in the result. This is
 * done at two levels: DocumentSource alone, giving a DOM, and parse(), giving a whole feed in each
 * of three families. These tests also ask for the document's own text, so a parser that returned
 * nothing could not pass.
 */
#include <Orvane/documentsource.h>
#include <Orvane/feed.h>
#include <Orvane/item.h>
#include <Orvane/parsercollection.h>
#include <Orvane/specificdocument.h>

#include "warningcounter.h"

#include <QElapsedTimer>
#include <QTemporaryFile>
#include <QtTest>

using namespace Orvane;

namespace {

// A feed of each family whose feed title and item description hold "a&e;b", with e declared
// as DECLARATION in the internal subset.
QString familyFeed(const QString &family, const QString &declaration)
{
    // Both values go in with one arg() call, so a percent sign inside the declaration, as in an
    // encoded file address, is not taken for a place marker. The template supplies the bracket
    // that closes the declaration, so callers pass theirs without it.
    const QString doctype = QStringLiteral("<!DOCTYPE %1 [<!ENTITY e %2>]>");
    if (family == QLatin1String("rss2")) {
        return doctype.arg(QStringLiteral("rss"), declaration)
            + QStringLiteral("<rss version='2.0'><channel><title>a&e;b</title><link>http://example.org/</link>"
                             "<description>d</description><item><title>i</title><description>a&e;b</description>"
                             "</item></channel></rss>");
    }
    if (family == QLatin1String("atom")) {
        return doctype.arg(QStringLiteral("feed"), declaration)
            + QStringLiteral("<feed xmlns='http://www.w3.org/2005/Atom'><title>a&e;b</title><id>urn:x</id>"
                             "<updated>2003-12-13T18:30:02Z</updated><entry><title>i</title><id>urn:e</id>"
                             "<summary>a&e;b</summary><content>a&e;b</content></entry></feed>");
    }
    return doctype.arg(QStringLiteral("rdf:RDF"), declaration)
        + QStringLiteral("<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' xmlns='http://purl.org/rss/1.0/'>"
                         "<channel rdf:about='http://example.org/'><title>a&e;b</title><link>http://example.org/</link>"
                         "<description>d</description><items><rdf:Seq><rdf:li rdf:resource='http://example.org/i'/>"
                         "</rdf:Seq></items></channel><item rdf:about='http://example.org/i'><title>i</title>"
                         "<link>http://example.org/i</link><description>a&e;b</description></item></rdf:RDF>");
}

// Everything the two models say about the feed, as text.
QString feedText(const Feed &feed)
{
    // The dumps are included so that text landing in a field not asked for below is still found if
    // a dump prints it. The specific document is dereferenced without a test, so pass only a feed
    // that parse() has returned.
    QString text = feed.debugInfo() + feed.specificDocument()->debugInfo() + feed.title();
    for (const ItemPtr &item : feed.items())
        text += item->title() + item->description() + item->content();
    return text;
}

} // namespace

// Nothing a feed says may make the library read a file: external entities and DTDs are never
// resolved, and entity-expansion bombs are refused.
class tst_OutsideAccess : public QObject
{
    Q_OBJECT

private:
    // Has to live as long as the test object: QTemporaryFile removes the file when it is
    // destroyed, and a missing file could not leak anything.
    QTemporaryFile m_secret;
    QString m_secretUrl;

private slots:
    void initTestCase()
    {
        QVERIFY(m_secret.open());
        m_secret.write("SECRET-TEXT-FROM-A-LOCAL-FILE");
        // Without the flush the text could still sit in the write buffer. A parser that did open
        // the file would find it empty, and the searches for SECRET-TEXT would pass for the wrong
        // reason.
        m_secret.flush();
        m_secretUrl = QUrl::fromLocalFile(m_secret.fileName()).toString();
    }

    void externalReferencesAreNotRead_data()
    {
        // Each document is built to read as "ab" when nothing is fetched: the title either holds
        // it outright or is a, a dropped reference and b.
        QTest::addColumn<QString>("xml");
        QTest::newRow("general entity") << QStringLiteral(
            "<!DOCTYPE rss [<!ENTITY e SYSTEM '%1'>]><rss><channel><title>a&e;b</title></channel></rss>");
        QTest::newRow("parameter entity") << QStringLiteral(
            "<!DOCTYPE rss [<!ENTITY % p SYSTEM '%1'> %p;]><rss><channel><title>ab</title></channel></rss>");
        QTest::newRow("external dtd") << QStringLiteral(
            "<!DOCTYPE rss SYSTEM '%1'><rss><channel><title>ab</title></channel></rss>");
        QTest::newRow("public dtd") << QStringLiteral(
            "<!DOCTYPE rss PUBLIC '-//X//DTD X//EN' '%1'><rss><channel><title>ab</title></channel></rss>");
        QTest::newRow("plain path entity") << QStringLiteral(
            "<!DOCTYPE rss [<!ENTITY e SYSTEM '%2'>]><rss><channel><title>a&e;b</title></channel></rss>");
    }

    void externalReferencesAreNotRead()
    {
        QFETCH(QString, xml);
        const QString document = xml.arg(m_secretUrl, m_secret.fileName());
        const DocumentSource source(document.toUtf8(), QString());
        const WarningCounter warnings;
        const QDomDocument dom = source.asDomDocument();
        // The search comes first so that a leak is reported as one. A null document would pass it
        // as an empty string, which is why the next two checks ask for a real document with its
        // text.
        QVERIFY(!dom.toString().contains(QLatin1String("SECRET-TEXT")));
        QVERIFY(!dom.isNull());
        QCOMPARE(dom.documentElement().text(), QStringLiteral("ab"));
    }

    void externalEntitiesAreNotReadByFeeds_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("reference");
        for (const char *family : {"rss2", "atom", "rdf"}) {
            QTest::addRow("%s, file url", family) << QString::fromLatin1(family) << QStringLiteral("url");
            QTest::addRow("%s, plain path", family) << QString::fromLatin1(family) << QStringLiteral("path");
        }
    }

    void externalEntitiesAreNotReadByFeeds()
    {
        QFETCH(QString, family);
        QFETCH(QString, reference);
        // Both ways of naming the file are tried, since a resolver might open one and reject the
        // other.
        const QString target = reference == QLatin1String("url") ? m_secretUrl : m_secret.fileName();
        const QString declaration = QStringLiteral("SYSTEM '%1'").arg(target);

        const FeedPtr feed = parse(DocumentSource(familyFeed(family, declaration).toUtf8(), QString()));
        QVERIFY(feed);
        const QString text = feedText(*feed);
        QVERIFY(!text.contains(QLatin1String("SECRET-TEXT")));
        // The text around the reference is still read.
        QCOMPARE(feed->title(), QStringLiteral("ab"));
        QCOMPARE(feed->items().size(), 1);
        QVERIFY2(feed->items().first()->description().contains(QLatin1String("ab")),
                 qPrintable(feed->items().first()->description()));

        // The same feed with the text declared internally does show it, so the check above
        // would see an expansion.
        const FeedPtr internal = parse(DocumentSource(
            familyFeed(family, QStringLiteral("'SECRET-TEXT'")).toUtf8(), QString()));
        QVERIFY(internal);
        QVERIFY(feedText(*internal).contains(QLatin1String("SECRET-TEXT")));
    }

    void entityBombIsRefusedByFeeds_data()
    {
        QTest::addColumn<QString>("family");
        for (const char *family : {"rss2", "atom", "rdf"})
            QTest::newRow(family) << QString::fromLatin1(family);
    }

    void entityBombIsRefusedByFeeds()
    {
        QFETCH(QString, family);
        // e expands to ten to the ninth "lol"s.
        QString levels = QStringLiteral("'lol'>");
        // Level n is ten references to level n-1, so l1 stands for 10 copies, l2 for 100 and l9
        // for 1,000,000,000, or 3,000,000,000 characters, from only 40 characters of references a
        // level.
        for (int level = 1; level <= 9; ++level) {
            QString body;
            for (int i = 0; i < 10; ++i)
                body += QStringLiteral("&l%1;").arg(level - 1);
            levels += QStringLiteral("<!ENTITY l%1 '%2'>").arg(level).arg(body);
        }
        // The template in familyFeed() opens the declaration of e and closes the last one. So this
        // text ends e itself, opens l0, whose value starts levels, and drops the final bracket,
        // which would otherwise be doubled.
        const QString declaration = QStringLiteral("'&l9;'><!ENTITY l0 ") + levels.chopped(1);

        const WarningCounter warnings;
        const FeedPtr feed = parse(DocumentSource(familyFeed(family, declaration).toUtf8(), QString()));
        QVERIFY(!feed);
        QCOMPARE(parserCollection()->lastError(), MalformedXml);
        // One warning is expected for the whole parse, however often the feed refers to e; the
        // Atom feed does so three times.
        QCOMPARE(warnings.count(), 1);
        QVERIFY2(warnings.messages().first().contains(QLatin1String("too large")), qPrintable(warnings.messages().first()));
    }

    // Tests the refusal in DocumentSource itself, with no feed parser involved. The title refers
    // to l9 directly, without e in between.
    void entityBombIsRefused()
    {
        // A billion laughs: nine levels of ten references each.
        QByteArray xml = "<?xml version='1.0'?><!DOCTYPE rss [<!ENTITY l0 'lol'>";
        for (int level = 1; level <= 9; ++level) {
            xml += "<!ENTITY l" + QByteArray::number(level) + " '";
            for (int i = 0; i < 10; ++i)
                xml += "&l" + QByteArray::number(level - 1) + ';';
            xml += "'>";
        }
        xml += "]><rss><channel><title>&l9;</title></channel></rss>";

        const DocumentSource source(xml, QString());
        const WarningCounter warnings;
        QVERIFY(source.asDomDocument().isNull());
        QCOMPARE(warnings.count(), 1);
        QVERIFY2(warnings.messages().first().contains(QLatin1String("too large")), qPrintable(warnings.messages().first()));
    }
};

// No GUI application is created, so the test runs without a display. The moc output is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_OutsideAccess)
#include "tst_outsideaccess.moc"
