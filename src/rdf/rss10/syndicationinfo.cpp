/*
 * Reads a feed's update schedule from the syndication statements of one RDF resource. A period or
 * frequency that cannot be read falls back to daily and to 1, so the two together then mean once a
 * day.
 */
#include <Orvane/rdf/syndicationinfo.h>

#include <Orvane/rdf/property.h>
#include <Orvane/rdf/statement.h>
#include <Orvane/rdf/syndicationvocab.h>

#include <Orvane/datetools.h>
#include "../../core/modelhelpers_p.h"

#include "../../text/texttools_p.h"

namespace Orvane {
namespace RDF {

SyndicationInfo::SyndicationInfo(ResourcePtr resource)
    : ResourceWrapper(resource)
{
}

SyndicationInfo::~SyndicationInfo() = default;

SyndicationInfo::Period SyndicationInfo::updatePeriod() const
{
    return stringToPeriod(resource()->property(SyndicationVocab::self()->updatePeriod())->asString());
}

// A text that decimalNumber() cannot read as an int gives 1: "2" yields 2, "often" yields 1.
int SyndicationInfo::updateFrequency() const
{
    const QString text = resource()->property(SyndicationVocab::self()->updateFrequency())->asString();
    return decimalNumber<int>(text).value_or(1);
}

time_t SyndicationInfo::updateBase() const
{
    const QString text = resource()->property(SyndicationVocab::self()->updateBase())->asString().trimmed();
    return static_cast<time_t>(parseDate(text, ISODate));
}

// Matches exact lower-case names. Everything else, "daily" included, ends in Daily, so callers
// cannot tell a stated daily from an unknown word.
SyndicationInfo::Period SyndicationInfo::stringToPeriod(const QString &text)
{
    if (text.isEmpty())
        return Daily;
    if (text == QLatin1String("hourly"))
        return Hourly;
    if (text == QLatin1String("monthly"))
        return Monthly;
    if (text == QLatin1String("weekly"))
        return Weekly;
    if (text == QLatin1String("yearly"))
        return Yearly;
    return Daily;
}

QString SyndicationInfo::periodToString(Period period)
{
    switch (period) {
    case Hourly:
        return QStringLiteral("hourly");
    case Daily:
        return QStringLiteral("daily");
    case Weekly:
        return QStringLiteral("weekly");
    case Monthly:
        return QStringLiteral("monthly");
    case Yearly:
        return QStringLiteral("yearly");
    }
    // Reached only for a value outside the enumerators handled above, for instance one made by a
    // cast.
    return QString();
}

QString SyndicationInfo::debugInfo() const
{
    QString dump;
    const Period period = updatePeriod();
    // The default is not dumped: no period line means daily, whether stated or assumed.
    if (period != Daily)
        appendDumpLine(dump, "syn:updatePeriod: #", periodToString(period));
    appendDumpLine(dump, "syn:updateFrequency: #", QString::number(updateFrequency()));
    appendDumpLine(dump, "syn:updateBase: #", dateTimeToString(static_cast<unsigned int>(updateBase())));
    return dump;
}

} // namespace RDF
} // namespace Orvane
