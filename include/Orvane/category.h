#ifndef ORVANE_CATEGORY_H
#define ORVANE_CATEGORY_H

#include "orvane_global.h"

#include <QMetaType>

#include <QString>

namespace Orvane {

/// A category of a feed or item: the term, its scheme (or domain) and a label.
class ORVANE_EXPORT Category
{
public:
    virtual ~Category();

    virtual bool isNull() const = 0;
    virtual QString term() const = 0;
    virtual QString scheme() const = 0;
    virtual QString label() const = 0;
    virtual QString debugInfo() const;
};

} // namespace Orvane

Q_DECLARE_METATYPE(Orvane::CategoryPtr)

#endif
