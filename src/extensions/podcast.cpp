// The Podcasting 2.0 namespace (https://podcastindex.org/namespace/1.0), and the podcast values
// it makes together with the iTunes namespace: one walk over the element's children, the
// Podcasting 2.0 value winning where both give one.
#include "extensionreaders_p.h"

#include "../core/elementtext_p.h"

#include <Orvane/constants.h>

namespace Orvane {
namespace Extensions {

namespace {

// The element's text is the person's name, and without it the attributes are not read at all: a
// default PodcastPerson is returned, for appendPerson to filter out.
PodcastPerson personOf(const Scope &scope, const QDomElement &element)
{
    PodcastPerson::Fields fields;
    fields.name = elementText(element).trimmed();
    if (fields.name.isEmpty())
        return PodcastPerson();
    fields.role = attributeText(element, QStringLiteral("role"));
    fields.group = attributeText(element, QStringLiteral("group"));
    fields.href = scope.urlAttribute(element, QStringLiteral("href"));
    fields.img = scope.urlAttribute(element, QStringLiteral("img"));
    return PodcastPerson(fields);
}

// Shared by the episode and the channel reader. Persons are kept in document order, and one named
// twice is listed twice.
void appendPerson(const Scope &scope, const QDomElement &element, QList<PodcastPerson> &persons)
{
    const PodcastPerson person = personOf(scope, element);
    if (!person.isNull())
        persons.append(person);
}

// Walks the children once, handing each in either namespace to its reader.
template <class Fields, class Reader>
void readChildren(const Scope &scope, Fields &fields, Reader itunes, Reader podcast)
{
    const QString itunesUri = itunesNamespace();
    const QString podcastUri = podcastNamespace();
    // One set of flags serves the whole walk and goes to both readers. The Podcasting 2.0 reader
    // sets a flag when it stores a value and the iTunes reader checks it, so which namespace wins
    // does not depend on the order of the children.
    PodcastTaken taken;
    for (QDomNode node = scope.element().firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement())
            continue;
        // Children in other namespaces, such as the feed format's own elements, match neither test
        // and are passed over.
        const QString ns = node.namespaceURI();
        if (ns == itunesUri)
            itunes(scope, node.toElement(), fields, taken);
        else if (ns == podcastUri)
            podcast(scope, node.toElement(), fields, taken);
    }
}

} // namespace

// For episode, season and image the first usable element overwrites whatever the iTunes reader
// stored and sets the taken flag, which shuts out later elements of both namespaces. Transcripts,
// persons and soundbites add up, while chapters keeps the first link.
void readPodcastIndexEpisode(const Scope &scope, const QDomElement &child, PodcastEpisode::Fields &fields, PodcastTaken &taken)
{
    const QString name = child.localName();
    if (name == QLatin1String("episode")) {
        const auto number = decimalValue(elementText(child));
        // Text that is no number leaves the flag clear, so an iTunes number stands and a later
        // element of this name can still be used.
        if (number && !taken.episode) {
            fields.episode = *number;
            // The display text is stored together with the number, so both come from the same
            // element.
            fields.episodeDisplay = attributeText(child, QStringLiteral("display"));
            taken.episode = true;
        }
    } else if (name == QLatin1String("season")) {
        // Unlike the episode, which may be a decimal such as 3.5, a season has to be a whole
        // number that fits an int.
        const auto number = wholeNumberAs<int>(elementText(child));
        if (number && !taken.season) {
            fields.season = *number;
            fields.seasonName = attributeText(child, QStringLiteral("name"));
            taken.season = true;
        }
    } else if (name == QLatin1String("transcript")) {
        const QString url = scope.urlAttribute(child, QStringLiteral("url"));
        if (!url.isEmpty())
            fields.transcripts.append(PodcastTranscript(url, attributeText(child, QStringLiteral("type")),
                                                        attributeText(child, QStringLiteral("language")),
                                                        attributeText(child, QStringLiteral("rel"))));
    } else if (name == QLatin1String("chapters")) {
        const QString url = scope.urlAttribute(child, QStringLiteral("url"));
        // An element without a URL does not count as the first, so a later one can still supply
        // the link.
        if (!url.isEmpty() && fields.chapters.isNull())
            fields.chapters = PodcastLink(url, attributeText(child, QStringLiteral("type")));
    } else if (name == QLatin1String("person")) {
        appendPerson(scope, child, fields.persons);
    } else if (name == QLatin1String("soundbite")) {
        const auto start = decimalValue(child.attribute(QStringLiteral("startTime")));
        const auto duration = decimalValue(child.attribute(QStringLiteral("duration")));
        // Both times have to be readable and the duration above 0. A start of 0 is fine, but a
        // soundbite of duration 0 is dropped; the title is optional and null when blank.
        if (start && duration && *duration > 0) {
            const QString title = elementText(child).trimmed();
            fields.soundbites.append(PodcastSoundbite(*start, *duration, title.isEmpty() ? QString() : title));
        }
    } else if (name == QLatin1String("image")) {
        const QString picture = scope.urlAttribute(child, QStringLiteral("href"));
        // The flag is set only when there is a URL, so an image element without href does not
        // displace the iTunes picture.
        if (!picture.isEmpty() && !taken.image) {
            fields.image = picture;
            taken.image = true;
        }
    }
}

// Image is the one field that both channel readers write, hence the only use of taken here.
// Funding and persons add up, while guid and locked keep the first usable value.
void readPodcastIndexChannel(const Scope &scope, const QDomElement &child, PodcastChannel::Fields &fields, PodcastTaken &taken)
{
    const QString name = child.localName();
    if (name == QLatin1String("guid")) {
        const QString guid = elementText(child).trimmed();
        if (fields.guid.isNull() && !guid.isEmpty())
            fields.guid = guid;
    } else if (name == QLatin1String("locked")) {
        // The test is on the flag and not on having seen the element: a text read as Unknown lets
        // the next locked element try.
        if (fields.locked == PodcastFlag::Unknown)
            fields.locked = flagFromText(elementText(child), false);
    } else if (name == QLatin1String("funding")) {
        const QString url = scope.urlAttribute(child, QStringLiteral("url"));
        const QString text = elementText(child).trimmed();
        if (!url.isEmpty())
            fields.funding.append(PodcastLink(url, text.isEmpty() ? QString() : text));
    } else if (name == QLatin1String("person")) {
        appendPerson(scope, child, fields.persons);
    } else if (name == QLatin1String("image")) {
        const QString picture = scope.urlAttribute(child, QStringLiteral("href"));
        if (!picture.isEmpty() && !taken.image) {
            fields.image = picture;
            taken.image = true;
        }
    }
}

// Returns an object even for a null scope, with its fields at their defaults; itemPicture relies
// on this and calls image() without a check. Both readers must keep the same signature, because
// readChildren takes them as one Reader type.
PodcastEpisodePtr podcastEpisode(const Scope &scope)
{
    PodcastEpisode::Fields fields;
    if (!scope.isNull())
        readChildren(scope, fields, &readItunesEpisode, &readPodcastIndexEpisode);
    return PodcastEpisodePtr(new PodcastEpisode(fields));
}

// Like podcastEpisode, hands back an object in every case, which channelPicture uses unchecked.
PodcastChannelPtr podcastChannel(const Scope &scope)
{
    PodcastChannel::Fields fields;
    if (!scope.isNull())
        readChildren(scope, fields, &readItunesChannel, &readPodcastIndexChannel);
    return PodcastChannelPtr(new PodcastChannel(fields));
}

} // namespace Extensions
} // namespace Orvane
