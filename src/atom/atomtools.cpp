/*
 * Stateless helpers that complete URIs, read dates from Atom 1.0 child elements and dump only
 * non-empty values.
 */
#include "atomtools_p.h"

#include <Orvane/datetools.h>
#include "../core/modelhelpers_p.h"

namespace Orvane {
namespace Atom {

QString resolvedURI(const ElementWrapper &wrapper, const QString &value)
{
    // An empty reference resolves to the base URI itself, so completing it could make an absent
    // link look present.
    if (value.isEmpty())
        return QString();
    return wrapper.completeURI(value);
}

time_t dateOfChild(const ElementWrapper &parent, const QString &localName)
{
    return static_cast<time_t>(parseDate(parent.extractElementTextNS(atom1Namespace(), localName), ISODate));
}

void appendNonEmptyDumpLine(QString &dump, const char *label, const QString &value)
{
    if (!value.isEmpty())
        appendDumpLine(dump, label, value);
}

} // namespace Atom
} // namespace Orvane
