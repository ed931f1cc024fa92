#ifndef ORVANE_TEXTTOOLS_P_H
#define ORVANE_TEXTTOOLS_P_H

#include "../core/autotest_p.h"

#include <QString>

namespace Orvane {

/// MD5 of the UTF-8 bytes as 32 lower-case hex digits; the stem of "hash:" item identifiers.
/// Not thread-safe: it shares one hasher.
ORVANE_AUTOTEST_EXPORT QString md5HexDigest(const QString &str);

} // namespace Orvane

#endif
