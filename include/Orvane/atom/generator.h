#ifndef ORVANE_ATOM_GENERATOR_H
#define ORVANE_ATOM_GENERATOR_H

#include "../elementwrapper.h"

namespace Orvane {
namespace Atom {

/// The Atom generator element: the software that wrote the feed.
class ORVANE_EXPORT Generator : public ElementWrapper
{
public:
    Generator();
    explicit Generator(const QDomElement &element);

    /// The element's text exactly as written, surrounding white space included.
    QString name() const;
    /// Resolved against the xml:base in scope; null when absent or empty.
    QString uri() const;
    QString version() const;

    QString debugInfo() const;
};

} // namespace Atom
} // namespace Orvane

#endif
