#ifndef ORVANE_MAPPINGHELPERS_P_H
#define ORVANE_MAPPINGHELPERS_P_H

#include <Orvane/item.h>

#include <QString>

// Readings that every format's mapping onto the format-independent model shares.
namespace Orvane {

/// "hash:" and the MD5 of the item's title, description, link and content: the id of an item
/// whose feed names none. It changes whenever any of the four changes, the price of a feed
/// without ids.
QString contentHashId(const Item &item);

/// The text of a slash:comments value as a count; -1 when it is absent or not a number.
int commentsCountFromText(const QString &text);

} // namespace Orvane

#endif
