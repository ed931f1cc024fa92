/*
 * Returns the new address a feed's podcast data declares, or an empty QUrl for a null feed or an
 * unusable address.
 */
#include <Orvane/newfeedurl.h>

#include <Orvane/podcast.h>

namespace Orvane {

QUrl newFeedUrl(const FeedPtr &feed)
{
    if (!feed)
        return QUrl();
    const QUrl declared(feed->podcast()->newFeedUrl().trimmed());
    const QString scheme = declared.scheme().toLower();
    // A relative address has an empty scheme, so it is refused here too.
    if (!declared.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return declared;
}

} // namespace Orvane
