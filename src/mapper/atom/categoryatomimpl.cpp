/*
 * Answers the category questions from a held Atom::Category and adds no fallback of its own, such
 * as the term for a missing label.
 */
#include "categoryatomimpl_p.h"

namespace Orvane {

CategoryAtomImpl::CategoryAtomImpl(const Atom::Category &category)
    : m_category(category)
{
}

bool CategoryAtomImpl::isNull() const
{
    return m_category.isNull();
}

QString CategoryAtomImpl::term() const
{
    return m_category.term();
}

QString CategoryAtomImpl::scheme() const
{
    return m_category.scheme();
}

QString CategoryAtomImpl::label() const
{
    return m_category.label();
}

} // namespace Orvane
