#ifndef ORVANE_SPECIFICITEM_H
#define ORVANE_SPECIFICITEM_H

#include "orvane_global.h"

namespace Orvane {

class SpecificItemVisitor;

/// Base of the format-specific items. Item classes derive from it as a second base, beside
/// their element or resource wrapper.
class ORVANE_EXPORT SpecificItem
{
public:
    virtual ~SpecificItem();
    virtual bool accept(SpecificItemVisitor *visitor) = 0;
};

} // namespace Orvane

#endif
