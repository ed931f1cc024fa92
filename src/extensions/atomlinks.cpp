// The Atom links a feed of any family announces itself with: its WebSub hubs and its own URL.
#include "extensionreaders_p.h"

#include <Orvane/constants.h>

namespace Orvane {
namespace Extensions {

namespace {

QStringList linksWithRel(const Scope &scope, const QLatin1String &rel)
{
    QStringList urls;
    if (scope.isNull())
        return urls;
    for (const QDomElement &link : childElements(scope.element(), Atom::atom1Namespace(), QStringLiteral("link"))) {
        if (link.attribute(QStringLiteral("rel")).trimmed() != rel)
            continue;
        const QString url = scope.urlAttribute(link, QStringLiteral("href"));
        if (!url.isEmpty())
            urls.append(url);
    }
    return urls;
}

} // namespace

QStringList hubs(const Scope &scope)
{
    return linksWithRel(scope, QLatin1String("hub"));
}

QString selfUrl(const Scope &scope)
{
    const QStringList urls = linksWithRel(scope, QLatin1String("self"));
    return urls.isEmpty() ? QString() : urls.first();
}

} // namespace Extensions
} // namespace Orvane
