// Atom threading (RFC 4685, http://purl.org/syndication/thread/1.0).
#include "extensionreaders_p.h"

#include <Orvane/constants.h>

namespace Orvane {
namespace Extensions {

ThreadingPtr threading(const Scope &scope)
{
    if (scope.isNull())
        return ThreadingPtr(new Threading());
    const QString thr = threadingNamespace();
    const int total = wholeNumberAs<int>(childText(scope.element(), thr, QStringLiteral("total"))).value_or(-1);
    QList<ThreadReference> inReplyTo;
    for (const QDomElement &element : childElements(scope.element(), thr, QStringLiteral("in-reply-to"))) {
        const QString ref = attributeText(element, QStringLiteral("ref"));
        if (!ref.isEmpty())
            inReplyTo.append(ThreadReference(ref, scope.urlAttribute(element, QStringLiteral("href")),
                                             attributeText(element, QStringLiteral("type"))));
    }
    QList<ThreadReplies> replies;
    for (const QDomElement &link : childElements(scope.element(), Atom::atom1Namespace(), QStringLiteral("link"))) {
        if (link.attribute(QStringLiteral("rel")).trimmed() != QLatin1String("replies"))
            continue;
        const QString url = scope.urlAttribute(link, QStringLiteral("href"));
        const int count = wholeNumberAs<int>(link.attributeNS(thr, QStringLiteral("count"))).value_or(-1);
        if (!url.isEmpty())
            replies.append(ThreadReplies(url, attributeText(link, QStringLiteral("type")), count));
    }
    return ThreadingPtr(new Threading(total, inReplyTo, replies));
}

} // namespace Extensions
} // namespace Orvane
