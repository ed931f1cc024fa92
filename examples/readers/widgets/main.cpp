// A small feed reader: the feeds of an OPML subscription list, their items, and the text of
// the selected item.
//
//   orvane-reader-widgets [--print] [--screenshot FILE] LIST.opml
//
// --print writes what the window shows once the first feed has loaded, --screenshot a picture
// of the window; either ends the program then.

#include "readerwindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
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

    ReaderWindow window;
    if (!window.openList(parser.positionalArguments().first()) && parser.isSet(print)) {
        std::fputs(qPrintable(window.describe()), stdout);
        return 1;
    }
    window.show();
    if (parser.isSet(print) || parser.isSet(screenshot)) {
        QObject::connect(&window, &ReaderWindow::feedShown, &app, [&] {
            // Once the selection has settled and the views have painted.
            QTimer::singleShot(0, &app, [&] {
                if (parser.isSet(print))
                    std::fputs(qPrintable(window.describe()), stdout);
                if (parser.isSet(screenshot) && !window.grab().save(parser.value(screenshot)))
                    return app.exit(1);
                app.quit();
            });
        });
    }
    window.selectFirstFeed();
    return app.exec();
}
