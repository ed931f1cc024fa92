#ifndef ORVANE_RSS2_DOCUMENT_H
#define ORVANE_RSS2_DOCUMENT_H

#include "../elementwrapper.h"
#include "../specificdocument.h"

#include <QDomDocument>
#include <QList>
#include <QSet>
#include <QString>

#include <ctime>

namespace Orvane {
namespace RSS2 {

class Category;
class Cloud;
class Image;
class Item;
class TextInput;
class DocumentPrivate;

/**
 * The channel of an element-based RSS feed (0.9x or 2.0). Every accessor reads the DOM
 * afresh; absent elements give null strings, 0, empty lists or null views.
 *
 * Beside the element it keeps one cache: the channel-wide guess of whether item titles and
 * descriptions hold markup, which the items use to turn their text into HTML. Copies share
 * the element and that cache (no copy-on-write), so a guess made through any copy, including
 * the copies the items hold, serves all.
 */
class ORVANE_EXPORT Document : public SpecificDocument, public ElementWrapper
{
public:
    enum Weekday {
        Monday = 0,
        Tuesday = 1,
        Wednesday = 2,
        Thursday = 3,
        Friday = 4,
        Saturday = 5,
        Sunday = 6
    };

    /// The null document.
    Document();
    /// A document over a channel element.
    explicit Document(const QDomElement &channel);
    Document(const Document &other);
    Document &operator=(const Document &other);
    ~Document() override;

    /// The document over rss/channel; the null document when either is missing.
    static Document fromXML(const QDomDocument &document);

    bool accept(DocumentVisitor *visitor) override;
    /// Whether there is a channel.
    bool isValid() const override;
    QString debugInfo() const override;

    /// title, else dc:title when there is no title element at all.
    QString title() const;
    /// The channel's link as written.
    QString link() const;
    /// What relative URLs in the channel resolve against: the nearest xml:base in scope, else
    /// link() resolved against documentUrl(), else documentUrl().
    QUrl baseUrl() const;
    /// Normalised to HTML.
    QString description() const;
    /// language, else dc:language.
    QString language() const;
    /// copyright, else dc:rights.
    QString copyright() const;
    QString managingEditor() const;
    QString webMaster() const;
    /// pubDate (RFC 822), else dc:date (ISO 8601) when there is no pubDate at all.
    time_t pubDate() const;
    time_t lastBuildDate() const;
    QList<Category> categories() const;
    QString generator() const;
    QString docs() const;
    Cloud cloud() const;
    /// Minutes to cache the feed; 0 when absent or not a number.
    int ttl() const;
    Image image() const;
    /// textInput, else textinput.
    TextInput textInput() const;
    /// The hours as written; values outside 0-23 are kept.
    QSet<int> skipHours() const;
    /// Days named exactly as in English with a capital first letter; others are ignored.
    QSet<Weekday> skipDays() const;
    /// The items in document order; together they keep one copy of this document alive.
    QList<Item> items() const;
    /// Channel children no accessor reads, in document order. category is among them.
    QList<QDomElement> unhandledElements() const;

    /// The channel-wide guess for item titles, computed once from the leading items: whether
    /// the first title is CDATA, whether the first ten hold markup. Null pointers are skipped.
    void getItemTitleFormatInfo(bool *isCDATA, bool *containsMarkup) const;
    /// The same for item descriptions.
    void getItemDescriptionFormatInfo(bool *isCDATA, bool *containsMarkup) const;

private:
    QSharedPointer<DocumentPrivate> d;
};

} // namespace RSS2
} // namespace Orvane

#endif
