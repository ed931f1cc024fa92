#ifndef ORVANE_FEED_H
#define ORVANE_FEED_H

#include "orvane_global.h"
#include "podcast.h"

#include <QMetaType>

#include <QDateTime>
#include <QDomElement>
#include <QList>
#include <QMultiMap>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace Orvane {

/**
 * A feed in the format-independent model, whatever its source format. The description is
 * HTML, and so is the title, except for RSS 0.9x/2.0: there title() is the channel title as
 * written, not escaped (escape it with escapeSpecialCharacters() to show it as HTML). Absent
 * strings are null, and image() and icon() are never null pointers.
 * Every object handed out keeps alive what it reads, so it outlives the feed pointer.
 */
class ORVANE_EXPORT Feed
{
public:
    virtual ~Feed();

    virtual SpecificDocumentPtr specificDocument() const = 0;
    virtual QList<ItemPtr> items() const = 0;
    virtual QList<CategoryPtr> categories() const = 0;
    virtual QString title() const = 0;
    virtual QString link() const = 0;
    virtual QString description() const = 0;
    virtual ImagePtr image() const = 0;
    virtual ImagePtr icon() const = 0;
    virtual QList<PersonPtr> authors() const = 0;
    virtual QString language() const = 0;
    virtual QString copyright() const = 0;
    /// The child elements of the feed element whose names are not on the fixed list its format
    /// model handles (a list that leaves out some elements accessors read, such as RSS
    /// category), keyed by namespace URI immediately followed by local name.
    virtual QMultiMap<QString, QDomElement> additionalElements() const = 0;
    virtual QString debugInfo() const;
    /// When the feed last changed, in UTC (years 1 to 9999); null when the feed does not say.
    virtual QDateTime updated() const;
    /// What relative URLs in the feed's own HTML resolve against (see Item::baseUrl()).
    virtual QUrl baseUrl() const;

    // What extensions of the family add (docs/extensions.md). Each is read from
    // extensionElement() unless a family overrides it.

    /// What a podcast feed says about the show; never a null pointer.
    virtual PodcastChannelPtr podcast() const;
    /// The WebSub hubs that push the feed's updates (atom:link rel="hub"), in document order.
    virtual QStringList hubs() const;
    /// The feed's own URL as it states it (atom:link rel="self"); null when not stated.
    virtual QString selfUrl() const;

protected:
    /// The element the extension readers read the feed's extensions from; the null element
    /// where the family has none.
    virtual QDomElement extensionElement() const;
    /// A URL written in the extension element at, resolved as the family resolves its links.
    virtual QString resolveExtensionUrl(const QDomElement &at, const QString &url) const;
    /// The picture the extensions give the feed (see docs/extensions.md), for a family whose own
    /// image is absent; an Image whose isNull() is true when there is none.
    ImagePtr extensionPicture() const;
};

} // namespace Orvane

Q_DECLARE_METATYPE(Orvane::FeedPtr)

#endif
