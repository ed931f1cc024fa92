#ifndef ORVANE_JSONFEED_ATTACHMENT_H
#define ORVANE_JSONFEED_ATTACHMENT_H

#include "../orvane_global.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace Orvane {
namespace JSONFeed {

class AttachmentPrivate;

/**
 * One attachment object of a JSON Feed item (a podcast episode, a file). A read-only handle
 * over a shared record holding the object; copies share it. A member that is absent or of the
 * wrong JSON type reads as a null string or as 0.
 */
class ORVANE_EXPORT Attachment
{
public:
    /// The null attachment.
    Attachment();
    explicit Attachment(const QJsonObject &object);
    Attachment(const Attachment &other);
    Attachment &operator=(const Attachment &other);
    ~Attachment();

    /// Only the default-constructed attachment is null; an empty object is not.
    bool isNull() const;
    /// As written, not resolved.
    QString url() const;
    QString mimeType() const;
    QString title() const;
    /// 0 when absent; a fraction is cut off.
    qint64 sizeInBytes() const;
    /// 0 when absent; may carry a fraction.
    double durationInSeconds() const;

    /// The keys starting with "_", in the object's (alphabetical) order.
    QStringList extensionKeys() const;
    /// The value of an extension key; undefined for a key that does not start with "_".
    QJsonValue extension(const QString &key) const;
    /// The keys that no accessor reads and that are no extensions.
    QStringList unhandledKeys() const;

    QString debugInfo() const;

private:
    QSharedPointer<AttachmentPrivate> d;
};

} // namespace JSONFeed
} // namespace Orvane

#endif
