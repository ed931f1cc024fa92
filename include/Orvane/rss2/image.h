#ifndef ORVANE_RSS2_IMAGE_H
#define ORVANE_RSS2_IMAGE_H

#include "../elementwrapper.h"

#include <QString>

namespace Orvane {
namespace RSS2 {

/**
 * The channel's image (logo).
 * A view over the DOM element that reads it afresh on every call; copies share the
 * element, as ElementWrapper copies do. The default-constructed view is null.
 */
class ORVANE_EXPORT Image : public ElementWrapper
{
public:
    Image();
    explicit Image(const QDomElement &element);

    QString url() const;
    QString title() const;
    QString link() const;
    /// 88, the RSS default, when absent or not an unsigned number.
    unsigned int width() const;
    /// 31, the RSS default, when absent or not an unsigned number.
    unsigned int height() const;
    /// As written, not normalised.
    QString description() const;

    QString debugInfo() const;
};

} // namespace RSS2
} // namespace Orvane

#endif
