/*
 * Represents an image by its URL alone, answering the remaining queries with null strings or zero.
 */
#include "imageurlimpl_p.h"

namespace Orvane {

// The URL is stored as given, so a relative one has to be resolved before it gets here, as
// FeedJSONFeedImpl does.
ImageUrlImpl::ImageUrlImpl(const QString &url)
    : m_url(url)
{
}

bool ImageUrlImpl::isNull() const
{
    return m_url.isEmpty();
}

QString ImageUrlImpl::url() const
{
    return m_url;
}

QString ImageUrlImpl::title() const
{
    return QString();
}

QString ImageUrlImpl::link() const
{
    return QString();
}

QString ImageUrlImpl::description() const
{
    return QString();
}

unsigned int ImageUrlImpl::width() const
{
    return 0;
}

unsigned int ImageUrlImpl::height() const
{
    return 0;
}

} // namespace Orvane
