#ifndef ORVANE_EXTENSIONREADERS_P_H
#define ORVANE_EXTENSIONREADERS_P_H

#include "extensionscope_p.h"

#include <Orvane/category.h>
#include <Orvane/image.h>
#include <Orvane/mediacontent.h>
#include <Orvane/person.h>
#include <Orvane/podcast.h>
#include <Orvane/threading.h>

#include <QDateTime>
#include <QStringList>

#include <ctime>

// What each extension reader makes of the element of an item or channel. The model's default
// accessors and the families call these; nothing else reads the extension namespaces.
namespace Orvane {
namespace Extensions {

// Media RSS (media.cpp)
QList<MediaContentPtr> mediaContents(const Scope &scope);
/// The thumbnails written directly in the element (outside any content or group).
QList<MediaThumbnail> mediaThumbnails(const Scope &scope);

// iTunes (itunes.cpp) and Podcasting 2.0 (podcast.cpp); podcastEpisode() and podcastChannel()
// hand each child of the element in either namespace to its reader, in one walk. A single
// element counts once, the first that gives a value; the Podcasting 2.0 value wins.

/// The values the Podcasting 2.0 namespace has given, which iTunes ones no longer replace.
struct PodcastTaken
{
    bool episode = false;
    bool season = false;
    bool image = false;
};

void readItunesEpisode(const Scope &scope, const QDomElement &child, PodcastEpisode::Fields &fields, PodcastTaken &taken);
void readItunesChannel(const Scope &scope, const QDomElement &child, PodcastChannel::Fields &fields, PodcastTaken &taken);
void readPodcastIndexEpisode(const Scope &scope, const QDomElement &child, PodcastEpisode::Fields &fields, PodcastTaken &taken);
void readPodcastIndexChannel(const Scope &scope, const QDomElement &child, PodcastChannel::Fields &fields, PodcastTaken &taken);
PodcastEpisodePtr podcastEpisode(const Scope &scope);
PodcastChannelPtr podcastChannel(const Scope &scope);
/// itunes:duration of the element, in seconds; 0 when absent or malformed.
unsigned int itunesDuration(const QDomElement &element);

// Threading (thread.cpp)
ThreadingPtr threading(const Scope &scope);

// Atom links of a channel: WebSub hubs and the self URL (atomlinks.cpp)
QStringList hubs(const Scope &scope);
QString selfUrl(const Scope &scope);

// Slash (slash.cpp)
/// slash:comments of the element as a count; -1 when absent or not a number.
int slashCommentsCount(const QDomElement &element);
/// The text of a slash:comments value as a count; -1 when it is absent or not a number.
int commentsCountFromText(const QString &text);

// Dublin Core and DC terms (dublincore.cpp)
/// The text of each dc:creator, in document order, blank ones left out.
QStringList dublinCoreCreators(const QDomElement &element);
/// The text of each dc:subject, in document order, blank ones left out.
QStringList dublinCoreSubjects(const QDomElement &element);
/// One category, without scheme or label, for each dc:subject.
QList<CategoryPtr> dublinCoreSubjectCategories(const QDomElement &element);
/// dcterms:modified as ISO 8601, in UTC; null when absent or not a date.
QDateTime dublinCoreModified(const QDomElement &element);

// The best picture (picture.cpp)
ImagePtr itemPicture(const Scope &scope, const QList<EnclosurePtr> &enclosures);
ImagePtr channelPicture(const Scope &scope);
/// An image known by URL and size; null when the URL is empty.
ImagePtr pictureOf(const QString &url, unsigned int width = 0, unsigned int height = 0);

} // namespace Extensions
} // namespace Orvane

#endif
