#ifndef ORVANE_TOOL_JSONDUMP_H
#define ORVANE_TOOL_JSONDUMP_H

#include <Orvane/orvane_global.h>

#include <QByteArray>

// The format-independent model of a feed as indented JSON; absent values are null.
QByteArray feedToJson(const Orvane::FeedPtr &feed);

#endif
