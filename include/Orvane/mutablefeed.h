#ifndef ORVANE_MUTABLEFEED_H
#define ORVANE_MUTABLEFEED_H

#include "feed.h"
#include "orvane_global.h"

#include <QScopedPointer>

namespace Orvane {

class MutableFeedPrivate;

/**
 * A feed built in code rather than parsed, so that an application (a podcast host, a planet)
 * can make a feed and write it with writeFeed(). Fill it with the setters and MutableItem,
 * MutableEnclosure, MutableCategory, MutableImage and PersonImpl objects; it is a Feed like any
 * parsed one. The title and description are HTML.
 *
 * \code
 * auto feed = QSharedPointer<Orvane::MutableFeed>::create();
 * feed->setTitle(QStringLiteral("Workbench Radio"));
 * feed->setLink(QStringLiteral("https://radio.example.net/"));
 * auto episode = QSharedPointer<Orvane::MutableItem>::create();
 * episode->setTitle(QStringLiteral("Episode 1"));
 * episode->setPublished(QDateTime::currentDateTimeUtc());
 * feed->appendItem(episode);
 * const QByteArray rss = Orvane::writeFeed(feed, Orvane::FeedFormat::RSS2);
 * \endcode
 */
class ORVANE_EXPORT MutableFeed : public Feed
{
public:
    MutableFeed();
    ~MutableFeed() override;

    /// Null: a feed built in code has no format document.
    SpecificDocumentPtr specificDocument() const override;
    QList<ItemPtr> items() const override;
    void setItems(const QList<ItemPtr> &items);
    void appendItem(const ItemPtr &item);
    QList<CategoryPtr> categories() const override;
    void setCategories(const QList<CategoryPtr> &categories);
    QString title() const override;
    void setTitle(const QString &html);
    QString link() const override;
    void setLink(const QString &link);
    QString description() const override;
    void setDescription(const QString &html);
    /// Never null: a null image until one is set.
    ImagePtr image() const override;
    void setImage(const ImagePtr &image);
    ImagePtr icon() const override;
    void setIcon(const ImagePtr &icon);
    QList<PersonPtr> authors() const override;
    void setAuthors(const QList<PersonPtr> &authors);
    QString language() const override;
    void setLanguage(const QString &language);
    QString copyright() const override;
    void setCopyright(const QString &copyright);
    /// Always empty.
    QMultiMap<QString, QDomElement> additionalElements() const override;

private:
    Q_DISABLE_COPY(MutableFeed)
    QScopedPointer<MutableFeedPrivate> d;
};

} // namespace Orvane

#endif
