// Atom threading (RFC 4685, http://purl.org/syndication/thread/1.0).
#include "extensionreaders_p.h"

#include "../core/elementtext_p.h"

#include <Orvane/constants.h>

namespace Orvane {
namespace Extensions {

// The result is an object even when the element has no threading data: the total is then -1 and
// both lists are empty.
ThreadingPtr threading(const Scope &scope)
{
    int total = -1;
    QList<ThreadReference> inReplyTo;
    QList<ThreadReplies> replies;
    const QString thr = threadingNamespace();
    const QString atom = Atom::atom1Namespace();
    // One walk: thr:total and thr:in-reply-to, and the Atom links for rel="replies".
    for (QDomNode node = scope.element().firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement())
            continue;
        const QString ns = node.namespaceURI();
        // Atom elements are let through as well, because replies are announced on Atom's own link
        // element.
        if (ns != thr && ns != atom)
            continue;
        const QDomElement element = node.toElement();
        const QString name = element.localName();
        if (ns == thr && name == QLatin1String("total")) {
            // An unreadable total leaves -1, so a later thr:total can still supply the number;
            // after a good one, the rest are ignored.
            if (total < 0)
                total = wholeNumberAs<int>(elementText(element)).value_or(-1);
        } else if (ns == thr && name == QLatin1String("in-reply-to")) {
            const QString ref = attributeText(element, QStringLiteral("ref"));
            // The ref is what identifies the entry replied to, so an element with only an href is
            // dropped.
            if (!ref.isEmpty())
                inReplyTo.append(ThreadReference(ref, scope.urlAttribute(element, QStringLiteral("href")),
                                                 attributeText(element, QStringLiteral("type"))));
        } else if (ns == atom && name == QLatin1String("link")
                   && element.attribute(QStringLiteral("rel")).trimmed() == QLatin1String("replies")) {
            const QString url = scope.urlAttribute(element, QStringLiteral("href"));
            // The count is an attribute of the threading namespace on an Atom link, so it has to
            // be looked up by namespace. A missing or unreadable count is -1, distinct from 0
            // replies.
            const int count = wholeNumberAs<int>(element.attributeNS(thr, QStringLiteral("count"))).value_or(-1);
            if (!url.isEmpty())
                replies.append(ThreadReplies(url, attributeText(element, QStringLiteral("type")), count));
        }
    }
    return ThreadingPtr(new Threading(total, inReplyTo, replies));
}

} // namespace Extensions
} // namespace Orvane
