#ifndef ORVANE_RSS2_LINKBASE_P_H
#define ORVANE_RSS2_LINKBASE_P_H

#include "../core/urlresolution_p.h"

#include <QUrl>

namespace Orvane {
namespace RSS2 {

class Document;

/// The base of what a channel writes where no xml:base is in scope: the channel's link
/// resolved against the document's URL (and an xml:base around the channel); the document's
/// URL when the channel has no link that resolves to an absolute URL.
QUrl channelLinkBase(const Document &document);

} // namespace RSS2
} // namespace Orvane

#endif
