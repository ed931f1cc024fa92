#include "enclosureatomimpl_p.h"

#include "../../core/urlresolution_p.h"

#include <limits>

namespace Orvane {

EnclosureAtomImpl::EnclosureAtomImpl(const Atom::Link &link, const QUrl &documentUrl)
    : m_link(link)
    , m_documentUrl(documentUrl)
{
}

bool EnclosureAtomImpl::isNull() const
{
    return m_link.isNull();
}

QString EnclosureAtomImpl::url() const
{
    return resolvedUrl(m_link.href(), m_documentUrl);
}

QString EnclosureAtomImpl::title() const
{
    return m_link.title();
}

QString EnclosureAtomImpl::type() const
{
    return m_link.type();
}

int EnclosureAtomImpl::length() const
{
    // Atom allows sizes up to 4 GiB; one that does not fit in an int is reported as not given
    // rather than as a negative size.
    const unsigned int bytes = m_link.length();
    return bytes <= static_cast<unsigned int>(std::numeric_limits<int>::max()) ? static_cast<int>(bytes) : 0;
}

unsigned int EnclosureAtomImpl::duration() const
{
    return 0;
}

} // namespace Orvane
