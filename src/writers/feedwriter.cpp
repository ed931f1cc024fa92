/*
 * Sends a feed to the writer of the requested format; the null check comes first, and a null feed
 * gives an empty array.
 */
#include <Orvane/feedwriter.h>

#include "feedwriters_p.h"

namespace Orvane {

QByteArray writeFeed(const FeedPtr &feed, FeedFormat format)
{
    if (!feed)
        return QByteArray();
    switch (format) {
    case FeedFormat::RSS2:
        return Writing::writeRss2(feed);
    case FeedFormat::Atom:
        return Writing::writeAtom(feed);
    case FeedFormat::JSONFeed:
        return Writing::writeJsonFeed(feed);
    }
    return QByteArray();
}

} // namespace Orvane
