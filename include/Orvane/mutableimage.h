#ifndef ORVANE_MUTABLEIMAGE_H
#define ORVANE_MUTABLEIMAGE_H

#include "image.h"
#include "orvane_global.h"

#include <QScopedPointer>

namespace Orvane {

class MutableImagePrivate;

/// An image built in code, for feeds an application writes itself. Null while its url is empty.
class ORVANE_EXPORT MutableImage : public Image
{
public:
    MutableImage();
    ~MutableImage() override;

    bool isNull() const override;
    QString url() const override;
    void setUrl(const QString &url);
    QString title() const override;
    void setTitle(const QString &title);
    QString link() const override;
    void setLink(const QString &link);
    QString description() const override;
    void setDescription(const QString &description);
    unsigned int width() const override;
    void setWidth(unsigned int width);
    unsigned int height() const override;
    void setHeight(unsigned int height);

private:
    Q_DISABLE_COPY(MutableImage)
    QScopedPointer<MutableImagePrivate> d;
};

} // namespace Orvane

#endif
