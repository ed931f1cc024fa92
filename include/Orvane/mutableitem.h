#ifndef ORVANE_MUTABLEITEM_H
#define ORVANE_MUTABLEITEM_H

#include "item.h"
#include "orvane_global.h"

#include <QDateTime>
#include <QScopedPointer>

namespace Orvane {

class MutableItemPrivate;

/**
 * An item built in code, for feeds an application writes itself (see MutableFeed). Texts are
 * HTML, as the model hands them out; dates are instants, read back through datePublished()
 * and dateUpdated() as seconds since the epoch (0 where that count cannot hold them).
 */
class ORVANE_EXPORT MutableItem : public Item
{
public:
    MutableItem();
    ~MutableItem() override;

    /// A copy of item's values (those of the format-independent model), to change or to write
    /// with a source; null for a null item.
    static QSharedPointer<MutableItem> copyOf(const ItemPtr &item);

    SpecificItemPtr specificItem() const override;
    QString title() const override;
    void setTitle(const QString &html);
    QString link() const override;
    void setLink(const QString &link);
    QString description() const override;
    void setDescription(const QString &html);
    QString content() const override;
    void setContent(const QString &html);
    time_t datePublished() const override;
    QDateTime published() const override;
    void setPublished(const QDateTime &date);
    time_t dateUpdated() const override;
    QDateTime updated() const override;
    void setUpdated(const QDateTime &date);
    QString id() const override;
    void setId(const QString &id);
    QList<PersonPtr> authors() const override;
    void setAuthors(const QList<PersonPtr> &authors);
    QString language() const override;
    void setLanguage(const QString &language);
    QList<EnclosurePtr> enclosures() const override;
    void setEnclosures(const QList<EnclosurePtr> &enclosures);
    QList<CategoryPtr> categories() const override;
    void setCategories(const QList<CategoryPtr> &categories);
    /// -1 until set.
    int commentsCount() const override;
    void setCommentsCount(int count);
    QString commentsLink() const override;
    void setCommentsLink(const QString &link);
    QString commentsFeed() const override;
    void setCommentsFeed(const QString &feed);
    QString commentPostUri() const override;
    void setCommentPostUri(const QString &uri);
    /// The feed the item was taken from, for a feed gathered from several: written as RSS
    /// source, Atom source and a JSON Feed _source object. Null unless set.
    QString sourceTitle() const;
    QString sourceUrl() const;
    void setSource(const QString &title, const QString &url);
    /// Always empty: an item built in code has no source elements.
    QMultiMap<QString, QDomElement> additionalElements() const override;

private:
    Q_DISABLE_COPY(MutableItem)
    QScopedPointer<MutableItemPrivate> d;
};

} // namespace Orvane

#endif
