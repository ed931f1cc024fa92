#ifndef ORVANE_DATETOOLS_H
#define ORVANE_DATETOOLS_H

#include "orvane_global.h"

#include <QString>

/**
 * \file
 * Lenient date parsing for feeds. Dates are whole seconds since the Unix epoch in an unsigned
 * int; 0 means "no date", and so does a date the count cannot hold (before 1970, after
 * 2106-02-07T06:28:15Z). A date written without a time of day stands for noon UTC of that day.
 * RFC 822 dates may have two-digit years, names in any case and line breaks.
 */
namespace Orvane {

/// The notation a caller expects; the other one is tried when it fails.
enum DateFormat {
    ISODate = 0,
    RFCDate = 1
};

ORVANE_EXPORT unsigned int parseISODate(const QString &str);
ORVANE_EXPORT unsigned int parseRFCDate(const QString &str);
ORVANE_EXPORT unsigned int parseDate(const QString &str, DateFormat hint);
/// The date in UTC as "ddd MMM d HH:mm:ss yyyy"; a null string for 0.
ORVANE_EXPORT QString dateTimeToString(unsigned int date);

} // namespace Orvane

#endif
