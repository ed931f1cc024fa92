/*
 * Presents an Atom link as an enclosure by passing its values through, except that the href is
 * resolved on each url() call and the duration is fixed.
 */
#include "enclosureatomimpl_p.h"

#include "../../core/urlresolution_p.h"

namespace Orvane {

// Takes the link as given: ItemAtomImpl::enclosures() has already picked it by its rel.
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

qint64 EnclosureAtomImpl::length() const
{
    return m_link.length();
}

unsigned int EnclosureAtomImpl::duration() const
{
    return 0;
}

} // namespace Orvane
