/*
 * Renders the format-independent model as text and compares persons. The debugInfo() methods read
 * through the interface's own getters, so the same code serves the wrappers of every feed format.
 * Each dump stands between a begin and an end marker, and feeds and items place the dumps of their
 * parts inside their own.
 */
#include <Orvane/feed.h>

#include <Orvane/category.h>
#include <Orvane/datetools.h>
#include <Orvane/enclosure.h>
#include <Orvane/image.h>
#include <Orvane/item.h>
#include "../core/modelhelpers_p.h"
#include <Orvane/person.h>

namespace Orvane {

// Defaulted out of line, so these destructors are compiled here and not in each file that includes
// the headers.
Feed::~Feed() = default;
Item::~Item() = default;
Category::~Category() = default;
Enclosure::~Enclosure() = default;
Image::~Image() = default;
Person::~Person() = default;

QString Feed::debugInfo() const
{
    QString dump = QStringLiteral("# Feed begin ######################\n");
    appendDumpLine(dump, "title: #", title());
    appendDumpLine(dump, "link: #", link());
    appendDumpLine(dump, "description: #", description());
    appendDumpLine(dump, "copyright: #", copyright());
    appendDumpLine(dump, "language: #", language());
    // The parts follow the feed's own texts in a fixed order: authors, categories, image, icon and
    // last the items.
    appendDumps(dump, authors());
    appendDumps(dump, categories());
    appendDumpUnlessNull(dump, image());
    appendDumpUnlessNull(dump, icon());
    appendDumps(dump, items());
    dump += QLatin1String("# Feed end ########################\n");
    return dump;
}

QString Item::debugInfo() const
{
    QString dump = QStringLiteral("# Item begin ######################\n");
    // For an item without an identifier of its own, id() may have to compute a content hash, so a
    // dump can cost more than reading stored fields.
    appendDumpLine(dump, "id: #", id());
    appendDumpLine(dump, "title: #", title());
    appendDumpLine(dump, "link: #", link());
    appendDumpLine(dump, "description: #", description());
    appendDumpLine(dump, "content: #", content());
    appendDumpLine(dump, "datePublished: #", dateTimeToString(static_cast<unsigned int>(datePublished())));
    appendDumpLine(dump, "dateUpdated: #", dateTimeToString(static_cast<unsigned int>(dateUpdated())));
    appendDumpLine(dump, "language: #", language());
    appendDumps(dump, authors());
    appendDumps(dump, categories());
    appendDumps(dump, enclosures());
    const int comments = commentsCount();
    // Only -1 suppresses the line, as it stands for an unknown count. A count of 0 is real
    // information and is printed.
    if (comments != -1)
        appendDumpLine(dump, "commentsCount: #", QString::number(comments));
    appendDumpLine(dump, "commentsLink: #", commentsLink());
    appendDumpLine(dump, "commentsFeed: #", commentsFeed());
    appendDumpLine(dump, "commentPostUri: #", commentPostUri());
    dump += QLatin1String("# Item end ########################\n");
    return dump;
}

QString Category::debugInfo() const
{
    QString dump = QStringLiteral("# Category begin ##################\n");
    appendDumpLine(dump, "term: #", term());
    appendDumpLine(dump, "scheme: #", scheme());
    appendDumpLine(dump, "label: #", label());
    dump += QLatin1String("# Category end ####################\n");
    return dump;
}

QString Enclosure::debugInfo() const
{
    QString dump = QStringLiteral("# Enclosure begin #################\n");
    appendDumpLine(dump, "url: #", url());
    appendDumpLine(dump, "title: #", title());
    appendDumpLine(dump, "type: #", type());
    const int bytes = length();
    // Here 0 means that no length is known, unlike the comment count above, where 0 is a value to
    // show.
    if (bytes != 0)
        appendDumpLine(dump, "length: #", QString::number(bytes));
    const unsigned int seconds = duration();
    if (seconds != 0) {
        // Hours, minutes and seconds are split off by division and remainder, without zero
        // padding. For 3723 seconds, 3723 / 3600 is 1, the remaining 123 / 60 is 2, and 3723 % 60
        // is 3, which gives "duration: #3723 (1:2:3)#". Hours are not wrapped into days.
        dump += QStringLiteral("duration: #%1 (%2:%3:%4)#\n")
                    .arg(seconds)
                    .arg(seconds / 3600)
                    .arg((seconds % 3600) / 60)
                    .arg(seconds % 60);
    }
    dump += QLatin1String("# Enclosure end ###################\n");
    return dump;
}

QString Image::debugInfo() const
{
    QString dump = QStringLiteral("# Image begin #####################\n");
    appendDumpLine(dump, "url: #", url());
    appendDumpLine(dump, "title: #", title());
    appendDumpLine(dump, "link: #", link());
    appendDumpLine(dump, "description: #", description());
    // Height and width are tested separately, so an image that knows just one of them still shows
    // it.
    if (height() != 0)
        appendDumpLine(dump, "height: #", QString::number(height()));
    if (width() != 0)
        appendDumpLine(dump, "width: #", QString::number(width()));
    dump += QLatin1String("# Image end #######################\n");
    return dump;
}

QString Person::debugInfo() const
{
    QString dump = QStringLiteral("# Person begin ####################\n");
    appendDumpLine(dump, "name: #", name());
    appendDumpLine(dump, "uri: #", uri());
    appendDumpLine(dump, "email: #", email());
    dump += QLatin1String("# Person end ######################\n");
    return dump;
}

// Compares the three texts exactly, including letter case, and leaves isNull() out. As QString
// treats null and empty strings as equal, a null person with no texts equals a non-null one whose
// texts are all empty.
bool Person::operator==(const Person &other) const
{
    return name() == other.name() && email() == other.email() && uri() == other.uri();
}

} // namespace Orvane
