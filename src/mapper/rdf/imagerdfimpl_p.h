#ifndef ORVANE_IMAGERDFIMPL_P_H
#define ORVANE_IMAGERDFIMPL_P_H

#include <Orvane/image.h>
#include <Orvane/rdf/image.h>

#include <QUrl>

namespace Orvane {

/// An image over an RDF::Image. RSS 1.0 images carry no size and no description.
class ImageRDFImpl : public Image
{
public:
    /// base: what the image's URLs resolve against.
    ImageRDFImpl(const RDF::Image &image, const QUrl &base);

    bool isNull() const override;
    QString url() const override;
    QString title() const override;
    QString link() const override;
    QString description() const override;
    unsigned int width() const override;
    unsigned int height() const override;

private:
    RDF::Image m_image;
    QUrl m_base;
};

} // namespace Orvane

#endif
