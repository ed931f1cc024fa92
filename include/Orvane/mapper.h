#ifndef ORVANE_MAPPER_H
#define ORVANE_MAPPER_H

#include "orvane_global.h"

namespace Orvane {

/**
 * Turns a valid format-specific document into a T (the library uses it for T = Feed only).
 * The result may keep the document alive.
 */
template <class T>
class Mapper
{
public:
    virtual ~Mapper() {}
    virtual QSharedPointer<T> map(SpecificDocumentPtr document) = 0;
};

} // namespace Orvane

#endif
