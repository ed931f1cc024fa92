#ifndef ORVANE_HTMLPOLICY_P_H
#define ORVANE_HTMLPOLICY_P_H

#include "../core/autotest_p.h"

#include <QString>
#include <QUrl>

// The allowlist of sanitizeHtml() and the URL handling that it shares with resolveHtmlUrls().
// Names are lower case, as the HTML parser hands them out.
namespace Orvane {
namespace HtmlPolicy {

/// Elements that go with everything inside them: what runs, loads or submits.
bool dropsWithContent(const QString &element);
/// Elements kept as they are; any other (not dropped with content) gives way to its content.
bool isAllowedElement(const QString &element);
/// Attributes kept on an allowed element, once their value has passed its check.
bool isAllowedAttribute(const QString &attribute);
/// Attributes that hold one URL, and so are resolved and checked.
bool isUrlAttribute(const QString &attribute);

enum class UrlUse { Link, Image };

/**
 * The URL as written when it has a scheme allowed for use; a relative one resolved against
 * base when that gives an allowed scheme, and kept relative otherwise; null when it may not be
 * used. An Image may be data:image/... (not SVG).
 */
ORVANE_AUTOTEST_EXPORT QString safeUrl(const QString &url, const QUrl &base, UrlUse use);
/// The URL resolved against base when it is relative; otherwise as written.
ORVANE_AUTOTEST_EXPORT QString resolvedUrl(const QString &url, const QUrl &base);
/// A srcset with each candidate's URL through safeUrl() (refused ones left out) or resolvedUrl().
ORVANE_AUTOTEST_EXPORT QString rewriteSrcset(const QString &srcset, const QUrl &base, bool sanitize);
/// The declarations of a style attribute whose property is allowed and whose value is plain
/// (words, numbers, colours, quoted font names); null when none is left.
ORVANE_AUTOTEST_EXPORT QString safeStyle(const QString &style);

} // namespace HtmlPolicy
} // namespace Orvane

#endif
