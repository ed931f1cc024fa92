/*
 * Compares the extension values of each feed in the test data directory with a stored JSON file,
 * or rewrites that file when ORVANE_WRITE_GOLDEN is set. golden_data() lists the feeds as rows;
 * golden() parses one, has extensionsOf() turn it into a JSON object and compares whole objects,
 * so a value that appears, vanishes or changes is a difference.
 */
#include "extensionjson.h"

#include <Orvane/documentsource.h>
#include <Orvane/feed.h>
#include <Orvane/image.h>
#include <Orvane/item.h>
#include <Orvane/parsercollection.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace Orvane;

// One table for every family: each feed in testdata beside the JSON the tool's extension keys
// give for it (NAME.xml or NAME.json, expected in NAME.expected.json). A new extension value
// shows up in every expected file at once. Run with ORVANE_WRITE_GOLDEN=1 to rewrite them, then
// review the difference.
namespace {

const QString testData = QStringLiteral(ORVANE_EXTENSION_TESTDATA);

QJsonObject extensionsOf(const Feed &feed)
{
    QJsonObject object = feedExtensionsJson(feed);
    const ImagePtr image = feed.image();
    // A feed without a picture gets an explicit JSON null, so the key is present in both cases.
    object.insert(QStringLiteral("image"), image->isNull() ? QJsonValue() : QJsonValue(image->url()));
    QJsonArray items;
    for (const ItemPtr &item : feed.items())
        items.append(itemExtensionsJson(*item));
    object.insert(QStringLiteral("items"), items);
    return object;
}

} // namespace

class tst_ExtensionGolden : public QObject
{
    Q_OBJECT

private slots:
    void golden_data()
    {
        QTest::addColumn<QString>("feedPath");
        const QDir dir(testData);
        const QStringList feeds = dir.entryList({QStringLiteral("*.xml"), QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        int rows = 0;
        for (const QString &name : feeds) {
            // The *.json filter matches the expected files too, and those are not feeds.
            if (name.endsWith(QLatin1String(".expected.json")))
                continue;
            QTest::newRow(qPrintable(name)) << dir.filePath(name);
            ++rows;
        }
        // Guards against a wrong directory or lost files, which would otherwise leave the test
        // with few rows or none.
        QVERIFY(rows >= 4);
    }

    void golden()
    {
        QFETCH(QString, feedPath);
        QFile feedFile(feedPath);
        QVERIFY(feedFile.open(QIODevice::ReadOnly));
        const FeedPtr feed = Orvane::parse(DocumentSource(feedFile.readAll(), QStringLiteral("https://origin.example/feed")));
        QVERIFY2(feed, qPrintable(QStringLiteral("error %1").arg(parserCollection()->lastError())));
        const QJsonObject actual = extensionsOf(*feed);

        // show.xml and show.json would both lead to show.expected.json, so feeds need distinct
        // base names.
        const QString expectedPath = feedPath.left(feedPath.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".expected.json");
        QFile expectedFile(expectedPath);
        if (qEnvironmentVariableIsSet("ORVANE_WRITE_GOLDEN")) {
            QVERIFY(expectedFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
            expectedFile.write(QJsonDocument(actual).toJson(QJsonDocument::Indented));
            // Skipping keeps a rewriting run from counting as a passed comparison.
            QSKIP("expected file written");
        }
        QVERIFY2(expectedFile.open(QIODevice::ReadOnly), qPrintable(expectedPath));
        const QJsonObject expected = QJsonDocument::fromJson(expectedFile.readAll()).object();
        // Unreadable JSON yields an empty object, which is reported here as a broken expected file
        // rather than as a difference.
        QVERIFY(!expected.isEmpty());
        if (actual != expected)
            QFAIL(qPrintable(QStringLiteral("differs from %1:\n%2").arg(expectedPath, QString::fromUtf8(QJsonDocument(actual).toJson()))));
    }
};

QTEST_GUILESS_MAIN(tst_ExtensionGolden)
#include "tst_extensiongolden.moc"
