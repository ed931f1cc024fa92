/*
 * Represents an image by its URL alone, answering the remaining queries with null strings or zero.
 */
#include "imagejsonfeedimpl_p.h"

namespace Orvane {

ImageJSONFeedImpl::ImageJSONFeedImpl(const QString &url)
    : m_url(url)
{
}

bool ImageJSONFeedImpl::isNull() const
{
    // With nothing but the URL stored, an empty one leaves no image to show.
    return m_url.isEmpty();
}

QString ImageJSONFeedImpl::url() const
{
    return m_url;
}

QString ImageJSONFeedImpl::title() const
{
    return QString();
}

QString ImageJSONFeedImpl::link() const
{
    return QString();
}

QString ImageJSONFeedImpl::description() const
{
    return QString();
}

unsigned int ImageJSONFeedImpl::width() const
{
    return 0;
}

unsigned int ImageJSONFeedImpl::height() const
{
    return 0;
}

} // namespace Orvane
