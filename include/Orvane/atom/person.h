#ifndef ORVANE_ATOM_PERSON_H
#define ORVANE_ATOM_PERSON_H

#include "../elementwrapper.h"

namespace Orvane {
namespace Atom {

/**
 * An Atom person construct (author or contributor). A read-only view over the element that
 * goes back to the DOM on every call; copies share the element. Absent values are null.
 */
class ORVANE_EXPORT Person : public ElementWrapper
{
public:
    Person();
    explicit Person(const QDomElement &element);

    QString name() const;
    /// Resolved against the xml:base in scope; null when absent or empty.
    QString uri() const;
    QString email() const;

    QString debugInfo() const;
};

} // namespace Atom
} // namespace Orvane

#endif
