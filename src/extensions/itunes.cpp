// The iTunes podcast namespace (http://www.itunes.com/dtds/podcast-1.0.dtd).
#include "extensionreaders_p.h"

#include <Orvane/constants.h>

namespace Orvane {
namespace Extensions {

namespace {

QString text(const Scope &scope, const char *localName)
{
    const QString value = childText(scope.element(), itunesNamespace(), QLatin1String(localName));
    return value.isEmpty() ? QString() : value;
}

// itunes:image names its picture in href; some feeds write the URL as the element's text.
QString image(const Scope &scope)
{
    const QDomElement element = firstChildElement(scope.element(), itunesNamespace(), QStringLiteral("image"));
    if (element.isNull())
        return QString();
    const QString href = scope.urlAttribute(element, QStringLiteral("href"));
    return href.isEmpty() ? scope.url(element, element.text()) : href;
}

// Each category as the path of names from the top; a category holding subcategories is a path
// of its own only when it holds none.
void appendCategories(const QDomElement &parent, const QStringList &path, QList<QStringList> &paths)
{
    for (const QDomElement &category : childElements(parent, itunesNamespace(), QStringLiteral("category"))) {
        const QString name = attributeText(category, QStringLiteral("text"));
        if (name.isEmpty())
            continue;
        const QStringList here = path + QStringList(name);
        const int before = paths.size();
        appendCategories(category, here, paths);
        if (paths.size() == before)
            paths.append(here);
    }
}

} // namespace

unsigned int itunesDuration(const QDomElement &element)
{
    return durationFromText(childText(element, itunesNamespace(), QStringLiteral("duration")));
}

void readItunesEpisode(const Scope &scope, PodcastEpisode::Fields &fields)
{
    if (const auto episode = wholeNumberAs<int>(text(scope, "episode")))
        fields.episode = *episode;
    fields.season = wholeNumberAs<int>(text(scope, "season")).value_or(-1);
    fields.episodeType = text(scope, "episodeType");
    fields.explicitContent = flagFromText(text(scope, "explicit"), true);
    fields.block = flagFromText(text(scope, "block"), false);
    fields.duration = itunesDuration(scope.element());
    fields.image = image(scope);
    fields.subtitle = text(scope, "subtitle");
    fields.summary = text(scope, "summary");
}

void readItunesChannel(const Scope &scope, PodcastChannel::Fields &fields)
{
    fields.author = text(scope, "author");
    const QDomElement owner = firstChildElement(scope.element(), itunesNamespace(), QStringLiteral("owner"));
    const QString ownerName = childText(owner, itunesNamespace(), QStringLiteral("name"));
    const QString ownerEmail = childText(owner, itunesNamespace(), QStringLiteral("email"));
    fields.ownerName = ownerName.isEmpty() ? QString() : ownerName;
    fields.ownerEmail = ownerEmail.isEmpty() ? QString() : ownerEmail;
    fields.explicitContent = flagFromText(text(scope, "explicit"), true);
    fields.type = text(scope, "type");
    fields.block = flagFromText(text(scope, "block"), false);
    fields.complete = flagFromText(text(scope, "complete"), false);
    const QDomElement newFeedUrl = firstChildElement(scope.element(), itunesNamespace(), QStringLiteral("new-feed-url"));
    fields.newFeedUrl = scope.url(newFeedUrl, newFeedUrl.text());
    appendCategories(scope.element(), QStringList(), fields.categories);
    fields.keywords = commaSeparated(text(scope, "keywords"));
    fields.image = image(scope);
}

} // namespace Extensions
} // namespace Orvane
