/*
 * Holds an image's address, texts and size, unchecked. MutableFeed also returns an empty one of
 * these in place of an unset image, so the defaults must read as "no image".
 */
#include <Orvane/mutableimage.h>

namespace Orvane {

class MutableImagePrivate
{
public:
    QString url;
    QString title;
    QString link;
    QString description;
    // Zero means the size is not known; the RSS writer then writes no width or height.
    unsigned int width = 0;
    unsigned int height = 0;
};

MutableImage::MutableImage() : d(new MutableImagePrivate) {}
MutableImage::~MutableImage() = default;

// The URL alone decides, so an image with only a title or a size is null.
bool MutableImage::isNull() const
{
    return d->url.isEmpty();
}

QString MutableImage::url() const { return d->url; }
void MutableImage::setUrl(const QString &url) { d->url = url; }
QString MutableImage::title() const { return d->title; }
void MutableImage::setTitle(const QString &title) { d->title = title; }
QString MutableImage::link() const { return d->link; }
void MutableImage::setLink(const QString &link) { d->link = link; }
QString MutableImage::description() const { return d->description; }
void MutableImage::setDescription(const QString &description) { d->description = description; }
unsigned int MutableImage::width() const { return d->width; }
void MutableImage::setWidth(unsigned int width) { d->width = width; }
unsigned int MutableImage::height() const { return d->height; }
void MutableImage::setHeight(unsigned int height) { d->height = height; }

} // namespace Orvane
