#ifndef ORVANE_JSONFEED_DOCUMENT_H
#define ORVANE_JSONFEED_DOCUMENT_H

#include "../specificdocument.h"
#include "author.h"
#include "item.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace Orvane {
namespace JSONFeed {

class DocumentPrivate;

/**
 * A JSON Feed document (versions 1.0 and 1.1): the top-level object and the URL it came from.
 * A read-only handle over a shared record; copies share it. Texts and URLs come as written; a
 * member that is absent or of the wrong JSON type (a number where a string belongs) reads as a
 * null string, false, or an empty list.
 */
class ORVANE_EXPORT Document : public SpecificDocument
{
public:
    /// One entry of "hubs": a real-time notification endpoint.
    struct Hub
    {
        QString type;
        QString url;
    };

    /// The null document.
    Document();
    /// A document over a top-level object read from sourceUrl.
    Document(const QJsonObject &object, const QString &sourceUrl);
    Document(const Document &other);
    Document &operator=(const Document &other);
    ~Document() override;

    /// The document over UTF-8 bytes holding one JSON object (after an optional byte order mark
    /// and white space); the null document when they are not valid JSON, hold no object, or
    /// repeat a key within one object.
    static Document fromJson(const QByteArray &bytes, const QString &sourceUrl);

    bool accept(DocumentVisitor *visitor) override;
    /// Whether the version is a published JSON Feed version, "https://jsonfeed.org/version/1" or
    /// "https://jsonfeed.org/version/1.1".
    bool isValid() const override;
    QString debugInfo() const override;

    /// "https://jsonfeed.org/version/1.1" or "https://jsonfeed.org/version/1", as written.
    QString version() const;
    QString title() const;
    QString homePageUrl() const;
    QString feedUrl() const;
    QString description() const;
    QString userComment() const;
    QString nextUrl() const;
    QString icon() const;
    QString favicon() const;
    /// The objects of "authors" (JSON Feed 1.1) when it holds any, else the object "author"
    /// (1.0) alone. Entries that are not objects are skipped.
    QList<Author> authors() const;
    QString language() const;
    /// True only for the JSON value true.
    bool expired() const;
    /// The object entries of "hubs", in order.
    QList<Hub> hubs() const;
    /// The object entries of "items", in order.
    QList<Item> items() const;

    /// The URL the document was read from, as given to the parser.
    QString sourceUrl() const;
    /// What relative URLs in the feed resolve against: feed_url (itself resolved against the
    /// source URL) when it is set, else the source URL.
    QUrl baseUrl() const;

    /// The keys starting with "_", in the object's (alphabetical) order.
    QStringList extensionKeys() const;
    /// The value of an extension key; undefined for a key that does not start with "_".
    QJsonValue extension(const QString &key) const;
    /// The keys that no accessor reads and that are no extensions (a later version's, say).
    QStringList unhandledKeys() const;

private:
    QSharedPointer<DocumentPrivate> d;
};

} // namespace JSONFeed
} // namespace Orvane

#endif
