#ifndef ORVANE_NAMESPACETABLE_P_H
#define ORVANE_NAMESPACETABLE_P_H

#include "autotest_p.h"

#include <QString>

// The one table of the extension namespaces the library reads, with the variants feeds write
// them in. The XML reader puts the canonical URI in the DOM, so every family, and the keys of
// additionalElements(), see a variant exactly as the canonical URI.
namespace Orvane {

/// The canonical URI of a known namespace written in one of its variants (other case, http or
/// https, with or without a trailing slash, or a second URI its document names); any other URI
/// unchanged.
ORVANE_AUTOTEST_EXPORT QString canonicalNamespace(const QString &uri);

/// The canonical URI of the known namespace that uri, a namespace URI immediately followed by a
/// local name, starts with; null when it starts with none.
ORVANE_AUTOTEST_EXPORT QString knownNamespaceOf(const QString &uri);

/// The namespace a well-known prefix (content, dc, dcterms, media, itunes, podcast, atom,
/// slash, wfw, sy, thr, georss) stands for when a feed uses it without declaring it; null for
/// any other prefix.
ORVANE_AUTOTEST_EXPORT QString wellKnownPrefixNamespace(const QString &prefix);

/// The prefix feeds use for a known namespace (its canonical URI), as the writers declare it;
/// null for any other URI.
ORVANE_AUTOTEST_EXPORT QString wellKnownPrefix(const QString &canonicalUri);
/// The namespace of its own that lenient reading binds any other undeclared prefix to:
/// "urn:x-orvane:undeclared:" followed by the prefix. No family reads it.
ORVANE_AUTOTEST_EXPORT QString undeclaredPrefixNamespace(const QString &prefix);

} // namespace Orvane

#endif
