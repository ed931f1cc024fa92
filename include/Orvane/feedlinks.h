#ifndef ORVANE_FEEDLINKS_H
#define ORVANE_FEEDLINKS_H

#include "orvane_global.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>

namespace Orvane {

/// One feed a web page links to.
struct ORVANE_EXPORT FeedLink
{
    /// The address, resolved against the page's base.
    QUrl url;
    /// The media type in lower case without parameters, e.g. "application/atom+xml"; empty for
    /// a rel="feed" link that gives none.
    QString type;
    /// The link's title attribute, character references read; null when there is none.
    QString title;

    bool operator==(const FeedLink &other) const;
    bool operator!=(const FeedLink &other) const { return !(*this == other); }
};

/**
 * Every feed an HTML (or XHTML) page links to, in document order: each link element whose rel
 * holds the token "alternate" (and not "stylesheet") with a feed media type, or the token "feed"
 * with a feed media type or none. The feed media types are those of RSS
 * (application/rss+xml), Atom (application/atom+xml), RDF (application/rdf+xml) and JSON Feed
 * (application/feed+json), with their parameters ignored.
 *
 * The page is read as a browser's tokenizer reads tags: attributes in any order, quoted with
 * double or single quotes or not at all, names in any case; character references in values are
 * read; rev, and alternates of other types (text/html translations, application/json API
 * links), are no feeds; comments and the text of script, style, textarea and title elements are
 * skipped. Links are resolved as RFC 3986 says against the first base element with an href,
 * itself resolved against pageUrl, or against pageUrl. A link to an address already listed is
 * left out.
 *
 * The bytes are decoded as a browser decodes them: by a byte order mark, else by charset (what the
 * transport declared, such as the charset of an HTTP Content-Type), else by a `<meta charset>` or
 * `<meta http-equiv="Content-Type">` in the first 1024 bytes, else as UTF-8, or as Windows-1252
 * when they are not UTF-8. A document that begins as a feed (its root element is that of an RSS,
 * Atom or RDF feed, or it is a JSON object), even one that is not well-formed, is no page: it has
 * no feed links. One pass over the page: the time is linear in its size whatever it holds.
 */
ORVANE_EXPORT QList<FeedLink> findFeedLinks(const QByteArray &page, const QUrl &pageUrl,
                                            const QByteArray &charset = QByteArray());

} // namespace Orvane

Q_DECLARE_METATYPE(Orvane::FeedLink)

#endif
