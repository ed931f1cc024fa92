#ifndef ORVANE_RDF_DOCUMENT_H
#define ORVANE_RDF_DOCUMENT_H

#include "../specificdocument.h"
#include "dublincore.h"
#include "image.h"
#include "item.h"
#include "resourcewrapper.h"
#include "syndicationinfo.h"
#include "textinput.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

namespace Orvane {
namespace RDF {

class DocumentPrivate;

/**
 * The channel of an RSS 1.0 document (RSS 0.90 documents are converted to RSS 1.0 terms by the
 * parser), read from the triple store the parser built.
 *
 * Beside the channel resource it keeps one cache: the channel-wide guess of whether item titles
 * and descriptions hold markup. Copies share the resource and that cache (no copy-on-write),
 * so a guess made through any copy, including the copies the items hold, serves all.
 */
class ORVANE_EXPORT Document : public SpecificDocument, public ResourceWrapper
{
public:
    /// The invalid document: no channel, no items.
    Document();
    explicit Document(ResourcePtr channel);
    /// xmlBase: the effective xml:base of the channel element in the source, if any.
    Document(ResourcePtr channel, const QString &xmlBase);
    Document(const Document &other);
    ~Document() override;

    Document &operator=(const Document &other);
    bool operator==(const Document &other) const;

    bool accept(DocumentVisitor *visitor) override;
    /// Whether there is a channel.
    bool isValid() const override;
    /// The xml:base in scope of the channel element of the RDF/XML source (a relative one kept
    /// relative); empty when there is none. The RDF graph itself carries no bases.
    QString xmlBase() const;

    /// As HTML.
    QString title() const;
    QString link() const;
    /// As HTML.
    QString description() const;

    DublinCore dc() const;
    SyndicationInfo syn() const;

    /// The items in the order of the channel's items sequence; items the sequence does not list
    /// come first, in URI order. Without a sequence, in URI order.
    QList<Item> items() const;
    /// The null image when the channel points to none.
    Image image() const;
    TextInput textInput() const;

    /// Whether the first ten item titles, taken together, contain markup. Guessed on the first
    /// call and cached for all copies; containsMarkup may be null.
    void getItemTitleFormatInfo(bool *containsMarkup) const;
    /// The same guess for item descriptions.
    void getItemDescriptionFormatInfo(bool *containsMarkup) const;

    QString debugInfo() const override;

private:
    QSharedPointer<DocumentPrivate> d;
};

} // namespace RDF
} // namespace Orvane

#endif
