/*
 * Writes the parts of a feed that lie outside the core of its format: iTunes and Podcasting 2.0
 * data, Media RSS, threading, and the self and hub links. The methods channel and item do the work
 * through a Sink, which can also record the namespaces it meets. namespacesUsed runs them into a
 * throwaway buffer to collect those namespaces, declare attaches them to the root element, and
 * writeChannel and writeItem then run the same code on the real output. Callers need the
 * declarations in place before the extension elements are written.
 */
#include "extensionwriter_p.h"

#include "writerhelpers_p.h"

#include "../text/texttools_p.h"

#include "../core/namespacetable_p.h"

#include <Orvane/constants.h>
#include <Orvane/enclosure.h>
#include <Orvane/image.h>
#include <Orvane/mediacontent.h>
#include <Orvane/podcast.h>
#include <Orvane/threading.h>

#include <QXmlStreamWriter>

namespace Orvane {
namespace Writing {

// Thin layer over the stream writer that filters values and leaves out blank ones. It holds a
// reference to the writer and does not own it, so it must not outlive the call that made it.
struct ExtensionWriter::Sink
{
    QXmlStreamWriter &writer;
    // Set during the dry run of namespacesUsed; null when writing for real, and then nothing is
    // recorded.
    QSet<QString> *used = nullptr;

    // Elements opened here are recorded on the way. Code that goes to the writer directly, as
    // writeLink does, must record its namespace itself, or the root would lack the declaration.
    void start(const QString &ns, const char *name)
    {
        if (used)
            used->insert(ns);
        writer.writeStartElement(ns, QLatin1String(name));
    }
    void end() { writer.writeEndElement(); }
    // Must follow start() directly, before text or child elements, since the stream writer accepts
    // attributes only while the start tag is open.
    void attribute(const char *name, const QString &value)
    {
        const QString safe = xmlCarriable(value).trimmed();
        if (!safe.isEmpty())
            writer.writeAttribute(QLatin1String(name), safe);
    }
    // Writes a whole element, or nothing when the value is blank after filtering, so callers can
    // pass optional fields without testing them.
    void text(const QString &ns, const char *name, const QString &value)
    {
        const QString safe = xmlCarriable(value).trimmed();
        if (safe.isEmpty())
            return;
        start(ns, name);
        writer.writeCharacters(safe);
        end();
    }
    // Zero and negative values count as not set and write nothing. A value for which zero has a
    // meaning has to go through text() instead, as the threading total does.
    void number(const QString &ns, const char *name, qint64 value)
    {
        if (value > 0)
            text(ns, name, QString::number(value));
    }
};

namespace {

// Unknown gives a null string, which Sink::text skips, so a flag the feed did not state is not
// invented. The words are parameters because the vocabularies differ: "true" and "false" for
// explicit, "yes" and "no" for locked.
QString flag(PodcastFlag value, const char *yes, const char *no)
{
    switch (value) {
    case PodcastFlag::Yes:
        return QLatin1String(yes);
    case PodcastFlag::No:
        return QLatin1String(no);
    case PodcastFlag::Unknown:
        break;
    }
    return QString();
}

void writePersons(ExtensionWriter::Sink &, const QList<PodcastPerson> &);

} // namespace

// Finds the namespaces by a dry run of the real writing code, so the list follows whatever channel
// and item write. The price is that the extensions are produced twice for each feed.
QStringList ExtensionWriter::namespacesUsed(const FeedPtr &feed) const
{
    QByteArray scratch;
    QXmlStreamWriter writer(&scratch);
    // Gives the dry run an element to write into; the buffer is dropped afterwards, so it needs no
    // end.
    writer.writeStartElement(QStringLiteral("scratch"));
    QSet<QString> used;
    Sink sink{writer, &used};
    channel(sink, feed);
    for (const ItemPtr &item : feed->items())
        this->item(sink, item);
    QStringList namespaces(used.begin(), used.end());
    // The Atom namespace is taken out and put back only for RSS 2 feeds that use it. In an Atom
    // document it is the default namespace already.
    namespaces.removeAll(Atom::atom1Namespace());
    if (m_family == XmlFamily::Rss2 && used.contains(Atom::atom1Namespace()))
        namespaces << Atom::atom1Namespace();
    // The set has no fixed order; sorting makes the declarations come out alike on each write.
    namespaces.sort();
    return namespaces;
}

// Call this just before the root's start element, as writeAtom does, so that the declarations land
// on the root and hold for the whole document.
void ExtensionWriter::declare(QXmlStreamWriter &writer, const QStringList &namespaces)
{
    for (const QString &ns : namespaces)
        writer.writeNamespace(ns, wellKnownPrefix(ns));
}

// The Sink gets no set here, so this writes without recording. The element that is to hold the
// channel data must be open.
void ExtensionWriter::writeChannel(QXmlStreamWriter &writer, const FeedPtr &feed) const
{
    Sink sink{writer};
    channel(sink, feed);
}

// The counterpart of writeChannel for one item; call it while the item's element is still open.
void ExtensionWriter::writeItem(QXmlStreamWriter &writer, const ItemPtr &item) const
{
    Sink sink{writer};
    this->item(sink, item);
}

namespace {

// Writes a link as an empty element, which takes its attributes afterwards and needs no end(). An
// address that is not writable gives no link.
void writeLink(ExtensionWriter::Sink &sink, XmlFamily family, const char *rel, const QString &href)
{
    const QString url = writableUrl(href);
    if (url.isEmpty())
        return;
    // Atom's own link element; in RSS the one of the Atom namespace, as feeds write hubs there.
    if (family == XmlFamily::Atom)
        sink.writer.writeEmptyElement(QStringLiteral("link"));
    else {
        if (sink.used)
            sink.used->insert(Atom::atom1Namespace());
        sink.writer.writeEmptyElement(Atom::atom1Namespace(), QStringLiteral("link"));
    }
    sink.writer.writeAttribute(QStringLiteral("rel"), QLatin1String(rel));
    sink.writer.writeAttribute(QStringLiteral("href"), url);
}

// Each path runs from the outer category to the inner one and is written nested: "Arts", "Books"
// opens Arts, opens Books inside it, then closes both.
void writeItunesCategories(ExtensionWriter::Sink &sink, const QList<QStringList> &paths)
{
    for (const QStringList &path : paths) {
        int opened = 0;
        for (const QString &name : path) {
            // A blank name ends the path, since what follows would otherwise hang under the wrong
            // parent. The names before it are kept.
            if (xmlCarriable(name).trimmed().isEmpty())
                break;
            sink.start(itunesNamespace(), "category");
            sink.attribute("text", name);
            ++opened;
        }
        // Closes just as many elements as were opened, also when the path was cut short; a
        // mismatch would unbalance the rest of the document.
        while (opened--)
            sink.end();
    }
}

// The attributes come before the name, which is the element's text and closes the start tag for
// further attributes.
void writePersons(ExtensionWriter::Sink &sink, const QList<PodcastPerson> &persons)
{
    for (const PodcastPerson &person : persons) {
        if (person.isNull())
            continue;
        sink.start(podcastNamespace(), "person");
        sink.attribute("role", person.role());
        sink.attribute("group", person.group());
        sink.attribute("href", writableUrl(person.href()));
        sink.attribute("img", writableUrl(person.img()));
        sink.writer.writeCharacters(xmlCarriable(person.name()).trimmed());
        sink.end();
    }
}

// The address is tested before the element is opened, so that no image element without an address
// is left behind.
void writeImage(ExtensionWriter::Sink &sink, const QString &href)
{
    const QString url = writableUrl(href);
    if (url.isEmpty())
        return;
    sink.start(itunesNamespace(), "image");
    sink.attribute("href", url);
    sink.end();
}

// Writes one media object with its attributes first and its child elements after them. Sizes,
// dimensions and duration are written only when above zero, so unknown values leave no attribute.
void writeMedia(ExtensionWriter::Sink &sink, const MediaContent &media)
{
    const QString url = writableUrl(media.url());
    // Either a direct address or a player page is enough. With only a player, the url attribute is
    // dropped by Sink::attribute and the player element below carries the address.
    if (url.isEmpty() && writableUrl(media.player()).isEmpty())
        return;
    sink.start(mediaRssNamespace(), "content");
    sink.attribute("url", url);
    sink.attribute("type", media.type());
    sink.attribute("medium", media.medium());
    if (media.fileSize() > 0)
        sink.attribute("fileSize", QString::number(media.fileSize()));
    if (media.duration() > 0)
        sink.attribute("duration", QString::number(media.duration()));
    if (media.width() > 0)
        sink.attribute("width", QString::number(media.width()));
    if (media.height() > 0)
        sink.attribute("height", QString::number(media.height()));
    if (media.isDefault())
        sink.attribute("isDefault", QStringLiteral("true"));
    sink.text(mediaRssNamespace(), "title", media.title());
    sink.text(mediaRssNamespace(), "description", media.description());
    for (const MediaThumbnail &thumbnail : media.thumbnails()) {
        if (writableUrl(thumbnail.url()).isEmpty())
            continue;
        sink.start(mediaRssNamespace(), "thumbnail");
        sink.attribute("url", writableUrl(thumbnail.url()));
        if (thumbnail.width() > 0)
            sink.attribute("width", QString::number(thumbnail.width()));
        if (thumbnail.height() > 0)
            sink.attribute("height", QString::number(thumbnail.height()));
        sink.end();
    }
    for (const MediaCredit &credit : media.credits()) {
        // Skipped before start(), so a null credit leaves no empty element.
        if (credit.isNull())
            continue;
        sink.start(mediaRssNamespace(), "credit");
        sink.attribute("role", credit.role());
        sink.writer.writeCharacters(xmlCarriable(credit.name()).trimmed());
        sink.end();
    }
    sink.text(mediaRssNamespace(), "keywords", media.keywords().join(QStringLiteral(", ")));
    if (!writableUrl(media.player()).isEmpty()) {
        sink.start(mediaRssNamespace(), "player");
        sink.attribute("url", writableUrl(media.player()));
        sink.end();
    }
    sink.end();
}

// Whether the item's picture is already out among what the item writes anyway.
bool pictureWritten(const ItemPtr &item, const QString &picture)
{
    // Addresses are compared as the item holds them, not as writableUrl gives them, so two
    // spellings of one address count as different pictures.
    if (item->podcast()->image() == picture)
        return true;
    for (const EnclosurePtr &enclosure : item->enclosures()) {
        if (enclosure->url() == picture)
            return true;
    }
    for (const MediaContentPtr &media : item->media()) {
        if (media->url() == picture)
            return true;
        for (const MediaThumbnail &thumbnail : media->thumbnails()) {
            if (thumbnail.url() == picture)
                return true;
        }
    }
    return false;
}

} // namespace

// The links come first because they apply to feeds of every kind; the podcast part follows only
// when the feed has podcast data.
void ExtensionWriter::channel(Sink &sink, const FeedPtr &feed) const
{
    writeLink(sink, m_family, "self", feed->selfUrl());
    for (const QString &hub : feed->hubs())
        writeLink(sink, m_family, "hub", hub);

    const PodcastChannelPtr podcast = feed->podcast();
    if (podcast->isNull())
        return;
    sink.text(itunesNamespace(), "author", podcast->author());
    // The owner element is opened only if a name or an address will survive the filter in
    // Sink::text; otherwise it would stand there empty.
    if (!xmlCarriable(podcast->ownerName()).trimmed().isEmpty() || !xmlCarriable(podcast->ownerEmail()).trimmed().isEmpty()) {
        sink.start(itunesNamespace(), "owner");
        sink.text(itunesNamespace(), "name", podcast->ownerName());
        sink.text(itunesNamespace(), "email", podcast->ownerEmail());
        sink.end();
    }
    sink.text(itunesNamespace(), "explicit", flag(podcast->explicitContent(), "true", "false"));
    sink.text(itunesNamespace(), "type", podcast->type());
    sink.text(itunesNamespace(), "block", flag(podcast->block(), "Yes", ""));
    sink.text(itunesNamespace(), "complete", flag(podcast->complete(), "Yes", ""));
    sink.text(itunesNamespace(), "new-feed-url", writableUrl(podcast->newFeedUrl()));
    writeItunesCategories(sink, podcast->categories());
    sink.text(itunesNamespace(), "keywords", podcast->keywords().join(QLatin1Char(',')));
    writeImage(sink, podcast->image());
    sink.text(podcastNamespace(), "guid", podcast->guid());
    sink.text(podcastNamespace(), "locked", flag(podcast->locked(), "yes", "no"));
    // The address is required here and the text is not: a funding link without a label is still
    // written.
    for (const PodcastLink &funding : podcast->funding()) {
        if (writableUrl(funding.url()).isEmpty())
            continue;
        sink.start(podcastNamespace(), "funding");
        sink.attribute("url", writableUrl(funding.url()));
        sink.writer.writeCharacters(xmlCarriable(funding.text()).trimmed());
        sink.end();
    }
    writePersons(sink, podcast->persons());
}

// Writes the item's podcast data, then media, picture and replies. Unlike in channel, missing
// podcast data does not end the method, because the later parts do not depend on it.
void ExtensionWriter::item(Sink &sink, const ItemPtr &item) const
{
    // RSS writes the play time from the enclosures already.
    bool durationWritten = false;
    // One enclosure with a play time is enough in RSS 2 to suppress the episode's duration below,
    // which would otherwise appear twice. In other families the episode's duration is written
    // whenever it is above zero.
    for (const EnclosurePtr &enclosure : item->enclosures())
        durationWritten |= m_family == XmlFamily::Rss2 && enclosure->duration() > 0;
    const PodcastEpisodePtr episode = item->podcast();
    if (!episode->isNull()) {
        // iTunes counts episodes in whole numbers; Podcasting 2.0 takes a decimal and a label.
        const double number = episode->episode();
        // The comparison lets whole numbers through: 3 is written in both vocabularies, 3.5 only
        // in the Podcasting 2.0 element below.
        if (number > 0 && number == qint64(number))
            sink.number(itunesNamespace(), "episode", qint64(number));
        if (number > 0) {
            sink.start(podcastNamespace(), "episode");
            sink.attribute("display", episode->episodeDisplay());
            // The 'g' format drops trailing zeros, so 3.0 is written as "3" and 3.5 as "3.5", with
            // at most 12 significant digits.
            sink.writer.writeCharacters(QString::number(number, 'g', 12));
            sink.end();
        }
        sink.number(itunesNamespace(), "season", episode->season());
        sink.text(itunesNamespace(), "episodeType", episode->episodeType());
        sink.text(itunesNamespace(), "explicit", flag(episode->explicitContent(), "true", "false"));
        sink.text(itunesNamespace(), "block", flag(episode->block(), "Yes", ""));
        if (!durationWritten)
            sink.number(itunesNamespace(), "duration", episode->duration());
        writeImage(sink, episode->image());
        sink.text(itunesNamespace(), "subtitle", episode->subtitle());
        sink.text(itunesNamespace(), "summary", episode->summary());
        for (const PodcastTranscript &transcript : episode->transcripts()) {
            if (writableUrl(transcript.url()).isEmpty())
                continue;
            sink.start(podcastNamespace(), "transcript");
            sink.attribute("url", writableUrl(transcript.url()));
            sink.attribute("type", transcript.type());
            sink.attribute("language", transcript.language());
            sink.attribute("rel", transcript.rel());
            sink.end();
        }
        // The chapters are a link whose text field holds the media type, hence text() for the type
        // attribute.
        if (!writableUrl(episode->chapters().url()).isEmpty()) {
            sink.start(podcastNamespace(), "chapters");
            sink.attribute("url", writableUrl(episode->chapters().url()));
            sink.attribute("type", episode->chapters().text());
            sink.end();
        }
        writePersons(sink, episode->persons());
    }

    for (const MediaContentPtr &media : item->media())
        writeMedia(sink, *media);
    const QString picture = item->image()->url();
    // The item's picture gets a thumbnail of its own only when the podcast image, an enclosure or
    // a media object does not already carry it; readers would otherwise see it twice.
    if (!writableUrl(picture).isEmpty() && !pictureWritten(item, picture)) {
        sink.start(mediaRssNamespace(), "thumbnail");
        sink.attribute("url", writableUrl(picture));
        sink.end();
    }

    const ThreadingPtr threading = item->threading();
    for (const ThreadReference &reference : threading->inReplyTo()) {
        if (reference.isNull())
            continue;
        sink.start(threadingNamespace(), "in-reply-to");
        sink.attribute("ref", reference.ref());
        sink.attribute("href", writableUrl(reference.href()));
        sink.attribute("type", reference.type());
        sink.end();
    }
    // A negative total means that none is known. Zero is a real count and is written, which is why
    // this does not use Sink::number.
    if (threading->total() >= 0)
        sink.text(threadingNamespace(), "total", QString::number(threading->total()));
}

} // namespace Writing
} // namespace Orvane
