#ifndef ORVANE_DATETOOLS_P_H
#define ORVANE_DATETOOLS_P_H

#include <QDateTime>

#include <ctime>

namespace Orvane {

/// The seconds since the epoch of an instant, as the unsigned count of the date accessors holds
/// them: 0 for no date and for one the count cannot hold.
unsigned int dateCount(const QDateTime &dateTime);

/// dateCount() widened to the time_t of the model's date accessors.
inline time_t dateSeconds(const QDateTime &dateTime)
{
    return time_t(dateCount(dateTime));
}

} // namespace Orvane

#endif
