#ifndef ORVANE_RDF_PRIVATENAMESPACE_P_H
#define ORVANE_RDF_PRIVATENAMESPACE_P_H

#include <QLatin1String>

namespace Orvane {
namespace RDF {

/// The start of every URI the parser coins for its own annotations of a model, such as the
/// position of RSS 0.90 items. The host lies under ".invalid", which no real resource can use, so
/// no feed vocabulary shares it; the mapper leaves everything under it out of an item's digest.
inline QLatin1String privateUriPrefix()
{
    return QLatin1String("http://orvane.invalid/");
}

} // namespace RDF
} // namespace Orvane

#endif
