#ifndef ORVANE_MEDIACONTENT_H
#define ORVANE_MEDIACONTENT_H

#include "orvane_global.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace Orvane {

/// A picture that stands for a media object (media:thumbnail); width and height 0 when not given.
class ORVANE_EXPORT MediaThumbnail
{
public:
    MediaThumbnail() = default;
    MediaThumbnail(const QString &url, unsigned int width, unsigned int height)
        : m_url(url), m_width(width), m_height(height)
    {
    }

    bool isNull() const { return m_url.isEmpty(); }
    QString url() const { return m_url; }
    unsigned int width() const { return m_width; }
    unsigned int height() const { return m_height; }

private:
    QString m_url;
    unsigned int m_width = 0;
    unsigned int m_height = 0;
};

/// Someone who took part in making a media object (media:credit): the role as written, such as
/// "producer", which may be null, and the name.
class ORVANE_EXPORT MediaCredit
{
public:
    MediaCredit() = default;
    MediaCredit(const QString &role, const QString &name)
        : m_role(role), m_name(name)
    {
    }

    bool isNull() const { return m_name.isEmpty(); }
    QString role() const { return m_role; }
    QString name() const { return m_name; }

private:
    QString m_role;
    QString m_name;
};

/**
 * One media object of an item, from Media RSS (media:content, directly in the item or in a
 * media:group). The descriptive elements (title, description, thumbnails, credits, keywords,
 * player) are those of the content, else of its group, else of the item, as Media RSS lets
 * outer elements stand for inner ones. Texts are as written, trimmed; URLs resolved as the
 * family resolves its links. Numbers are 0 when absent or not a valid number.
 *
 * Read-only: the library builds it from Fields, which clients may use for objects of their own.
 */
class ORVANE_EXPORT MediaContent
{
public:
    struct Fields
    {
        QString url;
        QString type;
        QString medium;
        qint64 fileSize = 0;
        unsigned int duration = 0;
        unsigned int width = 0;
        unsigned int height = 0;
        bool isDefault = false;
        QString title;
        QString description;
        QList<MediaThumbnail> thumbnails;
        QList<MediaCredit> credits;
        QStringList keywords;
        QString player;
        int group = -1;
    };

    MediaContent() = default;
    explicit MediaContent(const Fields &fields)
        : m_fields(fields)
    {
    }

    /// Neither a URL nor a player: nothing to show.
    bool isNull() const { return m_fields.url.isEmpty() && m_fields.player.isEmpty(); }
    /// The URL of the object; null for a content known only by its player.
    QString url() const { return m_fields.url; }
    /// MIME type.
    QString type() const { return m_fields.type; }
    /// "image", "audio", "video", "document" or "executable" as the feed writes it; null when not given.
    QString medium() const { return m_fields.medium; }
    /// Size in bytes.
    qint64 fileSize() const { return m_fields.fileSize; }
    /// Playing time in seconds.
    unsigned int duration() const { return m_fields.duration; }
    unsigned int width() const { return m_fields.width; }
    unsigned int height() const { return m_fields.height; }
    /// Whether the feed marks it as the default of its group (isDefault="true").
    bool isDefault() const { return m_fields.isDefault; }
    QString title() const { return m_fields.title; }
    QString description() const { return m_fields.description; }
    QList<MediaThumbnail> thumbnails() const { return m_fields.thumbnails; }
    QList<MediaCredit> credits() const { return m_fields.credits; }
    QStringList keywords() const { return m_fields.keywords; }
    /// The URL of a page or player that plays the object (media:player).
    QString player() const { return m_fields.player; }
    /// Which media:group of the item it belongs to, counted from 0; -1 outside any group.
    int group() const { return m_fields.group; }
    /// Whether it is a picture: medium "image", or a type under image/.
    bool isImage() const
    {
        return m_fields.medium == QLatin1String("image") || m_fields.type.startsWith(QLatin1String("image/"));
    }

private:
    Fields m_fields;
};

typedef QSharedPointer<const MediaContent> MediaContentPtr;

} // namespace Orvane

Q_DECLARE_METATYPE(Orvane::MediaContentPtr)

#endif
