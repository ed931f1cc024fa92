/*
 * Reads an author or contributor element, whose name, uri and email are child elements in the Atom
 * 1.0 namespace, not attributes. An Atom 0.3 url child is found as uri because the parser renames
 * it beforehand.
 */
#include <Orvane/atom/person.h>

#include "atomtools_p.h"

namespace Orvane {
namespace Atom {

Person::Person() = default;

Person::Person(const QDomElement &element)
    : ElementWrapper(element)
{
}

QString Person::name() const
{
    return extractElementTextNS(atom1Namespace(), QStringLiteral("name"));
}

QString Person::uri() const
{
    // The base is taken from this person element's wrapper, so the uri is resolved in its own
    // context.
    return resolvedURI(*this, extractElementTextNS(atom1Namespace(), QStringLiteral("uri")));
}

QString Person::email() const
{
    return extractElementTextNS(atom1Namespace(), QStringLiteral("email"));
}

QString Person::debugInfo() const
{
    // Every field line is written, also for a value that is absent.
    QString dump = QStringLiteral("### Person: ###################\n");
    appendDumpLineAlways(dump, "name: #", name());
    appendDumpLineAlways(dump, "email: #", email());
    appendDumpLineAlways(dump, "uri: #", uri());
    dump += QLatin1String("### Person end ################\n");
    return dump;
}

} // namespace Atom
} // namespace Orvane
