#ifndef ORVANE_JSONFEED_DUPLICATEKEYS_P_H
#define ORVANE_JSONFEED_DUPLICATEKEYS_P_H

#include "../core/autotest_p.h"

#include <QByteArray>

namespace Orvane {
namespace JSONFeed {

/**
 * The bytes without the object members that a later member of the same object, under an equal
 * key, overrides. Qt keeps only the last of equal keys anyway, but Qt 5.15 leaks an array or
 * object that such a later key replaces; cut out first, nothing is leaked and the document reads
 * the same. The bytes themselves when no key repeats. Bytes that are not valid JSON are scanned
 * as far as their brackets go, which is at least as far as Qt's reader gets.
 */
ORVANE_AUTOTEST_EXPORT QByteArray withoutOverriddenMembers(const QByteArray &bytes);

} // namespace JSONFeed
} // namespace Orvane

#endif
