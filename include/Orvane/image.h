#ifndef ORVANE_IMAGE_H
#define ORVANE_IMAGE_H

#include "orvane_global.h"

#include <QMetaType>

#include <QString>

namespace Orvane {

/// An image or icon of a feed. A feed without one hands out an Image whose isNull() is true.
class ORVANE_EXPORT Image
{
public:
    virtual ~Image();

    virtual bool isNull() const = 0;
    virtual QString url() const = 0;
    virtual QString title() const = 0;
    virtual QString link() const = 0;
    virtual QString description() const = 0;
    virtual unsigned int width() const = 0;
    virtual unsigned int height() const = 0;
    virtual QString debugInfo() const;
};

} // namespace Orvane

Q_DECLARE_METATYPE(Orvane::ImagePtr)

#endif
