#ifndef ORVANE_ATOMMAPPERTOOLS_P_H
#define ORVANE_ATOMMAPPERTOOLS_P_H

#include <Orvane/atom/link.h>
#include <Orvane/atom/person.h>
#include <Orvane/orvane_global.h>

#include <QList>
#include <QString>

// Conversions the Atom feed and item mappings share.
namespace Orvane {

/// The href of the first link whose rel is exactly "alternate" (the default); null when none.
QString alternateHref(const QList<Atom::Link> &links);

/// Authors followed by contributors, as format-independent persons.
QList<PersonPtr> toPersons(const QList<Atom::Person> &authors, const QList<Atom::Person> &contributors);

} // namespace Orvane

#endif
