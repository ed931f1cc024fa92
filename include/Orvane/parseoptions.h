#ifndef ORVANE_PARSEOPTIONS_H
#define ORVANE_PARSEOPTIONS_H

#include "orvane_global.h"

#include <QFlags>

namespace Orvane {

/**
 * What a parse does to the HTML text of the feed it hands out: item titles, descriptions and
 * contents, the feed's description, and its title where that is HTML (every family but RSS
 * 0.9x/2.0). Off by default: the text stays as the feed wrote it. The format-specific documents
 * (Feed::specificDocument(), Item::specificItem()) are never changed.
 *
 * Relative URLs are resolved against Item::baseUrl() (Feed::baseUrl() for the feed's own text),
 * or where that is empty the URL of the document (DocumentSource::url(), or for a Loader the
 * address the bytes finally came from).
 */
enum ParseOption {
    NoParseOption = 0x0,
    /// Relative URLs inside HTML text made absolute, as resolveHtmlUrls() does.
    AbsoluteHtmlUrls = 0x1,
    /// HTML text sanitised as sanitizeHtml() does, its relative URLs made absolute: safe to show
    /// in a web view.
    SafeHtml = 0x2 | AbsoluteHtmlUrls,
};
Q_DECLARE_FLAGS(ParseOptions, ParseOption)

} // namespace Orvane

Q_DECLARE_OPERATORS_FOR_FLAGS(Orvane::ParseOptions)

#endif
