#ifndef ORVANE_MAPPINGHELPERS_P_H
#define ORVANE_MAPPINGHELPERS_P_H

#include <Orvane/item.h>

#include <QDomElement>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>

// Readings that every format's mapping onto the format-independent model shares.
namespace Orvane {

/// One Impl per object of a format's list, in list order, each as a pointer to the
/// format-independent Base it implements; every Impl is made of its object and then args.
template <class Base, class Impl, class List, class... Args>
QList<QSharedPointer<Base>> mapEach(const List &objects, const Args &...args)
{
    QList<QSharedPointer<Base>> mapped;
    mapped.reserve(objects.size());
    for (const auto &object : objects)
        mapped.append(QSharedPointer<Base>(new Impl(object, args...)));
    return mapped;
}

/// A person for each text read as personFromString() reads it, in order, leaving out texts that
/// name nobody (blank ones).
QList<PersonPtr> personsFromStrings(const QStringList &texts);

/// "hash:" and the MD5 of the item's title, description, link and content: the id of an item
/// whose feed names none. It changes whenever any of the four changes, the price of a feed
/// without ids. An item with none of the four (an enclosure-only podcast episode) is digested
/// from its enclosure URLs instead, and failing those from itemMarkup(), its markup without
/// anything that depends on its position; otherwise all such items would share one id.
QString contentHashId(const Item &item, const std::function<QString()> &itemMarkup);

/// The children of element written out the same way in every process, for digests: names as
/// namespace URI and local name, attributes sorted, text as it is. (Qt's own serialisation
/// writes attributes in hash order, which changes from one run to the next.)
QString stableMarkup(const QDomElement &element);

} // namespace Orvane

#endif
