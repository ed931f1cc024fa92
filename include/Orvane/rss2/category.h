#ifndef ORVANE_RSS2_CATEGORY_H
#define ORVANE_RSS2_CATEGORY_H

#include "../elementwrapper.h"

#include <QString>

namespace Orvane {
namespace RSS2 {

/**
 * A category of a channel or item, with the domain (taxonomy) it belongs to.
 * A view over the DOM element that reads it afresh on every call; copies share the
 * element, as ElementWrapper copies do. The default-constructed view is null.
 */
class ORVANE_EXPORT Category : public ElementWrapper
{
public:
    Category();
    explicit Category(const QDomElement &element);

    /// The element text with white space simplified.
    QString category() const;
    QString domain() const;

    QString debugInfo() const;
};

} // namespace RSS2
} // namespace Orvane

#endif
