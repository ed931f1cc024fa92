#ifndef ORVANE_RDF_SYNDICATIONINFO_H
#define ORVANE_RDF_SYNDICATIONINFO_H

#include "resourcewrapper.h"

#include <QString>

#include <ctime>

namespace Orvane {
namespace RDF {

/**
 * The update schedule of a channel, from the RSS 1.0 syndication module: updated
 * updateFrequency() times per updatePeriod(), counted from updateBase().
 *
 * Copies share the wrapped resource.
 */
class ORVANE_EXPORT SyndicationInfo : public ResourceWrapper
{
public:
    enum Period {
        Hourly = 0,
        Daily = 1,
        Weekly = 2,
        Monthly = 3,
        Yearly = 4
    };

    explicit SyndicationInfo(ResourcePtr resource);
    ~SyndicationInfo() override;

    /// Daily when absent or not one of the five words.
    Period updatePeriod() const;
    /// 1 when absent or not an integer; any integer, zero and negatives included, is taken.
    int updateFrequency() const;
    /// Seconds since the epoch, 0 when absent or unparsable.
    time_t updateBase() const;

    /// Exact, case-sensitive match of the lower-case words; anything else, "daily" included,
    /// is Daily.
    static Period stringToPeriod(const QString &text);
    /// The lower-case word; a null string for a value outside the enumeration.
    static QString periodToString(Period period);

    QString debugInfo() const;
};

} // namespace RDF
} // namespace Orvane

#endif
