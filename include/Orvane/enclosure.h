#ifndef ORVANE_ENCLOSURE_H
#define ORVANE_ENCLOSURE_H

#include "orvane_global.h"

#include <QMetaType>

#include <QString>

namespace Orvane {

/// A file attached to an item, such as a podcast episode. length() and duration() are 0 when
/// the source gives none.
class ORVANE_EXPORT Enclosure
{
public:
    virtual ~Enclosure();

    virtual bool isNull() const = 0;
    virtual QString url() const = 0;
    virtual QString title() const = 0;
    virtual QString type() const = 0;
    /// Size in bytes, 64 bits wide: episodes over 2 GiB are common, so keep it in a qint64 (an
    /// int would truncate). 0 when absent or when it does not fit even 64 bits.
    virtual qint64 length() const = 0;
    /// Playing time in seconds.
    virtual unsigned int duration() const = 0;
    virtual QString debugInfo() const;
};

} // namespace Orvane

Q_DECLARE_METATYPE(Orvane::EnclosurePtr)

#endif
