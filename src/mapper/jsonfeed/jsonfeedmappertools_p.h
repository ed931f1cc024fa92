#ifndef ORVANE_JSONFEEDMAPPERTOOLS_P_H
#define ORVANE_JSONFEEDMAPPERTOOLS_P_H

#include <Orvane/jsonfeed/author.h>
#include <Orvane/orvane_global.h>
#include "../../core/urlresolution_p.h"

#include <QList>
#include <QString>
#include <QUrl>

// Conversions the JSON Feed feed, item and enclosure mappings share.
namespace Orvane {

/// The authors that name someone (a name or a URL) as persons: a "mailto:" URL becomes the
/// e-mail address, any other the URI, resolved against base. An avatar alone names nobody.
QList<PersonPtr> toPersons(const QList<JSONFeed::Author> &authors, const QUrl &base);

} // namespace Orvane

#endif
