// The Qt Quick feed reader: the feeds of an OPML subscription list shown through the QML
// module's FeedModel.
//
//   orvane-reader-quick [--print] [--screenshot FILE] LIST.opml
//
// --print writes what the window shows once the first feed has loaded, --screenshot a picture
// of the window; either ends the program then.

#include <Orvane/documentsource.h>
#include <Orvane/opml.h>

#include <QAbstractItemModel>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

namespace {

// Each feed of the list as {name, url}, its address resolved against the list's own.
QVariantList feedsOf(const QString &path, QString *problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = file.errorString();
        return {};
    }
    const QUrl listUrl = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    Orvane::DocumentSource source(file.readAll(), listUrl.toString());
    source.setLenient(true);
    const Orvane::Opml::Document list = Orvane::Opml::Document::read(source);
    *problem = list.errorString();
    QVariantList feeds;
    for (const Orvane::Opml::Outline &outline : list.feeds()) {
        feeds.append(QVariantMap{{QStringLiteral("name"), outline.displayName()},
                                 {QStringLiteral("url"), listUrl.resolved(QUrl(outline.xmlUrl()))}});
    }
    return feeds;
}

// What the window shows, as lines of text.
QString describe(QQuickWindow *window)
{
    QStringList lines;
    for (const QVariant &feed : window->property("subscriptionNames").toList())
        lines.append(QStringLiteral("subscription: ") + feed.toString());
    if (auto *items = window->findChild<QAbstractItemModel *>(QStringLiteral("feedModel"))) {
        for (int row = 0; row < items->rowCount(); ++row)
            lines.append(QStringLiteral("item: ") + items->index(row, 0).data().toString());
    }
    if (QObject *text = window->findChild<QObject *>(QStringLiteral("itemText")))
        lines.append(QStringLiteral("text: ") + text->property("text").toString().simplified());
    lines.append(QStringLiteral("title: ") + window->title());
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption print(QStringLiteral("print"), QStringLiteral("Print what the window shows, then quit."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"), QStringLiteral("Save a picture of the window to FILE, then quit."),
                                        QStringLiteral("FILE"));
    parser.addOptions({print, screenshot});
    parser.addPositionalArgument(QStringLiteral("list"), QStringLiteral("The OPML subscription list."));
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    QString problem;
    const QVariantList feeds = feedsOf(parser.positionalArguments().first(), &problem);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "orvane-reader-quick: %s\n", qPrintable(problem));
        return 1;
    }
    QQmlApplicationEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("subscriptions"), feeds);
    engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return 1;
    QVariantList names;
    for (const QVariant &feed : feeds)
        names.append(feed.toMap().value(QStringLiteral("name")));
    window->setProperty("subscriptionNames", names);

    if (parser.isSet(print) || parser.isSet(screenshot)) {
        // The model's type lives in the plugin, so its status is read as a property; a short
        // poll is enough for a one-shot run.
        QObject *model = window->findChild<QObject *>(QStringLiteral("feedModel"));
        auto *poll = new QTimer(&app);
        QObject::connect(poll, &QTimer::timeout, &app, [&, model, poll] {
            const int loading = 1;
            if (model->property("status").toInt() == loading)
                return;
            poll->stop();
            // Let the views take the new rows and paint them first.
            QTimer::singleShot(500, &app, [&] {
                if (parser.isSet(print))
                    std::fputs(qPrintable(describe(window)), stdout);
                if (parser.isSet(screenshot) && !window->grabWindow().save(parser.value(screenshot)))
                    return app.exit(1);
                app.quit();
            });
        });
        poll->start(20);
    }
    return app.exec();
}
