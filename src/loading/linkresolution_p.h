#ifndef ORVANE_LINKRESOLUTION_P_H
#define ORVANE_LINKRESOLUTION_P_H

#include "../core/autotest_p.h"

#include <QString>
#include <QUrl>

namespace Orvane {

/**
 * An attribute value as markup writes it, with its character references read: the five named
 * ones (&amp; &lt; &gt; &quot; &apos;) and numeric ones. Anything else that starts with "&"
 * stays as written, as browsers keep an ampersand that starts no reference.
 */
ORVANE_AUTOTEST_EXPORT QString decodeAttributeReferences(const QString &value);

/**
 * A link as a page writes it, resolved against the page's URL as RFC 3986 says: a link with a
 * scheme stays as written; any other takes what it lacks from the base (a network-path link its
 * scheme, a path link its host, a relative path replaces the base's last segment) with dot
 * segments removed, and the query and fragment come from the link.
 */
ORVANE_AUTOTEST_EXPORT QUrl resolveLink(const QString &link, const QUrl &base);

} // namespace Orvane

#endif
