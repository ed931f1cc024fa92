/*
 * Gives the Atom element classes their shared way to resolve URIs, read date children and write
 * dump lines.
 */
#include "atomtools_p.h"

#include <Orvane/datetools.h>
#include "../core/urlresolution_p.h"
#include "../dates/datetools_p.h"
#include "../core/modelhelpers_p.h"

namespace Orvane {
namespace Atom {

QString resolvedURI(const ElementWrapper &wrapper, const QString &value)
{
    // What xml:base leaves relative, the feed model resolves against the document's URL.
    return resolvedUrl(value, QUrl(wrapper.xmlBase(), QUrl::TolerantMode));
}

QDateTime dateTimeOfChild(const ElementWrapper &parent, const QString &localName)
{
    // The lookup knows the Atom 1.0 namespace alone, so 0.3 dates are found only after
    // upgradeAtom03Document() has moved and renamed them.
    return parseDateTime(parent.extractElementTextNS(atom1Namespace(), localName), ISODate);
}

time_t dateOfChild(const ElementWrapper &parent, const QString &localName)
{
    return dateSeconds(dateTimeOfChild(parent, localName));
}

void appendNonEmptyDumpLine(QString &dump, const char *label, const QString &value)
{
    // An empty but non-null string would otherwise leave a label without a value.
    if (!value.isEmpty())
        appendDumpLine(dump, label, value);
}

} // namespace Atom
} // namespace Orvane
