#ifndef ORVANE_PODCAST_H
#define ORVANE_PODCAST_H

#include "orvane_global.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// What a podcast feed says about the show and its episodes, from the iTunes namespace and the
// Podcasting 2.0 namespace; where both give a value, the Podcasting 2.0 one is taken. Texts are
// as written, trimmed; URLs resolved as the family resolves its links.
namespace Orvane {

/// A yes-or-no value of a podcast feed, Unknown when absent or not one of the accepted words.
enum class PodcastFlag { Unknown, Yes, No };

/// Someone who takes part in a show or an episode (podcast:person).
class ORVANE_EXPORT PodcastPerson
{
public:
    struct Fields
    {
        QString name;
        QString role;
        QString group;
        QString href;
        QString img;
    };

    PodcastPerson() = default;
    explicit PodcastPerson(const Fields &fields) : m_fields(fields) {}

    bool isNull() const { return m_fields.name.isEmpty(); }
    QString name() const { return m_fields.name; }
    /// As written, such as "host" or "guest"; null when not given.
    QString role() const { return m_fields.role; }
    /// As written, such as "cast"; null when not given.
    QString group() const { return m_fields.group; }
    /// A page about the person.
    QString href() const { return m_fields.href; }
    /// A picture of the person.
    QString img() const { return m_fields.img; }

private:
    Fields m_fields;
};

/// A transcript of an episode (podcast:transcript).
class ORVANE_EXPORT PodcastTranscript
{
public:
    PodcastTranscript() = default;
    PodcastTranscript(const QString &url, const QString &type, const QString &language, const QString &rel)
        : m_url(url), m_type(type), m_language(language), m_rel(rel)
    {
    }

    bool isNull() const { return m_url.isEmpty(); }
    QString url() const { return m_url; }
    QString type() const { return m_type; }
    QString language() const { return m_language; }
    /// "captions" for a transcript meant as captions; null otherwise.
    QString rel() const { return m_rel; }

private:
    QString m_url;
    QString m_type;
    QString m_language;
    QString m_rel;
};

/// A URL with a MIME type, as the chapters of an episode (podcast:chapters) are given.
class ORVANE_EXPORT PodcastLink
{
public:
    PodcastLink() = default;
    PodcastLink(const QString &url, const QString &typeOrText) : m_url(url), m_text(typeOrText) {}

    bool isNull() const { return m_url.isEmpty(); }
    QString url() const { return m_url; }
    /// The MIME type of chapters; the text of a funding link.
    QString text() const { return m_text; }

private:
    QString m_url;
    QString m_text;
};

/// A part of an episode suited to be played on its own (podcast:soundbite), in seconds.
class ORVANE_EXPORT PodcastSoundbite
{
public:
    PodcastSoundbite() = default;
    PodcastSoundbite(double startTime, double duration, const QString &title)
        : m_startTime(startTime), m_duration(duration), m_title(title)
    {
    }

    bool isNull() const { return m_duration <= 0; }
    double startTime() const { return m_startTime; }
    double duration() const { return m_duration; }
    QString title() const { return m_title; }

private:
    double m_startTime = 0;
    double m_duration = 0;
    QString m_title;
};

/// What a podcast feed says about one episode. Numbers are -1, the duration 0, when not given.
class ORVANE_EXPORT PodcastEpisode
{
public:
    struct Fields
    {
        double episode = -1;
        QString episodeDisplay;
        int season = -1;
        QString seasonName;
        QString episodeType;
        PodcastFlag explicitContent = PodcastFlag::Unknown;
        PodcastFlag block = PodcastFlag::Unknown;
        unsigned int duration = 0;
        QString image;
        QString subtitle;
        QString summary;
        QList<PodcastTranscript> transcripts;
        PodcastLink chapters;
        QList<PodcastPerson> persons;
        QList<PodcastSoundbite> soundbites;
    };

    PodcastEpisode() = default;
    explicit PodcastEpisode(const Fields &fields) : m_fields(fields) {}

    bool isNull() const;
    /// The episode number: an integer from itunes:episode, possibly a decimal from podcast:episode.
    double episode() const { return m_fields.episode; }
    /// How the episode number is shown (podcast:episode's display).
    QString episodeDisplay() const { return m_fields.episodeDisplay; }
    int season() const { return m_fields.season; }
    QString seasonName() const { return m_fields.seasonName; }
    /// "full", "trailer" or "bonus" as written.
    QString episodeType() const { return m_fields.episodeType; }
    PodcastFlag explicitContent() const { return m_fields.explicitContent; }
    /// Whether the episode is to be left out of podcast directories.
    PodcastFlag block() const { return m_fields.block; }
    /// Playing time in seconds (itunes:duration), 0 when absent or malformed.
    unsigned int duration() const { return m_fields.duration; }
    /// The episode's own picture.
    QString image() const { return m_fields.image; }
    QString subtitle() const { return m_fields.subtitle; }
    QString summary() const { return m_fields.summary; }
    QList<PodcastTranscript> transcripts() const { return m_fields.transcripts; }
    /// The chapters file: its URL and, as text(), its MIME type.
    PodcastLink chapters() const { return m_fields.chapters; }
    QList<PodcastPerson> persons() const { return m_fields.persons; }
    QList<PodcastSoundbite> soundbites() const { return m_fields.soundbites; }

private:
    Fields m_fields;
};

/// What a podcast feed says about the show.
class ORVANE_EXPORT PodcastChannel
{
public:
    struct Fields
    {
        QString author;
        QString ownerName;
        QString ownerEmail;
        PodcastFlag explicitContent = PodcastFlag::Unknown;
        QString type;
        PodcastFlag block = PodcastFlag::Unknown;
        PodcastFlag complete = PodcastFlag::Unknown;
        QString newFeedUrl;
        QList<QStringList> categories;
        QStringList keywords;
        QString image;
        QString guid;
        PodcastFlag locked = PodcastFlag::Unknown;
        QList<PodcastLink> funding;
        QList<PodcastPerson> persons;
    };

    PodcastChannel() = default;
    explicit PodcastChannel(const Fields &fields) : m_fields(fields) {}

    bool isNull() const;
    QString author() const { return m_fields.author; }
    QString ownerName() const { return m_fields.ownerName; }
    QString ownerEmail() const { return m_fields.ownerEmail; }
    PodcastFlag explicitContent() const { return m_fields.explicitContent; }
    /// "episodic" or "serial" as written.
    QString type() const { return m_fields.type; }
    PodcastFlag block() const { return m_fields.block; }
    /// Whether no more episodes will come.
    PodcastFlag complete() const { return m_fields.complete; }
    /// Where the feed has moved (itunes:new-feed-url).
    QString newFeedUrl() const { return m_fields.newFeedUrl; }
    /// Each category as its path from the top, such as ("Society & Culture", "Documentary").
    QList<QStringList> categories() const { return m_fields.categories; }
    QStringList keywords() const { return m_fields.keywords; }
    /// The show's picture.
    QString image() const { return m_fields.image; }
    /// The show's global identifier (podcast:guid).
    QString guid() const { return m_fields.guid; }
    /// Whether the show may not be imported elsewhere (podcast:locked).
    PodcastFlag locked() const { return m_fields.locked; }
    /// Where to support the show: each URL with its text.
    QList<PodcastLink> funding() const { return m_fields.funding; }
    QList<PodcastPerson> persons() const { return m_fields.persons; }

private:
    Fields m_fields;
};

typedef QSharedPointer<const PodcastEpisode> PodcastEpisodePtr;
typedef QSharedPointer<const PodcastChannel> PodcastChannelPtr;

} // namespace Orvane

Q_DECLARE_METATYPE(Orvane::PodcastEpisodePtr)
Q_DECLARE_METATYPE(Orvane::PodcastChannelPtr)

#endif
