#include "imagerdfimpl_p.h"

namespace Orvane {

ImageRDFImpl::ImageRDFImpl(const RDF::Image &image)
    : m_image(image)
{
}

bool ImageRDFImpl::isNull() const
{
    return m_image.isNull();
}

QString ImageRDFImpl::url() const
{
    return m_image.url();
}

QString ImageRDFImpl::title() const
{
    return m_image.title();
}

QString ImageRDFImpl::link() const
{
    return m_image.link();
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
