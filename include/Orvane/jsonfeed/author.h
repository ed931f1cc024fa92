#ifndef ORVANE_JSONFEED_AUTHOR_H
#define ORVANE_JSONFEED_AUTHOR_H

#include "../orvane_global.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace Orvane {
namespace JSONFeed {

class AuthorPrivate;

/**
 * One author object of a JSON Feed (a feed's or an item's). A read-only handle over a shared
 * record holding the object; copies share it. A member that is absent or of the wrong JSON
 * type (a number where a string belongs) reads as a null string. URLs are given as written.
 */
class ORVANE_EXPORT Author
{
public:
    /// The null author.
    Author();
    explicit Author(const QJsonObject &object);
    Author(const Author &other);
    Author &operator=(const Author &other);
    ~Author();

    /// Only the default-constructed author is null; an empty object is not.
    bool isNull() const;
    QString name() const;
    QString url() const;
    QString avatar() const;

    /// The keys starting with "_", in the object's (alphabetical) order.
    QStringList extensionKeys() const;
    /// The value of an extension key; undefined for a key that does not start with "_".
    QJsonValue extension(const QString &key) const;
    /// The keys that no accessor reads and that are no extensions.
    QStringList unhandledKeys() const;

    QString debugInfo() const;

private:
    QSharedPointer<AuthorPrivate> d;
};

} // namespace JSONFeed
} // namespace Orvane

#endif
