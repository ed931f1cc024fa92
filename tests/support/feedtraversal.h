#ifndef ORVANE_TESTS_FEEDTRAVERSAL_H
#define ORVANE_TESTS_FEEDTRAVERSAL_H

#include <Orvane/category.h>
#include <Orvane/enclosure.h>
#include <Orvane/feed.h>
#include <Orvane/image.h>
#include <Orvane/item.h>
#include <Orvane/mediacontent.h>
#include <Orvane/person.h>
#include <Orvane/podcast.h>
#include <Orvane/threading.h>
#include <Orvane/specificdocument.h>
#include <Orvane/specificitem.h>

#include <QDomElement>
#include <QString>
#include <QStringList>

/**
 * Reads a feed the way a feed reader does: every accessor of the feed and of every item,
 * enclosure, category, person and image reachable from it, and the values its extensions add, through the format-independent
 * interfaces only. What it reads is folded into an order-sensitive checksum (null-ness, length
 * and first, middle and last character of every string, numbers, list sizes), so no read can be
 * optimised away, and two feeds that read alike get the same checksum in every run.
 *
 * Breaches of what the model promises (a null pointer in a list, a null image() or icon(), a
 * missing specificDocument() or specificItem()) are collected in faults instead of crashing, so
 * the corpus sweep and the fuzzers can report them.
 */
struct FeedTraversal
{
    enum Dumps {
        WithoutDumps,
        /// Also builds Feed::debugInfo() and specificDocument()->debugInfo(), unless faults were
        /// found.
        WithDumps
    };

    quint64 checksum = 0;
    int items = 0;
    int enclosures = 0;
    int categories = 0;
    int persons = 0;
    /// Images and icons whose isNull() is false.
    int images = 0;
    int additionalElements = 0;
    QStringList faults;

    static FeedTraversal of(const Orvane::Feed &feed, Dumps dumps = WithoutDumps)
    {
        FeedTraversal t;
        t.readFeed(feed, dumps);
        return t;
    }

private:
    void fold(quint64 value)
    {
        // 64-bit hash_combine: cheap, and sensitive to the order of the values.
        checksum ^= value + 0x9e3779b97f4a7c15ULL + (checksum << 6) + (checksum >> 2);
    }

    void fold(const QString &text)
    {
        // A null string and an empty one are different answers in this model. Only the length
        // and three code units are folded: hashing every character would cost a sizeable share
        // of what the benchmark sets out to measure.
        if (text.isNull()) {
            fold(quint64(0x6e756c6c));
            return;
        }
        const int size = text.size();
        fold(quint64(uint(size)));
        if (size > 0) {
            fold(quint64(text.at(0).unicode()) | quint64(text.at(size / 2).unicode()) << 16
                 | quint64(text.at(size - 1).unicode()) << 32);
        }
    }

    void foldNumber(qint64 value) { fold(quint64(value)); }

    // Where a fault was found: the feed (-1) or the item of that index. Only built on a fault.
    void fault(int item, const char *what)
    {
        const QString where = item < 0 ? QStringLiteral("feed") : QStringLiteral("item %1").arg(item);
        faults << where + QLatin1String(": ") + QLatin1String(what);
    }

    void readAdditional(const QMultiMap<QString, QDomElement> &elements)
    {
        foldNumber(elements.size());
        for (auto it = elements.constBegin(); it != elements.constEnd(); ++it) {
            fold(it.key());
            fold(it.value().namespaceURI());
            fold(it.value().localName());
            ++additionalElements;
        }
    }

    void readPersons(const QList<Orvane::PersonPtr> &list, int where)
    {
        foldNumber(list.size());
        for (const Orvane::PersonPtr &person : list) {
            if (!person) {
                fault(where, "null person in authors()");
                continue;
            }
            ++persons;
            foldNumber(person->isNull());
            fold(person->name());
            fold(person->uri());
            fold(person->email());
        }
    }

    void readCategories(const QList<Orvane::CategoryPtr> &list, int where)
    {
        foldNumber(list.size());
        for (const Orvane::CategoryPtr &category : list) {
            if (!category) {
                fault(where, "null category in categories()");
                continue;
            }
            ++categories;
            foldNumber(category->isNull());
            fold(category->term());
            fold(category->scheme());
            fold(category->label());
        }
    }

    void readImage(const Orvane::ImagePtr &image, const char *missing)
    {
        if (!image) {
            fault(-1, missing);
            return;
        }
        const bool null = image->isNull();
        if (!null)
            ++images;
        foldNumber(null);
        fold(image->url());
        fold(image->title());
        fold(image->link());
        fold(image->description());
        foldNumber(image->width());
        foldNumber(image->height());
    }

    void readPersons(const QList<Orvane::PodcastPerson> &list)
    {
        foldNumber(list.size());
        for (const Orvane::PodcastPerson &person : list) {
            fold(person.name());
            fold(person.role());
            fold(person.group());
            fold(person.href());
            fold(person.img());
        }
    }

    // What the extensions add to an item (docs/extensions.md).
    void readItemExtensions(const Orvane::Item &item, int where)
    {
        const Orvane::ImagePtr image = item.image();
        if (!image) {
            fault(where, "null image()");
        } else {
            foldNumber(image->isNull());
            fold(image->url());
            foldNumber(image->width());
            foldNumber(image->height());
        }
        const QList<Orvane::MediaContentPtr> media = item.media();
        foldNumber(media.size());
        for (const Orvane::MediaContentPtr &content : media) {
            if (!content) {
                fault(where, "null content in media()");
                continue;
            }
            fold(content->url());
            fold(content->type());
            fold(content->medium());
            foldNumber(content->fileSize());
            foldNumber(content->duration());
            foldNumber(content->width());
            foldNumber(content->height());
            fold(content->title());
            fold(content->description());
            fold(content->player());
            foldNumber(content->group());
            foldNumber(content->thumbnails().size());
            foldNumber(content->credits().size());
        }
        const Orvane::PodcastEpisodePtr episode = item.podcast();
        if (!episode) {
            fault(where, "null podcast()");
        } else {
            foldNumber(qint64(episode->episode() * 100));
            fold(episode->episodeDisplay());
            foldNumber(episode->season());
            fold(episode->episodeType());
            foldNumber(int(episode->explicitContent()));
            foldNumber(int(episode->block()));
            foldNumber(episode->duration());
            fold(episode->image());
            fold(episode->subtitle());
            fold(episode->summary());
            foldNumber(episode->transcripts().size());
            fold(episode->chapters().url());
            readPersons(episode->persons());
            foldNumber(episode->soundbites().size());
        }
        const Orvane::ThreadingPtr threading = item.threading();
        if (!threading) {
            fault(where, "null threading()");
        } else {
            foldNumber(threading->total());
            foldNumber(threading->inReplyTo().size());
            foldNumber(threading->replies().size());
        }
    }

    void readFeedExtensions(const Orvane::Feed &feed)
    {
        const Orvane::PodcastChannelPtr show = feed.podcast();
        if (!show) {
            fault(-1, "null podcast()");
        } else {
            fold(show->author());
            fold(show->ownerName());
            fold(show->ownerEmail());
            foldNumber(int(show->explicitContent()));
            fold(show->type());
            foldNumber(int(show->complete()));
            fold(show->newFeedUrl());
            foldNumber(show->categories().size());
            foldNumber(show->keywords().size());
            fold(show->image());
            fold(show->guid());
            foldNumber(int(show->locked()));
            foldNumber(show->funding().size());
            readPersons(show->persons());
        }
        const QStringList hubs = feed.hubs();
        foldNumber(hubs.size());
        for (const QString &hub : hubs)
            fold(hub);
        fold(feed.selfUrl());
    }

    void readItem(const Orvane::Item &item, int where)
    {
        if (!item.specificItem())
            fault(where, "null specificItem()");
        fold(item.title());
        fold(item.link());
        fold(item.description());
        fold(item.content());
        foldNumber(item.datePublished());
        foldNumber(item.dateUpdated());
        fold(item.id());
        readPersons(item.authors(), where);
        fold(item.language());
        const QList<Orvane::EnclosurePtr> files = item.enclosures();
        foldNumber(files.size());
        for (const Orvane::EnclosurePtr &enclosure : files) {
            if (!enclosure) {
                fault(where, "null enclosure in enclosures()");
                continue;
            }
            ++enclosures;
            foldNumber(enclosure->isNull());
            fold(enclosure->url());
            fold(enclosure->title());
            fold(enclosure->type());
            foldNumber(enclosure->length());
            foldNumber(enclosure->duration());
        }
        readCategories(item.categories(), where);
        foldNumber(item.commentsCount());
        fold(item.commentsLink());
        fold(item.commentsFeed());
        fold(item.commentPostUri());
        readAdditional(item.additionalElements());
        readItemExtensions(item, where);
    }

    void readFeed(const Orvane::Feed &feed, Dumps dumps)
    {
        const int where = -1;
        const Orvane::SpecificDocumentPtr document = feed.specificDocument();
        if (!document)
            fault(where, "null specificDocument()");
        fold(feed.title());
        fold(feed.link());
        fold(feed.description());
        readImage(feed.image(), "null image()");
        readImage(feed.icon(), "null icon()");
        readPersons(feed.authors(), where);
        fold(feed.language());
        fold(feed.copyright());
        readCategories(feed.categories(), where);
        readAdditional(feed.additionalElements());
        readFeedExtensions(feed);

        const QList<Orvane::ItemPtr> list = feed.items();
        foldNumber(list.size());
        for (int i = 0; i < list.size(); ++i) {
            if (!list.at(i)) {
                fault(i, "null item in items()");
                continue;
            }
            ++items;
            readItem(*list.at(i), i);
        }

        // The dumps take the model's promises for granted, so they are built only when it kept them.
        if (dumps == WithDumps && faults.isEmpty()) {
            fold(feed.debugInfo());
            if (document)
                fold(document->debugInfo());
        }
    }
};

#endif
