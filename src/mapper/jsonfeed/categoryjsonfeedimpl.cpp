/*
 * Presents one tag string as a category, with the tag as its term; an empty tag makes the category
 * null.
 */
#include "categoryjsonfeedimpl_p.h"

namespace Orvane {

CategoryJSONFeedImpl::CategoryJSONFeedImpl(const QString &tag)
    : m_tag(tag)
{
}

bool CategoryJSONFeedImpl::isNull() const
{
    return m_tag.isEmpty();
}

QString CategoryJSONFeedImpl::term() const
{
    return m_tag;
}

QString CategoryJSONFeedImpl::scheme() const
{
    return QString();
}

QString CategoryJSONFeedImpl::label() const
{
    return QString();
}

} // namespace Orvane
