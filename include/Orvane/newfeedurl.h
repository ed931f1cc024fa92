#ifndef ORVANE_NEWFEEDURL_H
#define ORVANE_NEWFEEDURL_H

#include "feed.h"
#include "orvane_global.h"

#include <QUrl>

namespace Orvane {

/**
 * The address a feed says it has moved to: its podcast's itunes:new-feed-url
 * (Feed::podcast()), resolved as the podcast reading resolves it. Empty when the feed names
 * none, or names one that is not an http or https address. Loader::movedPermanentlyTo() takes it
 * into account.
 */
ORVANE_EXPORT QUrl newFeedUrl(const FeedPtr &feed);

} // namespace Orvane

#endif
