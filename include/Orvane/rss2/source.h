#ifndef ORVANE_RSS2_SOURCE_H
#define ORVANE_RSS2_SOURCE_H

#include "../elementwrapper.h"

#include <QString>

namespace Orvane {
namespace RSS2 {

/**
 * The channel an item was taken from.
 * A view over the DOM element that reads it afresh on every call; copies share the
 * element, as ElementWrapper copies do. The default-constructed view is null.
 */
class ORVANE_EXPORT Source : public ElementWrapper
{
public:
    Source();
    explicit Source(const QDomElement &element);

    /// The element text exactly as written.
    QString source() const;
    QString url() const;

    QString debugInfo() const;
};

} // namespace RSS2
} // namespace Orvane

#endif
