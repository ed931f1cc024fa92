/*
 * Renders a person as a delimited text block for debugging and compares persons by value.
 */
#include <Orvane/person.h>

#include "../core/modelhelpers_p.h"

namespace Orvane {

Person::~Person() = default;

QString Person::debugInfo() const
{
    QString dump = QStringLiteral("# Person begin ####################\n");
    appendDumpLine(dump, "name: #", name());
    appendDumpLine(dump, "uri: #", uri());
    appendDumpLine(dump, "email: #", email());
    dump += QLatin1String("# Person end ######################\n");
    return dump;
}

// Name, email and URI must all match, so the same name with another email is a different person.
bool Person::operator==(const Person &other) const
{
    return name() == other.name() && email() == other.email() && uri() == other.uri();
}

} // namespace Orvane
