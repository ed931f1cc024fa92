#ifndef ORVANE_FEEDMODEL_H
#define ORVANE_FEEDMODEL_H

#include "feed.h"
#include "item.h"
#include "orvane_global.h"

#include <QAbstractListModel>
#include <QScopedPointer>

namespace Orvane {

class FeedModelPrivate;

/**
 * A list model over a feed's items, one row each in the feed's order, for item views and QML.
 *
 * setFeed() with a newer parse of the same feed keeps the rows of the items both share, so a
 * view keeps its selection and scroll position when a feed is polled: an item is the same item
 * when its id() is (items with repeated ids are matched in the order they occur). Rows of
 * items that stayed are moved where the new feed has them and updated in place (dataChanged
 * for those whose values changed), new items are inserted and vanished ones removed; the model
 * is never reset. An item without an id of its own has one made from its content ("hash:…"),
 * so when that content changes the item is removed and inserted as a new one.
 *
 * Sort and filter it with a QSortFilterProxyModel over these roles.
 */
class ORVANE_EXPORT FeedModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        /// The title as plain text (QString); also Qt::DisplayRole.
        TitleRole = Qt::UserRole + 1,
        /// The link (QUrl).
        LinkRole,
        /// When the item was published, in UTC (QDateTime); null when the feed gives no date.
        PublishedRole,
        /// When the item was last updated, in UTC (QDateTime).
        UpdatedRole,
        /// The authors' names, or their e-mail addresses where a name is missing (QStringList).
        AuthorsRole,
        /// The description as plain text (QString), for a line under the title.
        SummaryRole,
        /// The content as HTML, else the description (QString).
        ContentRole,
        /// The item's picture, Item::image() (QUrl); null when it has none.
        ImageRole,
        /// The first enclosure's URL (QUrl), media type (QString), length in bytes (qint64) and
        /// duration in seconds (int); null or 0 when the item has no enclosure.
        EnclosureUrlRole,
        EnclosureTypeRole,
        EnclosureLengthRole,
        EnclosureDurationRole,
        /// The categories' labels, else their terms (QStringList).
        CategoriesRole,
        /// The item's id() (QString).
        IdRole,
        /// The item itself (Orvane::ItemPtr in a QVariant).
        ItemRole
    };
    Q_ENUM(Role)

    explicit FeedModel(QObject *parent = nullptr);
    ~FeedModel() override;

    /// The feed shown; null when there is none.
    FeedPtr feed() const;
    /// Shows feed's items, keeping the rows of the items the current feed shares with it.
    void setFeed(const FeedPtr &feed);
    /// The item of row; null outside the model.
    ItemPtr item(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    /// The role names for QML: "title", "link", "published", "updated", "authors", "summary",
    /// "content", "image", "enclosureUrl", "enclosureType", "enclosureLength",
    /// "enclosureDuration", "categories", "id" and "item".
    QHash<int, QByteArray> roleNames() const override;

    /// The value of role for item, as data() gives it for the item's row.
    static QVariant itemData(const ItemPtr &item, int role);

Q_SIGNALS:
    void feedChanged();
    void countChanged();

private:
    QScopedPointer<FeedModelPrivate> d;
};

} // namespace Orvane

#endif
