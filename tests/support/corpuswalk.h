#ifndef ORVANE_TESTS_CORPUSWALK_H
#define ORVANE_TESTS_CORPUSWALK_H

#include "feedtraversal.h"

#include <Orvane/feed.h>
#include <Orvane/item.h>

#include <QString>
#include <QStringList>

/**
 * The part of a corpus walk that is the same for every family: the full traversal of the
 * format-independent model with both dumps, and what the model promises whatever the format —
 * every item has an id, a comment count of -1 or more, and a dump framed by its markers and
 * headed by its id; the feed's dump is framed and holds every item's dump. Returns what broke,
 * empty when nothing did; each family's test adds the reading of its own format model.
 */
inline QStringList feedWalkFaults(const Orvane::Feed &feed)
{
    const FeedTraversal traversal = FeedTraversal::of(feed, FeedTraversal::WithDumps);
    QStringList faults = traversal.faults;
    if (!faults.isEmpty())
        return faults; // the dumps below take the model's promises for granted

    const QString feedDump = feed.debugInfo();
    if (!feedDump.startsWith(QLatin1String("# Feed begin ######################\n"))
        || !feedDump.endsWith(QLatin1String("# Feed end ########################\n")))
        faults << QStringLiteral("feed: dump not framed by its markers");
    const QList<Orvane::ItemPtr> items = feed.items();
    if (feedDump.count(QLatin1String("# Item begin ######################\n")) != items.size())
        faults << QStringLiteral("feed: dump does not hold one item dump per item");
    for (int i = 0; i < items.size(); ++i) {
        const Orvane::Item &item = *items.at(i);
        const QString where = QStringLiteral("item %1: ").arg(i);
        const QString id = item.id();
        if (id.isEmpty())
            faults << where + QLatin1String("empty id");
        if (item.commentsCount() < -1)
            faults << where + QLatin1String("comment count below -1");
        const QString dump = item.debugInfo();
        if (!dump.startsWith(QLatin1String("# Item begin ######################\nid: #") + id + QLatin1String("#\n"))
            || !dump.endsWith(QLatin1String("# Item end ########################\n")))
            faults << where + QLatin1String("dump not framed by its markers and id");
        if (!feedDump.contains(dump))
            faults << where + QLatin1String("dump missing from the feed's dump");
    }
    return faults;
}

#endif
