#ifndef ORVANE_SAFEHTML_H
#define ORVANE_SAFEHTML_H

#include "orvane_global.h"

#include <QString>
#include <QUrl>

// HTML from feeds made fit to show: its relative links made absolute, and everything that could
// run, load a style sheet or submit a form taken out. Both read the text with an HTML5 parser,
// as a browser does, and write it back as well-formed HTML (lower-case names, quoted attribute
// values, every element closed, void elements as <br/>); comments are left out. A null input
// gives a null result.
namespace Orvane {

/**
 * The HTML with every relative URL in it resolved against base (RFC 3986): the attributes href,
 * src, srcset, poster, cite, action, background, longdesc and SVG's xlink:href. A URL that has
 * a scheme, or that cannot be resolved, stays as written; nothing else changes. Without a valid
 * base the HTML is only rewritten.
 */
ORVANE_EXPORT QString resolveHtmlUrls(const QString &html, const QUrl &base);

/**
 * The HTML reduced to what is safe to show in a web view: elements, attributes, URL schemes and
 * style properties by an allowlist (docs/safe-html.md). Scripts, style sheets, frames, objects,
 * embeds, forms and their controls, meta and link elements, SVG and MathML go with their content;
 * other elements that are not on the list are dropped and their content kept. URLs keep only the
 * schemes http, https, ftp, mailto and tel (and data:image/... other than SVG in an img's src);
 * relative ones are resolved against base when that gives one of these, and kept relative
 * otherwise (no base, or a file: base).
 */
ORVANE_EXPORT QString sanitizeHtml(const QString &html, const QUrl &base = QUrl());

} // namespace Orvane

#endif
