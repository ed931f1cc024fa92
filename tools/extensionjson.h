#ifndef ORVANE_TOOL_EXTENSIONJSON_H
#define ORVANE_TOOL_EXTENSIONJSON_H

#include <Orvane/feed.h>
#include <Orvane/item.h>

#include <QJsonObject>

// The keys the extensions add to the JSON of a feed and of an item (orvane-feed-1.schema.json):
// absent values are null, never empty strings.

// image, media, podcast, threading
QJsonObject itemExtensionsJson(const Orvane::Item &item);
// podcast, hubs, selfUrl
QJsonObject feedExtensionsJson(const Orvane::Feed &feed);

#endif
