#include <Orvane/documentsource.h>

#include "warningcounter.h"

#include <QElapsedTimer>
#include <QTemporaryFile>
#include <QtTest>

using Orvane::DocumentSource;

// Nothing a feed says may make the library read a file: external entities and DTDs are never
// resolved, and entity-expansion bombs are refused.
class tst_OutsideAccess : public QObject
{
    Q_OBJECT

private:
    QTemporaryFile m_secret;
    QString m_secretUrl;

private slots:
    void initTestCase()
    {
        QVERIFY(m_secret.open());
        m_secret.write("SECRET-TEXT-FROM-A-LOCAL-FILE");
        m_secret.flush();
        m_secretUrl = QUrl::fromLocalFile(m_secret.fileName()).toString();
    }

    void externalReferencesAreNotRead_data()
    {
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
        QVERIFY(!dom.toString().contains(QLatin1String("SECRET-TEXT")));
        QVERIFY(!dom.isNull());
        QCOMPARE(dom.documentElement().text(), QStringLiteral("ab"));
    }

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

QTEST_GUILESS_MAIN(tst_OutsideAccess)
#include "tst_outsideaccess.moc"
