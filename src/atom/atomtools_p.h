#ifndef ORVANE_ATOM_ATOMTOOLS_P_H
#define ORVANE_ATOM_ATOMTOOLS_P_H

#include <Orvane/constants.h>
#include <Orvane/elementwrapper.h>
#include "../core/elementviews_p.h"
#include "../core/modelhelpers_p.h"

#include <QString>

#include <ctime>

// Lookups and dump lines that every Atom element class repeats.
namespace Orvane {
namespace Atom {

/// value resolved against the wrapper's xml:base; null for an empty value, so that an absent
/// URI does not turn into the base itself.
QString resolvedURI(const ElementWrapper &wrapper, const QString &value);

/// The Atom date child parsed ISO 8601 first, RFC 822 as fallback; 0 when absent or unparsable.
QDateTime dateTimeOfChild(const ElementWrapper &parent, const QString &localName);
time_t dateOfChild(const ElementWrapper &parent, const QString &localName);

/// Atom dumps leave out empty values as well as null ones.
void appendNonEmptyDumpLine(QString &dump, const char *label, const QString &value);

} // namespace Atom
} // namespace Orvane

#endif
