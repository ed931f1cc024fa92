/*
 * Presents an RSS 2 image through the common image interface, resolving its URL and link against
 * the base given at construction. Size values are passed on as RSS2::Image reports them; no
 * default is applied here.
 */
#include "imagerss2impl_p.h"

#include "../../core/urlresolution_p.h"

namespace Orvane {

ImageRSS2Impl::ImageRSS2Impl(const RSS2::Image &image, const QUrl &base)
    : m_image(image)
    , m_base(base)
{
}

bool ImageRSS2Impl::isNull() const
{
    return m_image.isNull();
}

QString ImageRSS2Impl::url() const
{
    return resolvedUrl(m_image.url(), m_base);
}

QString ImageRSS2Impl::title() const
{
    return m_image.title();
}

QString ImageRSS2Impl::link() const
{
    return resolvedUrl(m_image.link(), m_base);
}

QString ImageRSS2Impl::description() const
{
    return m_image.description();
}

unsigned int ImageRSS2Impl::width() const
{
    return m_image.width();
}

unsigned int ImageRSS2Impl::height() const
{
    return m_image.height();
}

} // namespace Orvane
