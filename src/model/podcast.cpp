/*
 * Tells whether podcast data for an episode or a channel holds anything, by testing the fields
 * against their unset values.
 */
#include <Orvane/podcast.h>

namespace Orvane {

bool PodcastEpisode::isNull() const
{
    // Episode and season are unset when negative, so number 0 counts as data, whereas a duration
    // of 0 does not.
    const Fields &f = m_fields;
    return f.episode < 0 && f.season < 0 && f.episodeType.isEmpty() && f.explicitContent == PodcastFlag::Unknown
        && f.block == PodcastFlag::Unknown && f.duration == 0 && f.image.isEmpty() && f.subtitle.isEmpty()
        && f.summary.isEmpty() && f.transcripts.isEmpty() && f.chapters.isNull() && f.persons.isEmpty()
        && f.soundbites.isEmpty();
}

bool PodcastChannel::isNull() const
{
    // A field left out of this test would make a channel carrying only that field look null.
    const Fields &f = m_fields;
    return f.author.isEmpty() && f.ownerName.isEmpty() && f.ownerEmail.isEmpty()
        && f.explicitContent == PodcastFlag::Unknown && f.type.isEmpty() && f.block == PodcastFlag::Unknown
        && f.complete == PodcastFlag::Unknown && f.newFeedUrl.isEmpty() && f.categories.isEmpty()
        && f.keywords.isEmpty() && f.image.isEmpty() && f.guid.isEmpty() && f.locked == PodcastFlag::Unknown
        && f.funding.isEmpty() && f.persons.isEmpty();
}

} // namespace Orvane
