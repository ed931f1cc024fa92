/*
 * Holds the parts of a feed that do not depend on its format: a debugging dump, neutral defaults,
 * and the values read from extension elements. The podcast, hub, self link and picture lookups
 * share one path: extensionElement() supplies the element to search, resolveExtensionUrl()
 * completes the URLs found, and a reader in Extensions does the rest.
 */
#include <Orvane/feed.h>

#include <Orvane/category.h>
#include <Orvane/image.h>
#include <Orvane/item.h>
#include <Orvane/person.h>
#include "../core/modelhelpers_p.h"
#include "../extensions/extensionreaders_p.h"

namespace Orvane {

Feed::~Feed() = default;

QString Feed::debugInfo() const
{
    QString dump = QStringLiteral("# Feed begin ######################\n");
    appendDumpLine(dump, "title: #", title());
    appendDumpLine(dump, "link: #", link());
    appendDumpLine(dump, "description: #", description());
    appendDumpLine(dump, "copyright: #", copyright());
    appendDumpLine(dump, "language: #", language());
    appendDumps(dump, authors());
    appendDumps(dump, categories());
    appendDumpUnlessNull(dump, image());
    appendDumpUnlessNull(dump, icon());
    // Nests the dump of the items inside the feed's own begin and end lines.
    appendDumps(dump, items());
    dump += QLatin1String("# Feed end ########################\n");
    return dump;
}

QDateTime Feed::updated() const
{
    // A null date, so callers have to check isValid() before using it.
    return QDateTime();
}

QUrl Feed::baseUrl() const
{
    return QUrl();
}

namespace {

// The scope the extension readers see: the feed's element, its URLs resolved by the feed.
struct FeedScope : Extensions::Scope
{
    // The lambda keeps the bare feed pointer, so a scope must not outlive its feed; the methods
    // below pass one as a temporary, for a single call.
    FeedScope(const QDomElement &element, const Feed *feed,
              QString (Feed::*resolve)(const QDomElement &, const QString &) const)
        : Scope(element, [feed, resolve](const QDomElement &at, const QString &url) { return (feed->*resolve)(at, url); })
    {
    }
};

} // namespace

PodcastChannelPtr Feed::podcast() const
{
    return Extensions::podcastChannel(FeedScope(extensionElement(), this, &Feed::resolveExtensionUrl));
}

QStringList Feed::hubs() const
{
    return Extensions::hubs(FeedScope(extensionElement(), this, &Feed::resolveExtensionUrl));
}

QString Feed::selfUrl() const
{
    return Extensions::selfUrl(FeedScope(extensionElement(), this, &Feed::resolveExtensionUrl));
}

QDomElement Feed::extensionElement() const
{
    return QDomElement();
}

// The element is ignored and the URL comes back as written, so relative URLs stay relative here.
QString Feed::resolveExtensionUrl(const QDomElement &, const QString &url) const
{
    return url;
}

ImagePtr Feed::extensionPicture() const
{
    return Extensions::channelPicture(FeedScope(extensionElement(), this, &Feed::resolveExtensionUrl));
}

} // namespace Orvane
