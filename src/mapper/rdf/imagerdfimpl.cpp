/*
 * Adapts an RDF image to the common image interface, resolving its URL and link on each call
 * against the base given at construction, and answering a null description and a zero size.
 */
#include "imagerdfimpl_p.h"

#include "../../core/urlresolution_p.h"

namespace Orvane {

ImageRDFImpl::ImageRDFImpl(const RDF::Image &image, const QUrl &base)
    : m_image(image)
    , m_base(base)
{
}

bool ImageRDFImpl::isNull() const
{
    return m_image.isNull();
}

QString ImageRDFImpl::url() const
{
    return resolvedUrl(m_image.url(), m_base);
}

QString ImageRDFImpl::title() const
{
    return m_image.title();
}

QString ImageRDFImpl::link() const
{
    return resolvedUrl(m_image.link(), m_base);
}

QString ImageRDFImpl::description() const
{
    return QString();
}

unsigned int ImageRDFImpl::width() const
{
    return 0;
}

unsigned int ImageRDFImpl::height() const
{
    return 0;
}

} // namespace Orvane
