#ifndef ORVANE_RSS2_ITEM_H
#define ORVANE_RSS2_ITEM_H

#include "../elementwrapper.h"
#include "../specificitem.h"

#include <QDomElement>
#include <QList>
#include <QString>

#include <ctime>

namespace Orvane {
namespace RSS2 {

class Category;
class Document;
class Enclosure;
class Source;
class ItemPrivate;

/**
 * An item of an element-based RSS channel, reading its element afresh on every call.
 *
 * title() and description() are HTML, converted with the channel-wide markup guess of the
 * item's document; link() is resolved against baseUrl() as RFC 3986 says. The item keeps its
 * document, and so the DOM, alive. Copies share the element and the document pointer (no
 * copy-on-write).
 */
class ORVANE_EXPORT Item : public ElementWrapper, public SpecificItem
{
public:
    /// The null item of a document; the document may be null.
    explicit Item(QSharedPointer<Document> document = QSharedPointer<Document>());
    /// The item over element; the document may be null.
    Item(const QDomElement &element, QSharedPointer<Document> document);
    Item(const Item &other);
    Item &operator=(const Item &other);
    ~Item() override;

    bool accept(SpecificItemVisitor *visitor) override;

    /// The title text as written; dc:title only without any title element.
    QString originalTitle() const;
    /// The description text as written.
    QString originalDescription() const;
    QString title() const;
    QString description() const;
    QString link() const;
    /// What relative URLs in the item resolve against: the nearest xml:base in scope, else the
    /// channel's link resolved against the document's URL, else that URL.
    QUrl baseUrl() const;
    /// content:encoded, else the markup of an XHTML body, else of an XHTML div.
    QString content() const;
    QList<Category> categories() const;
    QString comments() const;
    /// author, else dc:creator.
    QString author() const;
    QList<Enclosure> enclosures() const;
    QString guid() const;
    /// False only for isPermaLink="false" on the guid; true without a guid.
    bool guidIsPermaLink() const;
    /// pubDate (RFC 822), else dc:date (ISO 8601) when there is no pubDate at all.
    time_t pubDate() const;
    time_t expirationDate() const;
    Source source() const;
    QString rating() const;
    /// Item children no accessor reads, in document order. category, enclosure,
    /// dc:creator and the content elements are among them.
    QList<QDomElement> unhandledElements() const;

    QString debugInfo() const;

private:
    QSharedPointer<ItemPrivate> d;
};

} // namespace RSS2
} // namespace Orvane

#endif
