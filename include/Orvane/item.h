#ifndef ORVANE_ITEM_H
#define ORVANE_ITEM_H

#include "mediacontent.h"
#include "orvane_global.h"
#include "podcast.h"
#include "threading.h"

#include <QMetaType>

#include <QDateTime>
#include <QDomElement>
#include <QList>
#include <QMultiMap>
#include <QString>
#include <QUrl>

#include <ctime>

namespace Orvane {

/// An item (entry) of a feed. Title, description and content are HTML; dates are seconds
/// since the epoch, 0 meaning none; commentsCount() is -1 when the source gives no count.
class ORVANE_EXPORT Item
{
public:
    virtual ~Item();

    virtual SpecificItemPtr specificItem() const = 0;
    virtual QString title() const = 0;
    virtual QString link() const = 0;
    virtual QString description() const = 0;
    virtual QString content() const = 0;
    virtual time_t datePublished() const = 0;
    virtual time_t dateUpdated() const = 0;
    virtual QString id() const = 0;
    virtual QList<PersonPtr> authors() const = 0;
    virtual QString language() const = 0;
    virtual QList<EnclosurePtr> enclosures() const = 0;
    virtual QList<CategoryPtr> categories() const = 0;
    virtual int commentsCount() const = 0;
    virtual QString commentsLink() const = 0;
    virtual QString commentsFeed() const = 0;
    virtual QString commentPostUri() const = 0;
    virtual QMultiMap<QString, QDomElement> additionalElements() const = 0;
    virtual QString debugInfo() const;
    /// The dates as instants in UTC, years 1 to 9999, null for none; datePublished() and
    /// dateUpdated() are their seconds since the epoch, or 0 where the count cannot hold them.
    virtual QDateTime published() const;
    virtual QDateTime updated() const;
    /// What relative URLs in the item's HTML resolve against: the nearest xml:base in scope,
    /// else (RSS) the channel's link, else the URL the document was read from. Empty if none.
    virtual QUrl baseUrl() const;

    // What extensions of the family add (docs/extensions.md). Each is read from
    // extensionElement() unless a family overrides it; none is ever a null pointer.

    /// The best picture the item offers; an Image whose isNull() is true when it has none.
    virtual ImagePtr image() const;
    /// The item's Media RSS objects, in document order.
    virtual QList<MediaContentPtr> media() const;
    virtual PodcastEpisodePtr podcast() const;
    virtual ThreadingPtr threading() const;

protected:
    /// The element the extension readers read the item's extensions from; the null element
    /// where the family has none.
    virtual QDomElement extensionElement() const;
    /// A URL written in the extension element at, resolved as the family resolves its links.
    virtual QString resolveExtensionUrl(const QDomElement &at, const QString &url) const;
};

} // namespace Orvane

Q_DECLARE_METATYPE(Orvane::ItemPtr)

#endif
