/*
 * Reads an RSS 2 cloud element, whose data sits in attributes rather than child elements. Each
 * getter reads its attribute anew from the wrapped element, and only the port is converted to a
 * number.
 */
#include <Orvane/rss2/cloud.h>

#include "../core/modelhelpers_p.h"
#include "../text/texttools_p.h"

namespace Orvane {
namespace RSS2 {

Cloud::Cloud() = default;

Cloud::Cloud(const QDomElement &element)
    : ElementWrapper(element)
{
}

QString Cloud::domain() const
{
    return attribute(QStringLiteral("domain"));
}

int Cloud::port() const
{
    // A missing or unreadable port gives -1, not 0; debugInfo() relies on that value to leave the
    // line out.
    return decimalNumber<int>(attribute(QStringLiteral("port"))).value_or(-1);
}

QString Cloud::path() const
{
    return attribute(QStringLiteral("path"));
}

QString Cloud::registerProcedure() const
{
    return attribute(QStringLiteral("registerProcedure"));
}

QString Cloud::protocol() const
{
    return attribute(QStringLiteral("protocol"));
}

QString Cloud::debugInfo() const
{
    QString dump = QStringLiteral("### Cloud: ###################\n");
    appendDumpLine(dump, "domain: #", domain());
    // Read once, since port() parses the attribute on each call.
    const int portNumber = port();
    if (portNumber != -1)
        appendDumpLine(dump, "port: #", QString::number(portNumber));
    appendDumpLine(dump, "path: #", path());
    appendDumpLine(dump, "registerProcedure: #", registerProcedure());
    appendDumpLine(dump, "protocol: #", protocol());
    dump += QLatin1String("### Cloud end ################\n");
    return dump;
}

} // namespace RSS2
} // namespace Orvane
