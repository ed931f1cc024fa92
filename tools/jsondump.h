#ifndef ORVANE_TOOL_JSONDUMP_H
#define ORVANE_TOOL_JSONDUMP_H

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>

struct Result;

// The versions of the JSON the tool prints; orvane-feed-1.schema.json and orvane-links-1.schema.json
// beside the tool describe them.
extern const char JsonSchemaName[];
extern const char LinksSchemaName[];

// One source as JSON: its feed, or (only inside an array or JSON Lines) why there is none.
QJsonObject resultToJson(const Result &result);

// What discover found: every feed link of the page, or that the source is itself a feed.
QJsonObject linksToJson(const Result &result);

// Serialises a value. DEL and the C1 controls are written as \u escapes, so that JSON printed on a
// terminal cannot drive it either.
QByteArray jsonText(const QJsonObject &object, bool compact);
QByteArray jsonText(const QJsonArray &array, bool compact);

#endif
