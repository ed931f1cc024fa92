/*
 * Holds the parts of an item that do not depend on its format: a debugging dump, dates derived
 * from the time_t accessors, and values read from extension elements. Picture, media, podcast and
 * threading lookups hand a reader in Extensions the element from extensionElement() and a resolver
 * built on resolveExtensionUrl(). A format's implementation that overrides those two methods gets
 * all four lookups.
 */
#include <Orvane/item.h>

#include <Orvane/category.h>
#include <Orvane/datetools.h>
#include <Orvane/enclosure.h>
#include <Orvane/person.h>
#include "../core/modelhelpers_p.h"
#include "../extensions/extensionreaders_p.h"

namespace Orvane {

Item::~Item() = default;

QString Item::debugInfo() const
{
    QString dump = QStringLiteral("# Item begin ######################\n");
    appendDumpLine(dump, "id: #", id());
    appendDumpLine(dump, "title: #", title());
    appendDumpLine(dump, "link: #", link());
    appendDumpLine(dump, "description: #", description());
    appendDumpLine(dump, "content: #", content());
    appendDumpLine(dump, "datePublished: #", dateTimeToString(static_cast<unsigned int>(datePublished())));
    appendDumpLine(dump, "dateUpdated: #", dateTimeToString(static_cast<unsigned int>(dateUpdated())));
    appendDumpLine(dump, "language: #", language());
    appendDumps(dump, authors());
    appendDumps(dump, categories());
    appendDumps(dump, enclosures());
    const int comments = commentsCount();
    // Here -1 stands for an unknown count, so an item with 0 comments still gets its line.
    if (comments != -1)
        appendDumpLine(dump, "commentsCount: #", QString::number(comments));
    appendDumpLine(dump, "commentsLink: #", commentsLink());
    appendDumpLine(dump, "commentsFeed: #", commentsFeed());
    appendDumpLine(dump, "commentPostUri: #", commentPostUri());
    dump += QLatin1String("# Item end ########################\n");
    return dump;
}

// An item of the application's own, which implements only the counts, has their instants.
static QDateTime instantOf(time_t seconds)
{
    // Zero means no date and becomes a null QDateTime rather than midnight on 1 January 1970;
    // other values are taken as UTC.
    return seconds == 0 ? QDateTime() : QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC);
}

QDateTime Item::published() const
{
    return instantOf(datePublished());
}

QDateTime Item::updated() const
{
    return instantOf(dateUpdated());
}

QUrl Item::baseUrl() const
{
    return QUrl();
}

namespace {

// The scope the extension readers see: the item's element, its URLs resolved by the item.
struct ItemScope : Extensions::Scope
{
    // The resolver is virtual, so calling it through the member pointer still reaches an override
    // such as the one in ItemRSS2Impl. The lambda keeps the bare item pointer, so the scope must
    // not outlive the item.
    ItemScope(const QDomElement &element, const Item *item,
              QString (Item::*resolve)(const QDomElement &, const QString &) const)
        : Scope(element, [item, resolve](const QDomElement &at, const QString &url) { return (item->*resolve)(at, url); })
    {
    }
};

} // namespace

ImagePtr Item::image() const
{
    // Unlike the other readers, this one is also given the enclosures, which come from the item's
    // own accessor and not from the extension element.
    return Extensions::itemPicture(ItemScope(extensionElement(), this, &Item::resolveExtensionUrl), enclosures());
}

QList<MediaContentPtr> Item::media() const
{
    return Extensions::mediaContents(ItemScope(extensionElement(), this, &Item::resolveExtensionUrl));
}

PodcastEpisodePtr Item::podcast() const
{
    return Extensions::podcastEpisode(ItemScope(extensionElement(), this, &Item::resolveExtensionUrl));
}

ThreadingPtr Item::threading() const
{
    return Extensions::threading(ItemScope(extensionElement(), this, &Item::resolveExtensionUrl));
}

QDomElement Item::extensionElement() const
{
    // A null element: without an override, the readers are given no markup to search.
    return QDomElement();
}

QString Item::resolveExtensionUrl(const QDomElement &, const QString &url) const
{
    return url;
}

} // namespace Orvane
