/*
 * Reads a generator element: the name is its text, while uri and version are attributes.
 */
#include <Orvane/atom/generator.h>

#include "atomtools_p.h"

namespace Orvane {
namespace Atom {

Generator::Generator() = default;

Generator::Generator(const QDomElement &element)
    : ElementWrapper(element)
{
}

QString Generator::name() const
{
    return text();
}

QString Generator::uri() const
{
    // A relative uri is resolved against xml:base; an absent one stays null, so its dump line is
    // left out rather than showing the base.
    return resolvedURI(*this, attribute(QStringLiteral("uri")));
}

QString Generator::version() const
{
    return attribute(QStringLiteral("version"));
}

QString Generator::debugInfo() const
{
    QString dump = QStringLiteral("### Generator: ###################\n");
    appendNonEmptyDumpLine(dump, "name: #", name());
    appendNonEmptyDumpLine(dump, "uri: #", uri());
    appendNonEmptyDumpLine(dump, "version: #", version());
    dump += QLatin1String("### Generator end ################\n");
    return dump;
}

} // namespace Atom
} // namespace Orvane
