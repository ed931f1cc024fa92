#ifndef ORVANE_PERSON_H
#define ORVANE_PERSON_H

#include "orvane_global.h"

#include <QMetaType>

#include <QString>

namespace Orvane {

/// An author or contributor.
class ORVANE_EXPORT Person
{
public:
    virtual ~Person();

    virtual bool isNull() const = 0;
    virtual QString name() const = 0;
    virtual QString uri() const = 0;
    virtual QString email() const = 0;
    virtual QString debugInfo() const;

    /// Name, e-mail and URI compared as strings (null equals empty); isNull() is not compared.
    bool operator==(const Person &other) const;
};

} // namespace Orvane

Q_DECLARE_METATYPE(Orvane::PersonPtr)

#endif
