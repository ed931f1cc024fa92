// Times sanitizeHtml() on generated HTML of growing size, for each shape the nesting guard and
// the sanitiser must keep linear, and prints one line per shape and size: bytes, seconds and
// MB/s. Equal rates down a shape's column are the linearity docs/safe-html.md states.
//   safehtml-bench [MEGABYTES...]   (default 1 2 4 8)

#include <Orvane/safehtml.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QList<int> sizes;
    for (const QString &argument : app.arguments().mid(1))
        sizes << argument.toInt();
    if (sizes.isEmpty())
        sizes = {1, 2, 4, 8};
    const QList<QPair<const char *, QString>> shapes{
        {"article", QStringLiteral("<p>Some <b>text</b> with <a href=\"/x?a=1&amp;b\" onclick=\"y()\">a link</a>, "
                                   "<img src=\"i.png\" style=\"width: 10px; background: url(x)\"> and more.</p>\n")},
        {"nested div", QStringLiteral("<div>")},
        {"nested span", QStringLiteral("<span>")},
        {"formatting", QStringLiteral("<p><b x=1><i y=2><u z=3>t</p>")},
        {"table cells", QStringLiteral("<table><tr><td>")},
        {"svg and math", QStringLiteral("<svg><g><math><mi>")},
        {"unclosed comment", QStringLiteral("<!--<div>")},
        {"attributes", QStringLiteral(" a=\"b\" c=d e")},
    };
    for (const auto &shape : shapes) {
        for (const int megabytes : sizes) {
            const int count = megabytes * 1024 * 1024 / shape.second.size();
            QString html = shape.second.repeated(count);
            if (html.startsWith(QLatin1Char(' ')))
                html.prepend(QStringLiteral("<p"));
            QElapsedTimer timer;
            timer.start();
            const QString safe = Orvane::sanitizeHtml(html, QUrl(QStringLiteral("http://example.org/")));
            const double seconds = timer.nsecsElapsed() / 1e9;
            std::printf("shape=%-16s megabytes=%d seconds=%.3f MB/s=%.1f out=%d\n", shape.first, megabytes, seconds,
                        megabytes / seconds, int(safe.size()));
        }
    }
    return 0;
}
