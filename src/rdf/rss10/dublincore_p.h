#ifndef ORVANE_RDF_DUBLINCORE_P_H
#define ORVANE_RDF_DUBLINCORE_P_H

#include <Orvane/rdf/dublincore.h>

#include <QDateTime>

namespace Orvane {
namespace RDF {

/// The dc:date of the view as ISO 8601, in UTC; null when absent or not a date.
QDateTime dublinCoreDate(const DublinCore &dc);

} // namespace RDF
} // namespace Orvane

#endif
