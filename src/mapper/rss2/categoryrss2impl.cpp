/*
 * Presents RSS 2 categories through the Category interface, each wrapper reading from its own
 * RSS2::Category member, and converts whole lists of them.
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

// Gives one wrapper per input category in the same order; null categories are not filtered out.
QList<CategoryPtr> mapRSS2Categories(const QList<RSS2::Category> &categories)
{
    QList<CategoryPtr> mapped;
    mapped.reserve(categories.size());
    for (const RSS2::Category &category : categories)
        mapped.append(CategoryPtr(new CategoryRSS2Impl(category)));
    return mapped;
}

} // namespace Orvane
