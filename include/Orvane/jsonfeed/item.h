#ifndef ORVANE_JSONFEED_ITEM_H
#define ORVANE_JSONFEED_ITEM_H

#include "../specificitem.h"
#include "attachment.h"
#include "author.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <ctime>

namespace Orvane {
namespace JSONFeed {

class ItemPrivate;

/**
 * One item of a JSON Feed. A read-only handle over a shared record holding the item object;
 * copies share it. Texts come as written (content_text is plain text, content_html HTML, the
 * rest plain text), URLs unresolved; a member that is absent or of the wrong JSON type reads as
 * a null string, 0, or an empty list.
 */
class ORVANE_EXPORT Item : public SpecificItem
{
public:
    /// The null item.
    Item();
    explicit Item(const QJsonObject &object);
    Item(const Item &other);
    Item &operator=(const Item &other);
    ~Item() override;

    /// Only the default-constructed item is null; an empty object is not.
    bool isNull() const;

    /// Always a string: a number or other value is converted, as JSON Feed asks of readers
    /// (12 gives "12", 1.5 gives "1.5", true gives "true"); null when absent or null.
    QString id() const;
    QString url() const;
    QString externalUrl() const;
    QString title() const;
    QString contentHtml() const;
    QString contentText() const;
    QString summary() const;
    QString image() const;
    QString bannerImage() const;
    /// RFC 3339; 0 when absent or not a date.
    time_t datePublished() const;
    /// RFC 3339; 0 when absent or not a date.
    time_t dateModified() const;
    /// datePublished() and dateModified() as instants in UTC, null when absent or not a date;
    /// these hold the dates before 1970 and after 2106 too.
    QDateTime published() const;
    QDateTime modified() const;
    /// The objects of "authors" (JSON Feed 1.1) when it holds any, else the object "author"
    /// (1.0) alone. Entries that are not objects are skipped.
    QList<Author> authors() const;
    /// The string entries of "tags", in order.
    QStringList tags() const;
    QString language() const;
    /// The object entries of "attachments", in order.
    QList<Attachment> attachments() const;

    /// The keys starting with "_", in the object's (alphabetical) order.
    QStringList extensionKeys() const;
    /// The value of an extension key; undefined for a key that does not start with "_".
    QJsonValue extension(const QString &key) const;
    /// The keys that no accessor reads and that are no extensions.
    QStringList unhandledKeys() const;

    bool accept(SpecificItemVisitor *visitor) override;
    QString debugInfo() const;

private:
    QSharedPointer<ItemPrivate> d;
};

} // namespace JSONFeed
} // namespace Orvane

#endif
