#ifndef ORVANE_ATOM_FEEDMETADATA_P_H
#define ORVANE_ATOM_FEEDMETADATA_P_H

#include "atomtools_p.h"
#include <Orvane/atom/category.h>
#include <Orvane/atom/generator.h>
#include <Orvane/atom/link.h>
#include <Orvane/atom/person.h>
#include <Orvane/datetools.h>
#include <Orvane/elementwrapper.h>

#include <QList>
#include <QString>

#include <ctime>

// The metadata that an Atom feed, an entry's source and (in part) an entry read alike from
// their children. Each reading is written here once; the classes forward to it.
namespace Orvane {
namespace Atom {
namespace Metadata {

QList<Person> authors(const ElementWrapper &element);
QList<Person> contributors(const ElementWrapper &element);
QList<Category> categories(const ElementWrapper &element);
QList<Link> links(const ElementWrapper &element);
Generator generator(const ElementWrapper &element);
/// The icon and logo URIs as written, not resolved against xml:base.
QString icon(const ElementWrapper &element);
QString logo(const ElementWrapper &element);
QString id(const ElementWrapper &element);
QString rights(const ElementWrapper &element);
QString title(const ElementWrapper &element);
QString subtitle(const ElementWrapper &element);
time_t updated(const ElementWrapper &element);

} // namespace Metadata

/// The dump of the metadata a feed and an entry's source have in common, from the title line
/// through the contributors, in the order both dumps share.
template <class FeedLike>
void appendFeedMetadataDump(QString &dump, const FeedLike &feed)
{
    appendNonEmptyDumpLine(dump, "title: #", feed.title());
    appendNonEmptyDumpLine(dump, "subtitle: #", feed.subtitle());
    appendNonEmptyDumpLine(dump, "id: #", feed.id());
    appendNonEmptyDumpLine(dump, "rights: #", feed.rights());
    appendNonEmptyDumpLine(dump, "icon: #", feed.icon());
    appendNonEmptyDumpLine(dump, "logo: #", feed.logo());
    appendDumpUnlessNull(dump, feed.generator());
    appendNonEmptyDumpLine(dump, "updated: #", dateTimeToString(static_cast<unsigned int>(feed.updated())));
    appendDumps(dump, feed.links());
    appendDumps(dump, feed.categories());
    dump += QLatin1String("### Authors: ###################\n");
    appendDumps(dump, feed.authors());
    dump += QLatin1String("### Contributors: ###################\n");
    appendDumps(dump, feed.contributors());
}

} // namespace Atom
} // namespace Orvane

#endif
