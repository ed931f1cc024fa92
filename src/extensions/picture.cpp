// The best picture of an item or a channel, chosen among what its extensions offer. The order
// is the one docs/extensions.md gives under "The best picture"; keep the two in step.
#include "extensionreaders_p.h"

#include <Orvane/enclosure.h>

namespace Orvane {
namespace Extensions {

namespace {

class Picture : public Image
{
public:
    Picture(const QString &url, unsigned int width, unsigned int height)
        : m_url(url), m_width(width), m_height(height)
    {
    }

    bool isNull() const override { return m_url.isEmpty(); }
    QString url() const override { return m_url; }
    QString title() const override { return QString(); }
    QString link() const override { return QString(); }
    QString description() const override { return QString(); }
    unsigned int width() const override { return m_width; }
    unsigned int height() const override { return m_height; }

private:
    QString m_url;
    unsigned int m_width;
    unsigned int m_height;
};

quint64 area(unsigned int width, unsigned int height)
{
    return quint64(width) * height;
}

// The image content marked default, else the largest, else the first; null without one.
MediaContentPtr bestImageContent(const QList<MediaContentPtr> &contents)
{
    MediaContentPtr best;
    for (const MediaContentPtr &content : contents) {
        if (!content->isImage() || content->url().isEmpty())
            continue;
        if (!best || (content->isDefault() && !best->isDefault())
            || (content->isDefault() == best->isDefault()
                && area(content->width(), content->height()) > area(best->width(), best->height())))
            best = content;
    }
    return best;
}

// The largest thumbnail, else the first; null without one.
MediaThumbnail largestThumbnail(const QList<MediaThumbnail> &thumbnails)
{
    MediaThumbnail best;
    for (const MediaThumbnail &thumbnail : thumbnails) {
        if (best.isNull() || area(thumbnail.width(), thumbnail.height()) > area(best.width(), best.height()))
            best = thumbnail;
    }
    return best;
}

// The picture Media RSS offers: an image content, else a thumbnail of the contents or of the
// element itself.
ImagePtr mediaPicture(const Scope &scope)
{
    const QList<MediaContentPtr> contents = mediaContents(scope);
    if (const MediaContentPtr content = bestImageContent(contents))
        return pictureOf(content->url(), content->width(), content->height());
    QList<MediaThumbnail> thumbnails = mediaThumbnails(scope);
    for (const MediaContentPtr &content : contents)
        thumbnails += content->thumbnails();
    const MediaThumbnail thumbnail = largestThumbnail(thumbnails);
    return pictureOf(thumbnail.url(), thumbnail.width(), thumbnail.height());
}

} // namespace

ImagePtr pictureOf(const QString &url, unsigned int width, unsigned int height)
{
    return ImagePtr(new Picture(url, width, height));
}

ImagePtr itemPicture(const Scope &scope, const QList<EnclosurePtr> &enclosures)
{
    const QString episodeImage = podcastEpisode(scope)->image();
    if (!episodeImage.isEmpty())
        return pictureOf(episodeImage);
    const ImagePtr media = mediaPicture(scope);
    if (!media->isNull())
        return media;
    // A client's own Item may break the promise of no null pointers in its list.
    for (const EnclosurePtr &enclosure : enclosures) {
        if (enclosure && enclosure->type().trimmed().startsWith(QLatin1String("image/"), Qt::CaseInsensitive) && !enclosure->url().isEmpty())
            return pictureOf(enclosure->url());
    }
    return pictureOf(QString());
}

ImagePtr channelPicture(const Scope &scope)
{
    const QString showImage = podcastChannel(scope)->image();
    if (!showImage.isEmpty())
        return pictureOf(showImage);
    return mediaPicture(scope);
}

} // namespace Extensions
} // namespace Orvane
