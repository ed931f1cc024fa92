// The Podcasting 2.0 namespace (https://podcastindex.org/namespace/1.0), and the podcast values
// it makes together with the iTunes namespace.
#include "extensionreaders_p.h"

#include <Orvane/constants.h>

namespace Orvane {
namespace Extensions {

namespace {

QList<PodcastPerson> persons(const Scope &scope)
{
    QList<PodcastPerson> persons;
    for (const QDomElement &element : childElements(scope.element(), podcastNamespace(), QStringLiteral("person"))) {
        PodcastPerson::Fields fields;
        fields.name = element.text().trimmed();
        if (fields.name.isEmpty())
            continue;
        fields.role = attributeText(element, QStringLiteral("role"));
        fields.group = attributeText(element, QStringLiteral("group"));
        fields.href = scope.urlAttribute(element, QStringLiteral("href"));
        fields.img = scope.urlAttribute(element, QStringLiteral("img"));
        persons.append(PodcastPerson(fields));
    }
    return persons;
}

QString image(const Scope &scope)
{
    const QDomElement element = firstChildElement(scope.element(), podcastNamespace(), QStringLiteral("image"));
    return scope.urlAttribute(element, QStringLiteral("href"));
}

// Each value the element gives replaces the one already there.
template <class Value>
void take(Value &field, const Value &value, bool given)
{
    if (given)
        field = value;
}

} // namespace

void readPodcastIndexEpisode(const Scope &scope, PodcastEpisode::Fields &fields)
{
    const QString ns = podcastNamespace();
    const QDomElement episode = firstChildElement(scope.element(), ns, QStringLiteral("episode"));
    if (const auto number = decimalValue(episode.text())) {
        fields.episode = *number;
        fields.episodeDisplay = attributeText(episode, QStringLiteral("display"));
    }
    const QDomElement season = firstChildElement(scope.element(), ns, QStringLiteral("season"));
    if (const auto number = wholeNumberAs<int>(season.text())) {
        fields.season = *number;
        fields.seasonName = attributeText(season, QStringLiteral("name"));
    }
    for (const QDomElement &element : childElements(scope.element(), ns, QStringLiteral("transcript"))) {
        const QString url = scope.urlAttribute(element, QStringLiteral("url"));
        if (!url.isEmpty())
            fields.transcripts.append(PodcastTranscript(url, attributeText(element, QStringLiteral("type")),
                                                        attributeText(element, QStringLiteral("language")),
                                                        attributeText(element, QStringLiteral("rel"))));
    }
    const QDomElement chapters = firstChildElement(scope.element(), ns, QStringLiteral("chapters"));
    const QString chaptersUrl = scope.urlAttribute(chapters, QStringLiteral("url"));
    if (!chaptersUrl.isEmpty())
        fields.chapters = PodcastLink(chaptersUrl, attributeText(chapters, QStringLiteral("type")));
    fields.persons = persons(scope);
    for (const QDomElement &element : childElements(scope.element(), ns, QStringLiteral("soundbite"))) {
        const auto start = decimalValue(element.attribute(QStringLiteral("startTime")));
        const auto duration = decimalValue(element.attribute(QStringLiteral("duration")));
        if (start && duration && *duration > 0) {
            const QString title = element.text().trimmed();
            fields.soundbites.append(PodcastSoundbite(*start, *duration, title.isEmpty() ? QString() : title));
        }
    }
    const QString picture = image(scope);
    take(fields.image, picture, !picture.isEmpty());
}

void readPodcastIndexChannel(const Scope &scope, PodcastChannel::Fields &fields)
{
    const QString ns = podcastNamespace();
    const QString guid = childText(scope.element(), ns, QStringLiteral("guid"));
    fields.guid = guid.isEmpty() ? QString() : guid;
    fields.locked = flagFromText(childText(scope.element(), ns, QStringLiteral("locked")), false);
    for (const QDomElement &element : childElements(scope.element(), ns, QStringLiteral("funding"))) {
        const QString url = scope.urlAttribute(element, QStringLiteral("url"));
        const QString text = element.text().trimmed();
        if (!url.isEmpty())
            fields.funding.append(PodcastLink(url, text.isEmpty() ? QString() : text));
    }
    fields.persons = persons(scope);
    const QString picture = image(scope);
    take(fields.image, picture, !picture.isEmpty());
}

// Reads only feeds that use either namespace, so that other feeds pay one walk of the children.
static bool usesPodcastNamespaces(const Scope &scope)
{
    const QString itunes = itunesNamespace();
    const QString podcast = podcastNamespace();
    for (QDomNode child = scope.element().firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!child.isElement())
            continue;
        const QString ns = child.namespaceURI();
        if (ns == itunes || ns == podcast)
            return true;
    }
    return false;
}

PodcastEpisodePtr podcastEpisode(const Scope &scope)
{
    PodcastEpisode::Fields fields;
    if (!scope.isNull() && usesPodcastNamespaces(scope)) {
        readItunesEpisode(scope, fields);
        readPodcastIndexEpisode(scope, fields);
    }
    return PodcastEpisodePtr(new PodcastEpisode(fields));
}

PodcastChannelPtr podcastChannel(const Scope &scope)
{
    PodcastChannel::Fields fields;
    if (!scope.isNull() && usesPodcastNamespaces(scope)) {
        readItunesChannel(scope, fields);
        readPodcastIndexChannel(scope, fields);
    }
    return PodcastChannelPtr(new PodcastChannel(fields));
}

} // namespace Extensions
} // namespace Orvane
