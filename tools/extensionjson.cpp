/*
 * Builds the JSON for the parts of an item or feed beyond the basic ones: images, media, podcast
 * data, threading, hubs. The two public functions at the end call one builder per kind of data,
 * and these pass single values through small helpers that turn "not given" into null. Keys are
 * therefore present even without a value, and lists are arrays that may be empty, so a reader of
 * the output can rely on a fixed shape.
 */
#include "extensionjson.h"

#include <Orvane/image.h>
#include <Orvane/mediacontent.h>
#include <Orvane/podcast.h>
#include <Orvane/threading.h>

#include <QJsonArray>

using namespace Orvane;

namespace {

// A default-constructed QJsonValue is null, not undefined, so the key stays in the object. Empty
// and absent text look the same in the output.
QJsonValue text(const QString &value)
{
    return value.isEmpty() ? QJsonValue() : QJsonValue(value);
}

// 0 stands for "not given" in these numbers.
QJsonValue positive(qint64 value)
{
    // Negative numbers become null as well, so a width of 0 or -1 is null and 640 stays 640.
    return value <= 0 ? QJsonValue() : QJsonValue(value);
}

// -1 stands for "not given".
QJsonValue counted(double value)
{
    // Unlike in positive(), zero is a real value here: a total of 0 is written as 0. Taking a
    // double lets fractions such as 1.5 through unchanged.
    return value < 0 ? QJsonValue() : QJsonValue(value);
}

// Keeps three states apart: null when the feed doesn't say, otherwise true or false. Writing false
// for Unknown would claim something the feed never stated.
QJsonValue flag(PodcastFlag value)
{
    if (value == PodcastFlag::Unknown)
        return QJsonValue();
    return value == PodcastFlag::Yes;
}

// An empty list becomes an empty array and not null. The strings go in as they are, so an empty
// one stays "".
QJsonValue textList(const QStringList &values)
{
    return QJsonArray::fromStringList(values);
}

// Shared by episode and channel, so persons have the same shape in both.
QJsonArray persons(const QList<PodcastPerson> &list)
{
    QJsonArray array;
    for (const PodcastPerson &person : list)
        array.append(QJsonObject{{QStringLiteral("name"), text(person.name())},
                                 {QStringLiteral("role"), text(person.role())},
                                 {QStringLiteral("group"), text(person.group())},
                                 {QStringLiteral("href"), text(person.href())},
                                 {QStringLiteral("img"), text(person.img())}});
    return array;
}

// Sizes, duration and dimensions go through positive(), so a zero among them counts as not given.
QJsonObject mediaContent(const MediaContent &content)
{
    QJsonArray thumbnails;
    for (const MediaThumbnail &thumbnail : content.thumbnails())
        thumbnails.append(QJsonObject{{QStringLiteral("url"), text(thumbnail.url())},
                                      {QStringLiteral("width"), positive(thumbnail.width())},
                                      {QStringLiteral("height"), positive(thumbnail.height())}});
    QJsonArray credits;
    for (const MediaCredit &credit : content.credits())
        credits.append(QJsonObject{{QStringLiteral("role"), text(credit.role())}, {QStringLiteral("name"), text(credit.name())}});
    // QJsonObject keeps its keys sorted, so the order of the entries here doesn't show in the
    // output.
    return QJsonObject{{QStringLiteral("url"), text(content.url())},
                       {QStringLiteral("type"), text(content.type())},
                       {QStringLiteral("medium"), text(content.medium())},
                       {QStringLiteral("fileSize"), positive(content.fileSize())},
                       {QStringLiteral("duration"), positive(content.duration())},
                       {QStringLiteral("width"), positive(content.width())},
                       {QStringLiteral("height"), positive(content.height())},
                       {QStringLiteral("title"), text(content.title())},
                       {QStringLiteral("description"), text(content.description())},
                       {QStringLiteral("thumbnails"), thumbnails},
                       {QStringLiteral("credits"), credits}};
}

// Without podcast data the whole value is null, rather than an object full of nulls.
QJsonValue episode(const PodcastEpisode &episode)
{
    if (episode.isNull())
        return QJsonValue();
    QJsonArray transcripts;
    for (const PodcastTranscript &transcript : episode.transcripts())
        transcripts.append(QJsonObject{{QStringLiteral("url"), text(transcript.url())},
                                       {QStringLiteral("type"), text(transcript.type())},
                                       {QStringLiteral("language"), text(transcript.language())},
                                       {QStringLiteral("rel"), text(transcript.rel())}});
    // The link's text() is written as "type" here, whereas channel writes the same member of a
    // funding link as "text".
    const PodcastLink chapters = episode.chapters();
    // The numbers of episode and season use counted(), which keeps an episode 0, while the
    // duration uses positive(), which makes 0 null.
    return QJsonObject{{QStringLiteral("episode"), counted(episode.episode())},
                       {QStringLiteral("episodeDisplay"), text(episode.episodeDisplay())},
                       {QStringLiteral("season"), counted(episode.season())},
                       {QStringLiteral("seasonName"), text(episode.seasonName())},
                       {QStringLiteral("episodeType"), text(episode.episodeType())},
                       {QStringLiteral("explicit"), flag(episode.explicitContent())},
                       {QStringLiteral("block"), flag(episode.block())},
                       {QStringLiteral("duration"), positive(episode.duration())},
                       {QStringLiteral("image"), text(episode.image())},
                       {QStringLiteral("subtitle"), text(episode.subtitle())},
                       {QStringLiteral("summary"), text(episode.summary())},
                       {QStringLiteral("transcripts"), transcripts},
                       {QStringLiteral("chapters"), chapters.isNull() ? QJsonValue()
                                                                      : QJsonObject{{QStringLiteral("url"), chapters.url()},
                                                                                    {QStringLiteral("type"), text(chapters.text())}}},
                       {QStringLiteral("persons"), persons(episode.persons())}};
}

// Follows the same rule as episode: null for a channel without podcast data, otherwise an object
// with the full set of keys.
QJsonValue channel(const PodcastChannel &channel)
{
    if (channel.isNull())
        return QJsonValue();
    QJsonArray categories;
    // Each category is a path of names and is appended as an array of its own, so the result is
    // nested: two paths give [["a", "b"], ["c"]], not one flat list.
    for (const QStringList &path : channel.categories())
        categories.append(textList(path));
    QJsonArray funding;
    // The address is written without text(), so an empty one would appear as "" and not as null.
    for (const PodcastLink &link : channel.funding())
        funding.append(QJsonObject{{QStringLiteral("url"), link.url()}, {QStringLiteral("text"), text(link.text())}});
    return QJsonObject{{QStringLiteral("author"), text(channel.author())},
                       {QStringLiteral("ownerName"), text(channel.ownerName())},
                       {QStringLiteral("ownerEmail"), text(channel.ownerEmail())},
                       {QStringLiteral("explicit"), flag(channel.explicitContent())},
                       {QStringLiteral("type"), text(channel.type())},
                       {QStringLiteral("block"), flag(channel.block())},
                       {QStringLiteral("complete"), flag(channel.complete())},
                       {QStringLiteral("newFeedUrl"), text(channel.newFeedUrl())},
                       {QStringLiteral("categories"), categories},
                       {QStringLiteral("keywords"), textList(channel.keywords())},
                       {QStringLiteral("image"), text(channel.image())},
                       {QStringLiteral("guid"), text(channel.guid())},
                       {QStringLiteral("locked"), flag(channel.locked())},
                       {QStringLiteral("funding"), funding},
                       {QStringLiteral("persons"), persons(channel.persons())}};
}

// Null when the item has no threading data; otherwise a total of 0 means no replies and a null
// total means that the number isn't known.
QJsonValue threading(const Threading &threading)
{
    if (threading.isNull())
        return QJsonValue();
    QJsonArray inReplyTo;
    // The reference is written as it stands, and only the optional href can become null.
    for (const ThreadReference &reference : threading.inReplyTo())
        inReplyTo.append(QJsonObject{{QStringLiteral("ref"), reference.ref()}, {QStringLiteral("href"), text(reference.href())}});
    return QJsonObject{{QStringLiteral("total"), counted(threading.total())}, {QStringLiteral("inReplyTo"), inReplyTo}};
}

} // namespace

// Whether data is present is asked of the objects through isNull(), not of the pointers: these are
// dereferenced directly, so the item has to supply an object even where the feed gave nothing.
QJsonObject itemExtensionsJson(const Item &item)
{
    QJsonArray media;
    for (const MediaContentPtr &content : item.media())
        media.append(mediaContent(*content));
    const ImagePtr picture = item.image();
    // The image is reduced to its address, and is null both for a missing image and for one with
    // an empty address.
    return QJsonObject{{QStringLiteral("image"), picture->isNull() ? QJsonValue() : text(picture->url())},
                       {QStringLiteral("media"), media},
                       {QStringLiteral("podcast"), episode(*item.podcast())},
                       {QStringLiteral("threading"), threading(*item.threading())}};
}

// As with items, podcast() has to point to an object, and a null one gives null. A feed without
// hubs gets an empty array, and one without its own address a null selfUrl.
QJsonObject feedExtensionsJson(const Feed &feed)
{
    return QJsonObject{{QStringLiteral("podcast"), channel(*feed.podcast())},
                       {QStringLiteral("hubs"), textList(feed.hubs())},
                       {QStringLiteral("selfUrl"), text(feed.selfUrl())}};
}
