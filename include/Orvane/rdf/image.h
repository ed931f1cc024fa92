#ifndef ORVANE_RDF_IMAGE_H
#define ORVANE_RDF_IMAGE_H

#include "resourcewrapper.h"

#include <QString>

namespace Orvane {
namespace RDF {

/**
 * The image a channel points to. Texts are handed out as the feed wrote them.
 *
 * Copies share the wrapped resource.
 */
class ORVANE_EXPORT Image : public ResourceWrapper
{
public:
    /// The null image.
    Image();
    explicit Image(ResourcePtr resource);
    ~Image() override;

    QString title() const;
    QString link() const;
    QString url() const;

    QString debugInfo() const;
};

} // namespace RDF
} // namespace Orvane

#endif
