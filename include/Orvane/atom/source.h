#ifndef ORVANE_ATOM_SOURCE_H
#define ORVANE_ATOM_SOURCE_H

#include "../elementwrapper.h"
#include "category.h"
#include "generator.h"
#include "link.h"
#include "person.h"

#include <QList>

#include <ctime>

namespace Orvane {
namespace Atom {

/**
 * The source element of an entry copied from another feed: that feed's metadata. A read-only
 * view over the DOM; text constructs come out as HTML.
 */
class ORVANE_EXPORT Source : public ElementWrapper
{
public:
    Source();
    explicit Source(const QDomElement &element);

    QList<Person> authors() const;
    QList<Person> contributors() const;
    QList<Category> categories() const;
    Generator generator() const;
    /// As written, not resolved.
    QString icon() const;
    QString id() const;
    QList<Link> links() const;
    /// As written, not resolved.
    QString logo() const;
    QString rights() const;
    QString subtitle() const;
    QString title() const;
    time_t updated() const;

    QString debugInfo() const;
};

} // namespace Atom
} // namespace Orvane

#endif
