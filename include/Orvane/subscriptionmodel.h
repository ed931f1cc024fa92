#ifndef ORVANE_SUBSCRIPTIONMODEL_H
#define ORVANE_SUBSCRIPTIONMODEL_H

#include "opml.h"
#include "orvane_global.h"

#include <QAbstractItemModel>
#include <QScopedPointer>

namespace Orvane {

class SubscriptionModelPrivate;

/**
 * A tree model over a subscription list: one row per outline, folders with their outlines as
 * children, in the list's order. Column 0 only. Setting a new list resets the model.
 */
class ORVANE_EXPORT SubscriptionModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Role {
        /// The outline's title, else its text (QString); also Qt::DisplayRole.
        NameRole = Qt::UserRole + 1,
        /// The feed's address (QUrl); null for a folder.
        XmlUrlRole,
        /// The site's address (QUrl).
        HtmlUrlRole,
        /// The type attribute (QString), e.g. "rss".
        TypeRole,
        DescriptionRole,
        /// The categories (QStringList).
        CategoriesRole,
        /// True for an outline that names no feed (bool).
        IsFolderRole,
        /// The outline itself (Orvane::Opml::Outline in a QVariant).
        OutlineRole
    };
    Q_ENUM(Role)

    explicit SubscriptionModel(QObject *parent = nullptr);
    ~SubscriptionModel() override;

    Opml::Document document() const;
    void setDocument(const Opml::Document &document);
    /// The outline at index; a default outline for an invalid index.
    Opml::Outline outline(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    /// "name", "xmlUrl", "htmlUrl", "type", "description", "categories", "isFolder", "outline".
    QHash<int, QByteArray> roleNames() const override;

private:
    QScopedPointer<SubscriptionModelPrivate> d;
};

} // namespace Orvane

Q_DECLARE_METATYPE(Orvane::Opml::Outline)

#endif
