#ifndef ORVANE_IMAGEURLIMPL_P_H
#define ORVANE_IMAGEURLIMPL_P_H

#include <Orvane/image.h>

namespace Orvane {

/// A format-independent image known only by its URL, as an Atom logo or icon and a JSON Feed icon
/// or favicon are. Null when the URL is empty.
class ImageUrlImpl : public Image
{
public:
    explicit ImageUrlImpl(const QString &url);

    bool isNull() const override;
    QString url() const override;
    QString title() const override;
    QString link() const override;
    QString description() const override;
    unsigned int width() const override;
    unsigned int height() const override;

private:
    QString m_url;
};

} // namespace Orvane

#endif
