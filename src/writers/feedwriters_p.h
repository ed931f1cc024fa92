/*
 * Internal entry points of the format writers, which writeFeed calls only with a non-null feed.
 */
#ifndef ORVANE_FEEDWRITERS_P_H
#define ORVANE_FEEDWRITERS_P_H

#include <Orvane/feed.h>

#include <QByteArray>

namespace Orvane {
namespace Writing {

QByteArray writeRss2(const FeedPtr &feed);
QByteArray writeAtom(const FeedPtr &feed);
QByteArray writeJsonFeed(const FeedPtr &feed);

} // namespace Writing
} // namespace Orvane

#endif
