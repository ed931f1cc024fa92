#ifndef ORVANE_ITEM_H
#define ORVANE_ITEM_H

#include "orvane_global.h"

#include <QMetaType>

#include <QDomElement>
#include <QList>
#include <QMultiMap>
#include <QString>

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
};

} // namespace Orvane

Q_DECLARE_METATYPE(Orvane::ItemPtr)

#endif
