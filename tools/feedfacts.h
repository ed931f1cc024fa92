#ifndef ORVANE_TOOL_FEEDFACTS_H
#define ORVANE_TOOL_FEEDFACTS_H

#include <Orvane/orvane_global.h>

#include <QString>

// What the format-independent model does not say about a feed, read from its format's document:
// the format's name as the parser registry knows it and the feed's own identifier.
struct FeedFacts
{
    QString format;
    QString id;
};

FeedFacts feedFacts(const Orvane::FeedPtr &feed);

#endif
