#ifndef ORVANE_RSS2_ENCLOSURE_H
#define ORVANE_RSS2_ENCLOSURE_H

#include "../elementwrapper.h"

#include <QString>

namespace Orvane {
namespace RSS2 {

/**
 * A file attached to an item, such as a podcast episode.
 * A view over the DOM element that reads it afresh on every call; copies share the
 * element, as ElementWrapper copies do. The default-constructed view is null.
 */
class ORVANE_EXPORT Enclosure : public ElementWrapper
{
public:
    Enclosure();
    explicit Enclosure(const QDomElement &element);

    QString url() const;
    /// Size in bytes; 0 when absent, not a number, or too large even for 64 bits.
    qint64 length() const;
    QString type() const;

    QString debugInfo() const;
};

} // namespace RSS2
} // namespace Orvane

#endif
