#ifndef ORVANE_LINKRESOLUTION_P_H
#define ORVANE_LINKRESOLUTION_P_H

#include "../core/autotest_p.h"
#include "../core/urlresolution_p.h"

#include <QString>
#include <QUrl>

namespace Orvane {

/**
 * An attribute value as markup writes it, with its character references read: the five named
 * ones (&amp; &lt; &gt; &quot; &apos;) and numeric ones. Anything else that starts with "&"
 * stays as written, as browsers keep an ampersand that starts no reference.
 */
ORVANE_AUTOTEST_EXPORT QString decodeAttributeReferences(const QString &value);

} // namespace Orvane

#endif
