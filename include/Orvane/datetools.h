#ifndef ORVANE_DATETOOLS_H
#define ORVANE_DATETOOLS_H

#include "orvane_global.h"

#include <QDateTime>
#include <QString>

#include <functional>

/**
 * \file
 * Lenient date parsing for feeds. The QDateTime functions give the instant in UTC, for years 1
 * to 9999, and a null QDateTime for text that is no date. The unsigned int ones give whole
 * seconds since the Unix epoch, 0 meaning "no date"; a date that count cannot hold (before
 * 1970, after 2106-02-07T06:28:15Z) is 0 there, and otherwise both agree.
 * A date written without a time of day stands for noon UTC of that day; a time without a zone
 * is local time. RFC 822 dates may have two-digit years, names in any case, day and month names
 * in full and in German, French, Spanish, Italian, Dutch or Portuguese, offsets written as
 * "+hh:mm" or "GMT+h", and the zone names of docs/dates-and-links.md; a zone name outside that
 * table reads as UTC, as RFC 2822 reads "-0000".
 */
namespace Orvane {

/// The notation a caller expects; the other one is tried when it fails.
enum DateFormat {
    ISODate = 0,
    RFCDate = 1
};

ORVANE_EXPORT QDateTime parseISODateTime(const QString &str);
ORVANE_EXPORT QDateTime parseRFCDateTime(const QString &str);
ORVANE_EXPORT QDateTime parseDateTime(const QString &str, DateFormat hint);

ORVANE_EXPORT unsigned int parseISODate(const QString &str);
ORVANE_EXPORT unsigned int parseRFCDate(const QString &str);
ORVANE_EXPORT unsigned int parseDate(const QString &str, DateFormat hint);

/// Reads a date form of the application's own; a null or invalid QDateTime for text it does
/// not read.
using DateParser = std::function<QDateTime(const QString &text)>;

/**
 * Adds a date form to every date the library reads, feeds included: where the built-in forms
 * read no date, the parsers added are asked in the order they were added, and the first valid
 * answer counts, in UTC. Add them once, before parsing; adding is safe while other threads
 * parse, and the parser itself is called from whichever thread parses, so it must be safe to
 * call from several at once. A parser stays for the life of the process.
 */
ORVANE_EXPORT void addDateParser(const DateParser &parser);

/// The date in UTC as "ddd MMM d HH:mm:ss yyyy"; a null string for 0.
ORVANE_EXPORT QString dateTimeToString(unsigned int date);

} // namespace Orvane

#endif
