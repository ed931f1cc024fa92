#ifndef ORVANE_ATOM_LINK_H
#define ORVANE_ATOM_LINK_H

#include "../elementwrapper.h"

namespace Orvane {
namespace Atom {

/// An Atom link element; a read-only view over the DOM. Absent attributes are null.
class ORVANE_EXPORT Link : public ElementWrapper
{
public:
    Link();
    explicit Link(const QDomElement &element);

    /// Resolved against the xml:base in scope; null when absent or empty.
    QString href() const;
    /// "alternate" when the attribute is absent; an empty attribute stays empty.
    QString rel() const;
    QString type() const;
    QString hrefLanguage() const;
    QString title() const;
    /// Size in bytes; 0 when absent, not a decimal number, negative or too large even for 64 bits.
    qint64 length() const;

    QString debugInfo() const;
};

} // namespace Atom
} // namespace Orvane

#endif
