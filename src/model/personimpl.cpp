/*
 * Holds a person's name, URI and e-mail address behind the Person interface, with an explicit null
 * flag.
 */
#include <Orvane/personimpl.h>

namespace Orvane {

PersonImpl::PersonImpl()
    : m_isNull(true)
{
}

// Gives a non-null person even if all three texts are empty, so callers must filter such cases
// themselves, as toPersons does.
PersonImpl::PersonImpl(const QString &name, const QString &uri, const QString &email)
    : m_isNull(false)
    , m_name(name)
    , m_uri(uri)
    , m_email(email)
{
}

bool PersonImpl::isNull() const
{
    return m_isNull;
}

QString PersonImpl::name() const
{
    return m_name;
}

QString PersonImpl::uri() const
{
    return m_uri;
}

QString PersonImpl::email() const
{
    return m_email;
}

} // namespace Orvane
