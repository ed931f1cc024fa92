#ifndef ORVANE_CONSTANTS_H
#define ORVANE_CONSTANTS_H

#include "orvane_global.h"

#include <QString>

/**
 * \file
 * The namespace URIs that the format models compare element namespaces against, exactly as
 * their standards publish them.
 */
namespace Orvane {

ORVANE_EXPORT QString xmlNamespace();
ORVANE_EXPORT QString xhtmlNamespace();
ORVANE_EXPORT QString contentNameSpace();
ORVANE_EXPORT QString dublinCoreNamespace();
ORVANE_EXPORT QString itunesNamespace();
ORVANE_EXPORT QString commentApiNamespace();
ORVANE_EXPORT QString slashNamespace();
ORVANE_EXPORT QString dublinCoreTermsNamespace();
ORVANE_EXPORT QString mediaRssNamespace();
ORVANE_EXPORT QString podcastNamespace();
ORVANE_EXPORT QString syndicationNamespace();
ORVANE_EXPORT QString threadingNamespace();
ORVANE_EXPORT QString geoRssNamespace();

namespace Atom {
ORVANE_EXPORT QString atom1Namespace();
ORVANE_EXPORT QString atom0_3Namespace();
} // namespace Atom

} // namespace Orvane

#endif
