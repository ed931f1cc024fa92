#ifndef ORVANE_IMAGERSS2IMPL_P_H
#define ORVANE_IMAGERSS2IMPL_P_H

#include <Orvane/image.h>
#include <Orvane/rss2/image.h>

#include <QUrl>

namespace Orvane {

/// An Image over an RSS 2 channel image, with its 88 by 31 default size.
class ImageRSS2Impl : public Image
{
public:
    /// base: what the image's URLs resolve against.
    ImageRSS2Impl(const RSS2::Image &image, const QUrl &base);

    bool isNull() const override;
    QString url() const override;
    QString title() const override;
    QString link() const override;
    QString description() const override;
    unsigned int width() const override;
    unsigned int height() const override;

private:
    RSS2::Image m_image;
    QUrl m_base;
};

} // namespace Orvane

#endif
