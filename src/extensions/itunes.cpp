// The iTunes podcast namespace (http://www.itunes.com/dtds/podcast-1.0.dtd).
#include "extensionreaders_p.h"

#include "../core/elementtext_p.h"

#include <Orvane/constants.h>

namespace Orvane {
namespace Extensions {

namespace {

// Blank text comes back as a null QString, not merely an empty one. The readers below test
// isNull() to see whether a field is still unset, so an element holding only spaces leaves the
// field open for a later element.
QString textOf(const QDomElement &element)
{
    const QString text = elementText(element).trimmed();
    return text.isEmpty() ? QString() : text;
}

// itunes:image names its picture in href; some feeds write the URL as the element's text.
QString imageOf(const Scope &scope, const QDomElement &element)
{
    const QString href = scope.urlAttribute(element, QStringLiteral("href"));
    return href.isEmpty() ? scope.url(element, element.text()) : href;
}

// Each category as the path of names from the top; a category holding subcategories is a path
// of its own only when it holds none.
void appendCategory(const QDomElement &category, const QStringList &path, QList<QStringList> &paths)
{
    const QString name = attributeText(category, QStringLiteral("text"));
    // A category without a name ends its branch: its subcategories are not read, and the category
    // above it sees no path added.
    if (name.isEmpty())
        return;
    const QStringList here = path + QStringList(name);
    // The list's size before the recursion tells whether a subcategory added a path. Arts holding
    // Design and Food gives [Arts, Design] and [Arts, Food] but no [Arts]; if its subcategories
    // are all nameless, the size is unchanged and [Arts] itself is added.
    const int before = paths.size();
    for (const QDomElement &sub : childElements(category, itunesNamespace(), QStringLiteral("category")))
        appendCategory(sub, here, paths);
    if (paths.size() == before)
        paths.append(here);
}

// Sets a field from the first element that gives it a value.
template <class Value>
void first(Value &field, const Value &value, bool unset)
{
    // The caller works out unset from the field before the call. A value that itself reads as
    // unset, such as null text or a duration of 0, may be stored here and still leaves the field
    // open to the next element.
    if (unset)
        field = value;
}

} // namespace

unsigned int itunesDuration(const QDomElement &element)
{
    return durationFromText(childText(element, itunesNamespace(), QStringLiteral("duration")));
}

void readItunesEpisode(const Scope &scope, const QDomElement &child, PodcastEpisode::Fields &fields, PodcastTaken &taken)
{
    const QString name = child.localName();
    if (name == QLatin1String("duration")) {
        first(fields.duration, durationFromText(elementText(child)), fields.duration == 0);
    } else if (name == QLatin1String("episode")) {
        // Text that is no whole number is skipped and leaves the field alone. Negative means
        // unset, so an episode numbered 0 is kept.
        if (const auto episode = wholeNumberAs<int>(elementText(child)))
            first(fields.episode, double(*episode), !taken.episode && fields.episode < 0);
    } else if (name == QLatin1String("season")) {
        if (const auto season = wholeNumberAs<int>(elementText(child)))
            first(fields.season, *season, !taken.season && fields.season < 0);
    } else if (name == QLatin1String("episodeType")) {
        first(fields.episodeType, textOf(child), fields.episodeType.isNull());
    } else if (name == QLatin1String("explicit")) {
        // A text that flagFromText reads as Unknown leaves the flag open for the next element of
        // this name.
        first(fields.explicitContent, flagFromText(elementText(child), true), fields.explicitContent == PodcastFlag::Unknown);
    } else if (name == QLatin1String("block")) {
        first(fields.block, flagFromText(elementText(child), false), fields.block == PodcastFlag::Unknown);
    } else if (name == QLatin1String("image")) {
        first(fields.image, imageOf(scope, child), !taken.image && fields.image.isNull());
    } else if (name == QLatin1String("subtitle")) {
        first(fields.subtitle, textOf(child), fields.subtitle.isNull());
    } else if (name == QLatin1String("summary")) {
        first(fields.summary, textOf(child), fields.summary.isNull());
    }
}

void readItunesChannel(const Scope &scope, const QDomElement &child, PodcastChannel::Fields &fields, PodcastTaken &taken)
{
    const QString name = child.localName();
    if (name == QLatin1String("author")) {
        first(fields.author, textOf(child), fields.author.isNull());
    } else if (name == QLatin1String("owner")) {
        // Name and email are taken as a pair from one owner. If the first owner has only a name, a
        // later owner's email is ignored, so the two cannot come from different people.
        if (fields.ownerName.isNull() && fields.ownerEmail.isNull()) {
            fields.ownerName = textOf(firstChildElement(child, itunesNamespace(), QStringLiteral("name")));
            fields.ownerEmail = textOf(firstChildElement(child, itunesNamespace(), QStringLiteral("email")));
        }
    } else if (name == QLatin1String("explicit")) {
        first(fields.explicitContent, flagFromText(elementText(child), true), fields.explicitContent == PodcastFlag::Unknown);
    } else if (name == QLatin1String("type")) {
        first(fields.type, textOf(child), fields.type.isNull());
    } else if (name == QLatin1String("block")) {
        first(fields.block, flagFromText(elementText(child), false), fields.block == PodcastFlag::Unknown);
    } else if (name == QLatin1String("complete")) {
        first(fields.complete, flagFromText(elementText(child), false), fields.complete == PodcastFlag::Unknown);
    } else if (name == QLatin1String("new-feed-url")) {
        first(fields.newFeedUrl, scope.url(child, child.text()), fields.newFeedUrl.isNull());
    } else if (name == QLatin1String("category")) {
        // Categories add up instead of stopping at the first: each top-level category starts from
        // an empty path and appends to the same list.
        appendCategory(child, QStringList(), fields.categories);
    } else if (name == QLatin1String("keywords")) {
        first(fields.keywords, commaSeparated(elementText(child)), fields.keywords.isEmpty());
    } else if (name == QLatin1String("image")) {
        first(fields.image, imageOf(scope, child), !taken.image && fields.image.isNull());
    }
}

} // namespace Extensions
} // namespace Orvane
