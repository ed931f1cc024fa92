#ifndef ORVANE_TEXTTOOLS_H
#define ORVANE_TEXTTOOLS_H

#include "orvane_global.h"

#include <QString>

/**
 * \file
 * Conversions between the ways feeds write text (plain, escaped HTML, CDATA, entity
 * references) and the HTML the format-independent model hands out. A null input gives a null
 * result, so that absent data stays visibly absent.
 */
namespace Orvane {

/// HTML character references (named, decimal, hexadecimal) replaced by their characters.
ORVANE_EXPORT QString resolveEntities(const QString &str);
/// & " < > and ' as entities, then trimmed.
ORVANE_EXPORT QString escapeSpecialCharacters(const QString &str);
/// Every line feed as <br/>; nothing trimmed.
ORVANE_EXPORT QString convertNewlines(const QString &str);
/// & " and < escaped, line feeds as <br/>, trimmed; > and ' are kept.
ORVANE_EXPORT QString plainTextToHtml(const QString &str);
/// Tags removed, entities resolved, trimmed.
ORVANE_EXPORT QString htmlToPlainText(const QString &str);
/// Whether the text holds an entity reference or something that looks like a tag.
ORVANE_EXPORT bool stringContainsMarkup(const QString &str);
/// The same test as stringContainsMarkup().
ORVANE_EXPORT bool isHtml(const QString &str);
/// HTML as it is (trimmed), plain text converted with plainTextToHtml().
ORVANE_EXPORT QString normalize(const QString &str);
/// For callers that know how the text was written: markup is kept, CDATA text is decoded and
/// escaped with line breaks, other text is escaped.
ORVANE_EXPORT QString normalize(const QString &str, bool isCDATA, bool containsMarkup);
/// A person from an author string: "Name <mail@host>", "mail@host (Name)", "mailto:mail@host",
/// or a bare name. Blank input gives the null person; the URI is never set.
ORVANE_EXPORT PersonPtr personFromString(const QString &str);

} // namespace Orvane

#endif
