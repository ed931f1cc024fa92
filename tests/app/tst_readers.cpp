/*
 * Starts each example reader as a separate process with --print and the example subscription list,
 * and compares its standard output, line by line, with what the window should show. The data slot
 * supplies the program path and the expected lines, and the test slot prepares the environment,
 * waits for the process to end and compares.
 */
#include <QtTest>

// Each example reader started as a user starts it, on the offscreen platform, over the example
// subscription list: what its window shows once the first feed has loaded.
class tst_Readers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheFirstFeed_data();
    void showsTheFirstFeed();
};

void tst_Readers::showsTheFirstFeed_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("expected");

    // Both programs show the same feed first, so they share these item lines. Changing the example
    // feed means changing this list and the text lines below.
    const QStringList items{QStringLiteral("item: Why I keep a changelog"),
                            QStringLiteral("item: Tester som misslyckas av rätt skäl"),
                            QStringLiteral("item: Small tools, long lives")};
    // The widgets reader prints folders too, with the feeds in them indented by two more spaces;
    // the Quick reader prints a flat list of feeds.
    QTest::newRow("widgets") << QStringLiteral(ORVANE_WIDGETS_READER)
                             << (QStringList{QStringLiteral("subscription: Blogs"),
                                             QStringLiteral("subscription:   Field Notes on Small Software"),
                                             QStringLiteral("subscription:   Harbour Town Gazette"),
                                             QStringLiteral("subscription: Podcasts"),
                                             QStringLiteral("subscription:   Workbench Radio")}
                                 + items
                                 + QStringList{QStringLiteral("current item: Why I keep a changelog"),
                                               QStringLiteral("text: Why I keep a changelog A changelog is a letter to the "
                                                              "person who upgrades next. See the template I use."),
                                               QStringLiteral("status: Field Notes on Small Software")});
    // The build may define this path as empty, and then there is no quick row, instead of one that
    // cannot start.
    const QString quick = QStringLiteral(ORVANE_QUICK_READER);
    if (!quick.isEmpty()) {
        QTest::newRow("quick") << quick
                               << (QStringList{QStringLiteral("subscription: Field Notes on Small Software"),
                                               QStringLiteral("subscription: Harbour Town Gazette"),
                                               QStringLiteral("subscription: Workbench Radio")}
                                   + items
                                   + QStringList{QStringLiteral("text: Why I keep a changelog A changelog is a letter "
                                                                "to the person who upgrades next."),
                                                 QStringLiteral("title: Field Notes on Small Software \u2014 Orvane reader")});
    }
}

void tst_Readers::showsTheFirstFeed()
{
    QFETCH(QString, program);
    QFETCH(QStringList, expected);

    QProcess reader;
    // Starts from the inherited environment, so the child keeps settings such as library paths,
    // and overrides what it needs to run without a display or GPU.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    // Qt 5 reads QML2_IMPORT_PATH and Qt 6 reads QML_IMPORT_PATH, so both are set.
    environment.insert(QStringLiteral("QML2_IMPORT_PATH"), QStringLiteral(ORVANE_QML_IMPORT_DIR));
    environment.insert(QStringLiteral("QML_IMPORT_PATH"), QStringLiteral(ORVANE_QML_IMPORT_DIR));
    reader.setProcessEnvironment(environment);
    reader.start(program, {QStringLiteral("--print"), QStringLiteral(ORVANE_EXAMPLES_DIR "/subscriptions.opml")});
    // Also fails when the program cannot be started, not just after the 60 seconds; the message
    // names the program.
    QVERIFY2(reader.waitForFinished(60000), qPrintable(program));
    QVERIFY2(reader.exitCode() == 0, reader.readAllStandardError().constData());
    // Dropping empty parts removes the one after the final line break, which would otherwise count
    // as an extra line.
    const QStringList lines = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines, expected);
}

QTEST_GUILESS_MAIN(tst_Readers)
#include "tst_readers.moc"
