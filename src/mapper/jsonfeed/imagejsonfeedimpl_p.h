#ifndef ORVANE_IMAGEJSONFEEDIMPL_P_H
#define ORVANE_IMAGEJSONFEEDIMPL_P_H

#include <Orvane/image.h>

namespace Orvane {

/// The format-independent image for a JSON Feed icon or favicon: a URL and nothing else. Null
/// when the URL is empty.
class ImageJSONFeedImpl : public Image
{
public:
    explicit ImageJSONFeedImpl(const QString &url);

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
