#include "zonetable_p.h"

#include <QString>

#include <iterator>

namespace Orvane {

namespace {

// The zone names that feeds write after a time. The first block is RFC 822 section 5.1, whose
// offsets stand (CST is US Central, not China). The others are the abbreviations of the IANA
// time zone database (tzdata) for zones in common use, with their standard or daylight offset.
// A name that several zones use is read as the zone marked "chosen", the one feeds mean most
// often; names shared too evenly to choose one (SST, BDT) are left out and
// read, as every name outside this table, as -0000 (RFC 2822 section 4.3). RFC 822's military
// letters other than Z are left out too: RFC 2822 notes that their signs were defined wrongly
// and reads them as -0000. docs/dates-and-links.md lists this table; a test keeps them alike.
const ZoneName zones[] = {
    // RFC 822
    {"UT", 0, "Universal Time (RFC 822)"},
    {"GMT", 0, "Greenwich Mean Time (RFC 822)"},
    {"Z", 0, "Zulu, UTC (RFC 822)"},
    {"EST", -5 * 60, "US Eastern Standard (RFC 822)"},
    {"EDT", -4 * 60, "US Eastern Daylight (RFC 822)"},
    {"CST", -6 * 60, "US Central Standard (RFC 822)"},
    {"CDT", -5 * 60, "US Central Daylight (RFC 822)"},
    {"MST", -7 * 60, "US Mountain Standard (RFC 822)"},
    {"MDT", -6 * 60, "US Mountain Daylight (RFC 822)"},
    {"PST", -8 * 60, "US Pacific Standard (RFC 822)"},
    {"PDT", -7 * 60, "US Pacific Daylight (RFC 822)"},
    {"UTC", 0, "Coordinated Universal Time"},
    // Other North American
    {"AST", -4 * 60, "Atlantic Standard (chosen over Arabia Standard)"},
    {"ADT", -3 * 60, "Atlantic Daylight"},
    {"NST", -(3 * 60 + 30), "Newfoundland Standard"},
    {"NDT", -(2 * 60 + 30), "Newfoundland Daylight"},
    {"AKST", -9 * 60, "Alaska Standard"},
    {"AKDT", -8 * 60, "Alaska Daylight"},
    {"HST", -10 * 60, "Hawaii Standard"},
    {"HDT", -9 * 60, "Hawaii-Aleutian Daylight"},
    // European
    {"WET", 0, "Western European"},
    {"WEST", 60, "Western European Summer"},
    {"BST", 60, "British Summer (chosen over Bangladesh Standard)"},
    {"IST", 5 * 60 + 30, "India Standard (chosen over Irish Standard and Israel Standard)"},
    {"CET", 60, "Central European"},
    {"CEST", 2 * 60, "Central European Summer"},
    {"MET", 60, "Middle European"},
    {"MEST", 2 * 60, "Middle European Summer"},
    {"MEZ", 60, "Central European (German)"},
    {"MESZ", 2 * 60, "Central European Summer (German)"},
    {"WEZ", 0, "Western European (German)"},
    {"WESZ", 60, "Western European Summer (German)"},
    {"OEZ", 2 * 60, "Eastern European (German)"},
    {"OESZ", 3 * 60, "Eastern European Summer (German)"},
    {"EET", 2 * 60, "Eastern European"},
    {"EEST", 3 * 60, "Eastern European Summer"},
    {"MSK", 3 * 60, "Moscow"},
    // Asian
    {"TRT", 3 * 60, "Turkey"},
    {"GST", 4 * 60, "Gulf Standard (chosen over South Georgia)"},
    {"IRST", 3 * 60 + 30, "Iran Standard"},
    {"PKT", 5 * 60, "Pakistan Standard"},
    {"NPT", 5 * 60 + 45, "Nepal"},
    {"ICT", 7 * 60, "Indochina"},
    {"WIB", 7 * 60, "Western Indonesia"},
    {"HKT", 8 * 60, "Hong Kong"},
    {"SGT", 8 * 60, "Singapore"},
    {"MYT", 8 * 60, "Malaysia"},
    {"PHT", 8 * 60, "Philippine"},
    {"PHST", 8 * 60, "Philippine Standard"},
    {"WITA", 8 * 60, "Central Indonesia"},
    {"WIT", 9 * 60, "Eastern Indonesia"},
    {"KST", 9 * 60, "Korea Standard"},
    {"JST", 9 * 60, "Japan Standard"},
    // Australian and New Zealand
    {"AWST", 8 * 60, "Australian Western Standard"},
    {"ACST", 9 * 60 + 30, "Australian Central Standard"},
    {"ACDT", 10 * 60 + 30, "Australian Central Daylight"},
    {"AEST", 10 * 60, "Australian Eastern Standard"},
    {"AEDT", 11 * 60, "Australian Eastern Daylight"},
    {"NZST", 12 * 60, "New Zealand Standard"},
    {"NZDT", 13 * 60, "New Zealand Daylight"},
    // South American
    {"BRT", -3 * 60, "Brasilia"},
    {"BRST", -2 * 60, "Brasilia Summer"},
    {"ART", -3 * 60, "Argentina"},
    {"CLT", -4 * 60, "Chile Standard"},
    {"CLST", -3 * 60, "Chile Summer"},
    {"UYT", -3 * 60, "Uruguay"},
    {"PYT", -4 * 60, "Paraguay"},
    {"COT", -5 * 60, "Colombia"},
    {"PET", -5 * 60, "Peru"},
    {"VET", -4 * 60, "Venezuela"},
    {"BOT", -4 * 60, "Bolivia"},
    {"ECT", -5 * 60, "Ecuador"},
    // African
    {"WAT", 60, "West Africa"},
    {"CAT", 2 * 60, "Central Africa"},
    {"SAST", 2 * 60, "South Africa Standard"},
    {"EAT", 3 * 60, "East Africa"},
};

} // namespace

const ZoneName *zoneNamesBegin()
{
    return std::begin(zones);
}

const ZoneName *zoneNamesEnd()
{
    return std::end(zones);
}

std::optional<int> zoneOffsetMinutes(QStringView name)
{
    for (const ZoneName &zone : zones) {
        if (name.compare(QLatin1String(zone.name), Qt::CaseInsensitive) == 0)
            return zone.offsetMinutes;
    }
    return std::nullopt;
}

} // namespace Orvane
