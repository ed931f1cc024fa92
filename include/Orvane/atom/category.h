#ifndef ORVANE_ATOM_CATEGORY_H
#define ORVANE_ATOM_CATEGORY_H

#include "../elementwrapper.h"

namespace Orvane {
namespace Atom {

/// An Atom category element; a read-only view over the DOM. Absent attributes are null.
class ORVANE_EXPORT Category : public ElementWrapper
{
public:
    Category();
    explicit Category(const QDomElement &element);

    QString term() const;
    /// As written: a scheme is an identifier, not resolved against xml:base.
    QString scheme() const;
    QString label() const;

    QString debugInfo() const;
};

} // namespace Atom
} // namespace Orvane

#endif
