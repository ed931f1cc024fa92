#ifndef ORVANE_ATOM_ENTRYDOCUMENT_H
#define ORVANE_ATOM_ENTRYDOCUMENT_H

#include "../elementwrapper.h"
#include "../specificdocument.h"
#include "entry.h"

namespace Orvane {
namespace Atom {

/**
 * A stand-alone Atom entry document, wrapping its root entry element. The Atom parser builds
 * it over a null element only (invalid), since the feed model has no place for a lone entry;
 * clients can build one over an entry element themselves.
 */
class ORVANE_EXPORT EntryDocument : public SpecificDocument, public ElementWrapper
{
public:
    EntryDocument();
    explicit EntryDocument(const QDomElement &element);

    /// An entry over the root element itself, without feed authors.
    Entry entry() const;

    bool accept(DocumentVisitor *visitor) override;
    bool isValid() const override;
    QString debugInfo() const override;
};

} // namespace Atom
} // namespace Orvane

#endif
