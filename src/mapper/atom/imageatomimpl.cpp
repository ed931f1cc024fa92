/*
 * Represents an image of which only the URL is known, answering the remaining queries with null
 * strings or zero.
 */
#include "imageatomimpl_p.h"

namespace Orvane {

ImageAtomImpl::ImageAtomImpl(const QString &url)
    : m_url(url)
{
}

bool ImageAtomImpl::isNull() const
{
    // The URL is the sole content, so an empty one makes the whole image null.
    return m_url.isEmpty();
}

QString ImageAtomImpl::url() const
{
    return m_url;
}

QString ImageAtomImpl::title() const
{
    return QString();
}

QString ImageAtomImpl::link() const
{
    return QString();
}

QString ImageAtomImpl::description() const
{
    return QString();
}

unsigned int ImageAtomImpl::width() const
{
    return 0;
}

unsigned int ImageAtomImpl::height() const
{
    return 0;
}

} // namespace Orvane
