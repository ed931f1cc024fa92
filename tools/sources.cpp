/*
 * Turns command-line arguments and OPML subscription lists into Source records that carry an
 * origin, a URL and a name for messages. A single argument is classified by its scheme; a list is
 * read whole, parsed, and each feed link is resolved and checked by mayLeadTo before it becomes a
 * Source. Failures come back through the return value, with the text in *problem.
 */
#include "sources.h"

#include <Orvane/documentsource.h>
#include <Orvane/opml.h>

#include <QFile>
#include <QFileInfo>

#include <cstdio>

bool sourceFromArgument(const QString &argument, Source *source, QString *problem)
{
    if (argument == QLatin1String("-")) {
        source->origin = Origin::StandardInput;
        source->name = QStringLiteral("standard input");
        return true;
    }
    // Strict parsing makes text that is no valid URL yield an empty scheme, so it falls through to
    // the plain path branch.
    const QUrl url(argument, QUrl::StrictMode);
    const QString scheme = url.isValid() ? url.scheme().toLower() : QString();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        source->origin = Origin::Network;
        source->url = url;
    } else if (scheme == QLatin1String("file")) {
        // Origin isn't set here or in the path branch, so *source must arrive with its default,
        // LocalFile.
        source->url = url;
        source->path = url.toLocalFile();
    } else if (scheme.size() > 1 && argument.contains(QLatin1String("://"))) {
        *problem = QStringLiteral("unsupported source %1: use a file, -, a file: URL or an http(s): URL").arg(argument);
        return false;
    } else {
        source->path = argument;
        source->url = QUrl::fromLocalFile(QFileInfo(argument).absoluteFilePath());
    }
    source->name = argument;
    return true;
}

Source sourceFromUrl(const QUrl &url)
{
    Source source;
    source.url = url;
    source.name = url.toString();
    if (url.isLocalFile())
        source.path = url.toLocalFile();
    else
        source.origin = Origin::Network;
    return source;
}

bool mayLeadTo(Origin page, const QUrl &link)
{
    const QString scheme = link.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return true;
    // A relative link has no scheme and is refused, so callers resolve it first.
    return scheme == QLatin1String("file") && page == Origin::LocalFile;
}

namespace {

bool readAll(const QString &argument, QByteArray *data, QString *problem)
{
    QFile file;
    const bool opened = argument == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                       : (file.setFileName(argument), file.open(QIODevice::ReadOnly));
    if (opened)
        *data = file.readAll();
    // readAll() returns only bytes, so a read that breaks off midway shows up only in error().
    if (!opened || file.error() != QFileDevice::NoError) {
        *problem = QStringLiteral("cannot read the OPML list %1: %2").arg(argument, file.errorString());
        return false;
    }
    return true;
}

} // namespace

OpmlResult sourcesFromOpml(const QString &argument, bool lenient, QList<Source> *sources, QString *problem)
{
    QByteArray data;
    if (!readAll(argument, &data, problem))
        return OpmlResult::Unreadable;
    const QString name = argument == QLatin1String("-") ? QStringLiteral("standard input") : argument;
    const Origin list = argument == QLatin1String("-") ? Origin::StandardInput : Origin::LocalFile;
    const QUrl base = list == Origin::LocalFile ? QUrl::fromLocalFile(QFileInfo(argument).absoluteFilePath()) : QUrl();

    // The library's reader with its limits, and lenient unless asked not to be: hand-edited
    // lists often carry a bare "&" or an HTML entity.
    Orvane::DocumentSource bytes(data, base.toString());
    bytes.setLenient(lenient);
    const Orvane::Opml::Document opml = Orvane::Opml::Document::read(bytes);
    if (!opml.isValid()) {
        *problem = QStringLiteral("%1 is %2").arg(name, opml.errorString());
        return OpmlResult::Unusable;
    }
    const int before = sources->size();
    for (const Orvane::Opml::Outline &outline : opml.feeds()) {
        const QString xmlUrl = outline.xmlUrl();
        const QUrl url = base.isEmpty() ? QUrl(xmlUrl) : base.resolved(QUrl(xmlUrl));
        if (!url.isValid() || !mayLeadTo(list, url)) {
            *problem = QStringLiteral("the OPML list %1 names %2, which is not an http or https address%3")
                           .arg(name, xmlUrl, list == Origin::LocalFile ? QStringLiteral(" or a file") : QString());
            // One bad link ends the whole read, and feeds appended before it stay in *sources.
            return OpmlResult::Unusable;
        }
        Source source = sourceFromUrl(url);
        // Replaces the resolved URL so that messages quote the link as the list wrote it.
        source.name = xmlUrl;
        sources->append(source);
    }
    // Compared with the earlier size because *sources may already hold entries from the caller.
    if (sources->size() == before) {
        *problem = QStringLiteral("the OPML list %1 names no feeds").arg(name);
        return OpmlResult::Unusable;
    }
    return OpmlResult::Read;
}
