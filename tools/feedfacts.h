#ifndef ORVANE_TOOL_FEEDFACTS_H
#define ORVANE_TOOL_FEEDFACTS_H

#include <Orvane/orvane_global.h>

#include <QString>

#include <ctime>

// What the format-independent model does not say about a feed, read from its format's document:
// the format's name as the parser registry knows it, the feed's own identifier and when it was
// last updated (0 when the document does not say).
struct FeedFacts
{
    QString format;
    QString id;
    time_t updated = 0;
};

FeedFacts feedFacts(const Orvane::FeedPtr &feed);

#endif
