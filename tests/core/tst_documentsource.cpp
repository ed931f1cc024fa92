#include <Orvane/documentsource.h>

#include <QtTest>

#include "warningcounter.h"

using Orvane::DocumentSource;

class tst_DocumentSource : public QObject
{
    Q_OBJECT

private slots:
    void defaultSourceComputesNothing()
    {
        const DocumentSource source;
        QCOMPARE(source.size(), 0u);
        QCOMPARE(source.hash(), 0u);
        QVERIFY(source.url().isEmpty());
        const WarningCounter warnings;
        QVERIFY(source.asDomDocument().isNull());
        QCOMPARE(warnings.count(), 0);
    }

    void hash_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<uint>("expected");
        QTest::newRow("empty") << QByteArray() << 0u;
        QTest::newRow("abc") << QByteArray("abc") << 193485963u;
        QTest::newRow("zero byte") << QByteArray(1, '\0') << 5381u;
        QTest::newRow("bytes after zero ignored") << QByteArray("abc\0def", 7) << 193485963u;
        // Bytes above 127 count as 128-255: 5381 * 33 + 0xC3, then * 33 + 0xA9.
        QTest::newRow("high bytes unsigned") << QByteArray("\xC3\xA9") << ((5381u * 33 + 0xC3) * 33 + 0xA9);
    }

    void hash()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(uint, expected);
        const DocumentSource source(bytes, QString());
        QCOMPARE(source.hash(), expected);
        QCOMPARE(source.hash(), expected); // cached value is the same
    }

    void keepsBytesAndUrl()
    {
        const QByteArray bytes("<rss/>");
        const DocumentSource source(bytes, QStringLiteral("https://example.org/feed"));
        QCOMPARE(source.asByteArray(), bytes);
        QCOMPARE(source.size(), 6u);
        QCOMPARE(source.url(), QStringLiteral("https://example.org/feed"));
    }

    void malformedWarnsOnce()
    {
        const DocumentSource source(QByteArray("<rss><channel></rss>"), QString());
        const DocumentSource copy = source;
        const WarningCounter warnings;
        QVERIFY(source.asDomDocument().isNull());
        QVERIFY(copy.asDomDocument().isNull());
        QCOMPARE(warnings.count(), 1);
        QVERIFY2(warnings.messages().first().contains(QLatin1String("on line 1")),
                 qPrintable(warnings.messages().first()));
    }

    void emptyBytesWarnOnce()
    {
        const DocumentSource source{QByteArray(), QString()};
        QCOMPARE(source.hash(), 0u);
        const WarningCounter warnings;
        QVERIFY(source.asDomDocument().isNull());
        QVERIFY(source.asDomDocument().isNull());
        QCOMPARE(warnings.count(), 1);
    }

    void copiesShareOneTree()
    {
        const DocumentSource source(QByteArray("<root xmlns='urn:x'><child/></root>"), QString());
        const DocumentSource copy(source);
        QDomDocument first = source.asDomDocument();
        QVERIFY(!first.isNull());
        QCOMPARE(first.documentElement().namespaceURI(), QStringLiteral("urn:x"));
        first.documentElement().setAttribute(QStringLiteral("touched"), QStringLiteral("yes"));
        const QDomDocument second = copy.asDomDocument();
        QCOMPARE(second.documentElement().attribute(QStringLiteral("touched")), QStringLiteral("yes"));
        QVERIFY(first == second);
    }
};

QTEST_GUILESS_MAIN(tst_DocumentSource)
#include "tst_documentsource.moc"
