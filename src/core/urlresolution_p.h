#ifndef ORVANE_URLRESOLUTION_P_H
#define ORVANE_URLRESOLUTION_P_H

#include "autotest_p.h"

#include <QDomElement>
#include <QString>
#include <QUrl>

// The one way the library resolves a URL it hands out: RFC 3986 reference resolution against
// the nearest base in scope. Formats pick the base; this decides how a link meets it.
namespace Orvane {

/// Whether the link starts with an RFC 3986 scheme (ALPHA *( ALPHA / DIGIT / "+" / "-" / "." )
/// ":"), in any case.
ORVANE_AUTOTEST_EXPORT bool hasUrlScheme(QStringView link);

/**
 * The link resolved against base as RFC 3986 section 5 says (dot segments removed, query and
 * fragment from the link). A link with a scheme comes back exactly as written, and so does one
 * that cannot be resolved: no base, or a result Qt finds invalid. A relative base (an xml:base
 * such as "/blog/") gives a relative result, which an outer base completes. An empty link is a
 * null string: the model reads it as no link, not as a link to its base.
 */
ORVANE_AUTOTEST_EXPORT QString resolvedUrl(const QString &link, const QUrl &base);

/// resolvedUrl() with a base worked out only when the link needs one: most links have a scheme.
template <typename BaseOf>
QString resolvedUrl(const QString &link, BaseOf base)
{
    if (link.isEmpty())
        return QString();
    return hasUrlScheme(QStringView(link).trimmed()) ? link : resolvedUrl(link, QUrl(base()));
}

/// resolvedUrl() as a URL, for callers that hand out QUrl.
ORVANE_AUTOTEST_EXPORT QUrl resolveLink(const QString &link, const QUrl &base);

/**
 * The base that the nearest xml:base in scope of element sets: the xml:base attributes from
 * the document element inwards, each resolved against the one outside it and the outermost
 * against documentUrl. An empty URL when no xml:base is in scope.
 */
ORVANE_AUTOTEST_EXPORT QUrl xmlBaseInScope(const QDomElement &element, const QUrl &documentUrl);

/// parentBase with the element's own xml:base, if it has one, resolved against it: the base
/// inside an element whose parent's base is known.
ORVANE_AUTOTEST_EXPORT QUrl withOwnXmlBase(const QDomElement &element, const QUrl &parentBase);

/// scopeBase with the xml:base attributes from element up to (not including) its ancestor scope
/// resolved against it, the outermost first: the base at element when scope's base is known.
ORVANE_AUTOTEST_EXPORT QUrl baseWithin(const QDomElement &element, const QDomElement &scope, const QUrl &scopeBase);

/// xmlBaseInScope() when an xml:base is in scope, fallback otherwise.
ORVANE_AUTOTEST_EXPORT QUrl baseOf(const QDomElement &element, const QUrl &documentUrl, const QUrl &fallback);

} // namespace Orvane

#endif
