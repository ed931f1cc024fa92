#ifndef ORVANE_ATOM_CONTENT_H
#define ORVANE_ATOM_CONTENT_H

#include "../elementwrapper.h"

#include <QByteArray>

namespace Orvane {
namespace Atom {

class ContentPrivate;

/**
 * The Atom content element, classified into one of four formats by its type and src and handed
 * out as an HTML/XML string or as decoded bytes.
 *
 * Copies share the element and one record holding the format computed on first use, so it is
 * classified once for all copies; the record is never refreshed when the DOM changes.
 */
class ORVANE_EXPORT Content : public ElementWrapper
{
public:
    enum Format {
        PlainText = 0,   ///< must be escaped to become HTML
        EscapedHTML = 1, ///< the text is HTML markup
        XML = 2,         ///< the children are XML, such as XHTML
        Binary = 3       ///< base64 of arbitrary bytes, or a reference to non-text data
    };

    Content();
    explicit Content(const QDomElement &element);
    Content(const Content &other);
    Content &operator=(const Content &other);
    ~Content() override;

    /// The type attribute as written; null when absent.
    QString type() const;
    /// Resolved against the xml:base in scope; null when absent or empty.
    QString src() const;
    Format format() const;
    static Format mapTypeToFormat(const QString &type, const QString &src);

    bool isPlainText() const;
    bool isEscapedHTML() const;
    bool isXML() const;
    bool isBinary() const;
    /// The data is inside the element rather than referenced by src.
    bool isContained() const;

    /// The content as HTML or XML; null for binary content.
    QString asString() const;
    /// The decoded base64 bytes of binary content; empty for every other format.
    QByteArray asByteArray() const;

    QString debugInfo() const;

private:
    QSharedPointer<ContentPrivate> d;
};

} // namespace Atom
} // namespace Orvane

#endif
