#ifndef ORVANE_RDF_ITEM_H
#define ORVANE_RDF_ITEM_H

#include "../specificitem.h"
#include "dublincore.h"
#include "resourcewrapper.h"

#include <QSharedPointer>
#include <QString>

namespace Orvane {
namespace RDF {

class Document;
typedef QSharedPointer<Document> DocumentPtr;

class ItemPrivate;

/**
 * An item of an RSS 1.0 (or converted RSS 0.90) channel. title() and description() are HTML,
 * normalised with the markup guess of the document the item came from; the original...()
 * accessors give the texts as written.
 *
 * Copies share the wrapped resource and the document; the document pointer keeps the channel
 * and its cached guesses alive.
 */
class ORVANE_EXPORT Item : public ResourceWrapper, public SpecificItem
{
public:
    /// The null item, without a document.
    Item();
    Item(ResourcePtr resource, DocumentPtr document);
    Item(const Item &other);
    ~Item() override;

    Item &operator=(const Item &other);
    bool operator==(const Item &other) const;

    /// As HTML; without a document the raw title.
    QString title() const;
    QString description() const;
    QString link() const;
    /// content:encoded as written.
    QString encodedContent() const;
    QString originalTitle() const;
    QString originalDescription() const;

    DublinCore dc() const;

    bool accept(SpecificItemVisitor *visitor) override;
    QString debugInfo() const;

private:
    QSharedPointer<ItemPrivate> d;
};

} // namespace RDF
} // namespace Orvane

#endif
