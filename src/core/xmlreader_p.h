#ifndef ORVANE_XMLREADER_P_H
#define ORVANE_XMLREADER_P_H

#include "autotest_p.h"
#include "markuplimits_p.h"

#include <QByteArray>
#include <QDomDocument>
#include <QMap>
#include <QString>

namespace Orvane {

/// Why the reader gave up on a document, and where.
struct XmlReadError
{
    /// The limit a document crossed; None for plain errors of well-formedness.
    enum Limit { None, Depth, NamespaceDeclarations, Attributes, EntityDeclarations, EntityExpansion, TextLength };
    Limit limit = None;
    QString message;
    int line = 0;
    int column = 0;
};

/// How the reader treats namespaces beyond what namespace well-formedness asks.
struct XmlNamespaceHandling
{
    /// Known namespaces written in a variant get their canonical URI (canonicalNamespace()).
    bool canonicalNamespaces = false;
    /// An undeclared prefix is bound (wellKnownPrefixNamespace(), else
    /// undeclaredPrefixNamespace()) instead of making the document malformed.
    bool bindUndeclaredPrefixes = false;
    /// Filled with each prefix so bound and its namespace, when not null.
    QMap<QString, QString> *boundPrefixes = nullptr;
};

/**
 * Reads XML bytes into the namespace-aware DOM that Qt 5's QDomDocument::setContent(bytes, true)
 * builds for them, with libexpat as the tokenizer and every limit of @p limits enforced as the
 * document is read. The tree is built without recursion, so no input can exhaust the stack.
 *
 * Where Qt's reader is wrong the tree is right: character references above U+FFFF give the
 * character itself, and an undeclared entity in an attribute value is an error unless an
 * external subset (not read) may declare it, in which case the reference stays as written.
 * Documents with the Netscape RSS 0.91 document type read the Latin-1 entities that DTD
 * declares, without fetching it.
 *
 * Unlike Qt 5's reader, which binds an undeclared prefix to no namespace, it refuses a document
 * that uses one, as namespace well-formedness asks (and as Qt 6's reader does), unless
 * @p namespaces says to bind it.
 *
 * Returns the null document and fills @p error when the bytes are not well-formed XML, use an
 * encoding neither the reader nor Qt knows, or cross a limit.
 */
ORVANE_AUTOTEST_EXPORT QDomDocument readXmlDocument(const QByteArray &bytes, XmlReadError *error,
                                                    const MarkupLimits &limits = MarkupLimits(),
                                                    const XmlNamespaceHandling &namespaces = XmlNamespaceHandling());

} // namespace Orvane

#endif
