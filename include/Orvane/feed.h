#ifndef ORVANE_FEED_H
#define ORVANE_FEED_H

#include "orvane_global.h"

#include <QMetaType>

#include <QDomElement>
#include <QList>
#include <QMultiMap>
#include <QString>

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
};

} // namespace Orvane

Q_DECLARE_METATYPE(Orvane::FeedPtr)

#endif
