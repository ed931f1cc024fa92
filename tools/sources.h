#ifndef ORVANE_TOOL_SOURCES_H
#define ORVANE_TOOL_SOURCES_H

#include <QList>
#include <QString>
#include <QUrl>

// Where a source's bytes come from decides where a feed link found in them may lead.
enum class Origin { LocalFile, StandardInput, Network };

struct Source
{
    Origin origin = Origin::LocalFile;
    QUrl url;        // empty for standard input
    QString path;    // local files only
    QString name;    // how messages call it: the argument as given
};

// A command-line argument: a path, - for standard input, a file: URL or an http(s) URL.
bool sourceFromArgument(const QString &argument, Source *source, QString *problem);
Source sourceFromUrl(const QUrl &url);

// A feed link found in a page may lead to the web; only a page that is itself a local file may
// lead to another local file.
bool mayLeadTo(Origin page, const QUrl &link);

// The feeds of an OPML subscription list (every outline with an xmlUrl, in document order).
// An OPML list read from standard input names only web feeds, as a page from there would.
enum class OpmlResult { Read, Unreadable, Unusable };
OpmlResult sourcesFromOpml(const QString &argument, bool lenient, QList<Source> *sources, QString *problem);

#endif
