/*
 * Picks the web page address out of a list of Atom links and flattens two person lists into one,
 * for feeds and entries alike.
 */
#include "atommappertools_p.h"

#include <Orvane/personimpl.h>

namespace Orvane {

QString alternateHref(const QList<Atom::Link> &links)
{
    for (const Atom::Link &link : links) {
        // The match is case-sensitive and the first hit wins, so with several alternates the
        // document order decides.
        if (link.rel() == QLatin1String("alternate"))
            return link.href();
    }
    return QString();
}

QList<PersonPtr> toPersons(const QList<Atom::Person> &authors, const QList<Atom::Person> &contributors)
{
    QList<PersonPtr> persons;
    // The order of these two pointers puts authors first. Roles are not recorded, and a person in
    // both lists appears twice.
    for (const QList<Atom::Person> *list : {&authors, &contributors}) {
        for (const Atom::Person &person : *list)
            persons.append(PersonPtr(new PersonImpl(person.name(), person.uri(), person.email())));
    }
    return persons;
}

} // namespace Orvane
