#ifndef ORVANE_FEEDDISCOVERY_P_H
#define ORVANE_FEEDDISCOVERY_P_H

#include "../core/autotest_p.h"

#include <QByteArray>
#include <QUrl>

namespace Orvane {

/**
 * Looks in a document that is not a feed (usually an HTML page) for a link to one: a link
 * element with an alternate relation, else an anchor to a .rdf, .rss or .xml address on the
 * page's host. Works on the text decoded as a browser would (see decodePage(), charset being
 * what the transport declared), so pages that are not well-formed XML are fine. A document that
 * begins as a feed, well-formed or not, is no page and has no feed link. Returns the link
 * resolved against pageUrl, or an empty URL.
 */
ORVANE_AUTOTEST_EXPORT QUrl findFeedLink(const QByteArray &data, const QUrl &pageUrl,
                                         const QByteArray &charset = QByteArray());

} // namespace Orvane

#endif
