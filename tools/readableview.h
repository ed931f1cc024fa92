#ifndef ORVANE_TOOL_READABLEVIEW_H
#define ORVANE_TOOL_READABLEVIEW_H

#include <Orvane/orvane_global.h>

#include <QDateTime>
#include <QString>

struct ViewStyle
{
    int width = 80;
    bool colour = false;
};

// A feed as a person reads it: title, link and description as plain text, then the items newest
// first with local dates, links, authors, enclosures and a short summary, wrapped to the width.
// Nothing from the feed reaches the text as a control character; the colour codes are our own.
QString readableFeed(const Orvane::FeedPtr &feed, const ViewStyle &style);

// Pieces of the view, exposed for their own sake.
QString humanSize(qint64 bytes);
QString humanDuration(unsigned int seconds);
/// The instant in local time with its offset, ISO 8601; a null string for no date.
QString localDate(const QDateTime &date);
QString plainText(const QString &html);

#endif
