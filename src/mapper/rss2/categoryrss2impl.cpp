/*
 * Presents an RSS 2 category through the common category interface by forwarding to its own copy,
 * with a null string for the label.
 */
#include "categoryrss2impl_p.h"

namespace Orvane {

CategoryRSS2Impl::CategoryRSS2Impl(const RSS2::Category &category)
    : m_category(category)
{
}

bool CategoryRSS2Impl::isNull() const
{
    return m_category.isNull();
}

QString CategoryRSS2Impl::term() const
{
    return m_category.category();
}

QString CategoryRSS2Impl::scheme() const
{
    return m_category.domain();
}

QString CategoryRSS2Impl::label() const
{
    return QString();
}


} // namespace Orvane
