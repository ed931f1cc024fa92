#ifndef ORVANE_DOCUMENTSOURCE_H
#define ORVANE_DOCUMENTSOURCE_H

#include "orvane_global.h"

#include <QByteArray>
#include <QDomDocument>
#include <QString>
#include <QStringList>

namespace Orvane {

class DocumentSourcePrivate;

/**
 * The input of every parse: the raw bytes of a feed, the URL they came from, and the DOM of
 * those bytes, built on first demand.
 *
 * Copies share one record without copy-on-write: the DOM and the hash computed through one
 * copy are seen by all, so one fetched document is parsed at most once however many parsers
 * look at it.
 */
class ORVANE_EXPORT DocumentSource
{
public:
    /// An empty source: no bytes, no URL, the null DOM. Nothing is ever computed for it.
    DocumentSource();
    DocumentSource(const QByteArray &source, const QString &url);
    DocumentSource(const DocumentSource &other);
    DocumentSource &operator=(const DocumentSource &other);
    ~DocumentSource();

    QByteArray asByteArray() const;
    unsigned int size() const;
    /// DJB2 hash of the bytes up to the first zero byte; cheap change detection for clients.
    unsigned int hash() const;
    QString url() const;

    /**
     * The namespace-aware DOM of the bytes, built on the first call. Bytes that are not
     * well-formed XML give the null document and one warning; the build is never retried.
     * The result is a handle on the cached tree: changes through it are seen by every copy.
     */
    QDomDocument asDomDocument() const;

    /**
     * Why the bytes gave no DOM: the XML reader's message, such as "mismatched tag", or the
     * limit the document crossed, such as "elements nested deeper than 1024 levels". Meaningful
     * after asDomDocument() returned the null document for bytes that are not well-formed XML
     * or were refused; empty otherwise (also before the DOM was asked for).
     */
    QString errorString() const;
    /// The 1-based line at which the reader stopped; 0 when errorString() is empty.
    int errorLine() const;
    /// The 1-based column, in characters, at which the reader stopped; 0 when errorString() is empty.
    int errorColumn() const;

    /**
     * Lenient reading, off by default. Its contract, in this order:
     * - the decoding repairs always run before the strict read: bytes invalid in the document's
     *   encoding are read in the one they are valid in, so that they are repaired rather than
     *   refused or replaced, also in a document that would otherwise read;
     * - the markup repairs run only when the strict read fails: undeclared HTML entities become
     *   their characters, a stray "&" or "<" is escaped, characters XML forbids are removed, an
     *   undeclared namespace prefix is bound, what servers add around the document is dropped,
     *   and a recovering pass closes what is left open; the strict read of the repaired text
     *   decides;
     * - leniency of a format family (what a parser reads beyond its format's rules) is listed in
     *   repairs() like any repair;
     * - a well-formed, well-encoded document without such slips reads exactly as it does strictly.
     * The repairs are linear in the input and bounded by the markup limits, which apply to the
     * repaired text as well. Takes effect only before the DOM is first built, through any copy.
     */
    void setLenient(bool lenient);
    bool isLenient() const;
    /// Whether the DOM was built from repaired bytes; false until the DOM is built.
    bool wasRepaired() const;
    /// One short line for each kind of repair made, with its count and the first few cases, e.g.
    /// "undeclared entity &nbsp; read as U+00A0 (12 times)".
    QStringList repairs() const;

    /**
     * The charset a transport declared (an HTTP Content-Type's charset). It is used only when
     * the document itself declares none (no byte order mark, no encoding declaration); a name
     * Qt does not know is ignored. Takes effect only before the DOM is first built.
     */
    void setEncodingHint(const QByteArray &charset);
    QByteArray encodingHint() const;

private:
    friend struct DocumentSourceInternals;

    QSharedPointer<DocumentSourcePrivate> d;
};

} // namespace Orvane

#endif
