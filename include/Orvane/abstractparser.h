#ifndef ORVANE_ABSTRACTPARSER_H
#define ORVANE_ABSTRACTPARSER_H

#include "orvane_global.h"

#include <QString>

namespace Orvane {

class DocumentSource;

/**
 * A format parser as the parser collection sees it. accept() must have no effect beyond
 * building the source's shared DOM; parse() is called only after accept() said yes and never
 * returns a null pointer (an unusable document says so through isValid()).
 */
class ORVANE_EXPORT AbstractParser
{
public:
    virtual ~AbstractParser();
    virtual bool accept(const DocumentSource &source) const = 0;
    virtual SpecificDocumentPtr parse(const DocumentSource &source) const = 0;
    /// The key the parser and its mapper are registered under, and the value of a format hint.
    virtual QString format() const = 0;
};

} // namespace Orvane

#endif
