#ifndef ORVANE_PERSONIMPL_H
#define ORVANE_PERSONIMPL_H

#include "person.h"

namespace Orvane {

/// A person held by value. The default-constructed one is the null person; one built from
/// strings is never null, even when the strings are empty.
class ORVANE_EXPORT PersonImpl : public Person
{
public:
    PersonImpl();
    PersonImpl(const QString &name, const QString &uri, const QString &email);

    bool isNull() const override;
    QString name() const override;
    QString uri() const override;
    QString email() const override;

private:
    bool m_isNull;
    QString m_name;
    QString m_uri;
    QString m_email;
};

} // namespace Orvane

#endif
