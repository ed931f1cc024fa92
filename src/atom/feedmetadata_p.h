#ifndef ORVANE_ATOM_FEEDMETADATA_P_H
#define ORVANE_ATOM_FEEDMETADATA_P_H

#include "atomtools_p.h"
#include <Orvane/datetools.h>

#include <QString>

namespace Orvane {
namespace Atom {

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
