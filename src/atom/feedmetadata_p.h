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
    const Generator generator = feed.generator();
    if (!generator.isNull())
        dump += generator.debugInfo();
    appendNonEmptyDumpLine(dump, "updated: #", dateTimeToString(static_cast<unsigned int>(feed.updated())));
    appendAtomDumps(dump, feed.links());
    appendAtomDumps(dump, feed.categories());
    dump += QLatin1String("### Authors: ###################\n");
    appendAtomDumps(dump, feed.authors());
    dump += QLatin1String("### Contributors: ###################\n");
    appendAtomDumps(dump, feed.contributors());
}

} // namespace Atom
} // namespace Orvane

#endif
