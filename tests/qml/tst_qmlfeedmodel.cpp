/*
 * Runs the Qt Quick Test cases with a setup object that gives the QML engine an examplesDir
 * property, a file URL string ending in a slash.
 */
#include <QQmlContext>
#include <QQmlEngine>
#include <QUrl>
#include <QtQuickTest>

// The cases find the example feeds through examplesDir.
class Setup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->rootContext()->setContextProperty(
            QStringLiteral("examplesDir"),
            QUrl::fromLocalFile(QStringLiteral(ORVANE_EXAMPLES_DIR "/")).toString());
    }
};

QUICK_TEST_MAIN_WITH_SETUP(qmlfeedmodel, Setup)

#include "tst_qmlfeedmodel.moc"
