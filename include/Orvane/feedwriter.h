#ifndef ORVANE_FEEDWRITER_H
#define ORVANE_FEEDWRITER_H

#include "feed.h"
#include "orvane_global.h"

#include <QByteArray>

namespace Orvane {

/// The formats a feed can be written in.
enum class FeedFormat {
    /// RSS 2.0, with the content module for item contents.
    RSS2,
    /// Atom 1.0 (RFC 4287).
    Atom,
    /// JSON Feed 1.1.
    JSONFeed
};

/**
 * The feed written in format, in UTF-8: any feed, parsed from any family or built in code
 * (MutableFeed). The output is always valid for its format: what the format requires is
 * present, taken from the model or derived as docs/writing.md says (never left empty);
 * characters the format cannot carry are left out; text and attributes are escaped; dates are
 * RFC 822 (RSS) or RFC 3339 (Atom, JSON Feed); namespaces are declared only where used. A value
 * no target can carry (a URL that does not parse, a date outside years 1 to 9999) is left out.
 * A null feed gives an empty array.
 */
ORVANE_EXPORT QByteArray writeFeed(const FeedPtr &feed, FeedFormat format);

} // namespace Orvane

#endif
