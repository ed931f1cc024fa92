#ifndef ORVANE_ZONETABLE_P_H
#define ORVANE_ZONETABLE_P_H

#include "../core/autotest_p.h"

#include <QStringView>

#include <optional>

namespace Orvane {

/// One zone name as feeds write it after a time, and the offset it stands for.
struct ZoneName
{
    const char *name;
    int offsetMinutes;
    const char *meaning;
};

/// The zone names the date tools know, in the order of their table.
ORVANE_AUTOTEST_EXPORT const ZoneName *zoneNamesBegin();
ORVANE_AUTOTEST_EXPORT const ZoneName *zoneNamesEnd();

/// The offset east of UTC, in minutes, that a zone name (any case) stands for; none for a name
/// outside the table, which RFC 2822 reads as -0000.
ORVANE_AUTOTEST_EXPORT std::optional<int> zoneOffsetMinutes(QStringView name);

} // namespace Orvane

#endif
