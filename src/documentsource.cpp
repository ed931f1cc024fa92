/*
 * Holds a feed's raw bytes together with its URL and derives two things from them on demand: a
 * hash and a DOM tree. Both are computed at first use by const getters and then kept in the
 * private object, where a flag for each tells whether it is ready. The DOM path scans the bytes
 * for markup limits before Qt parses them, and a refusal or failure ends in a warning and a null
 * DOM document.
 */
#include "documentsource.h"

#include "nestingguard_p.h"

#include <QDebug>

namespace Orvane {

class DocumentSourcePrivate
{
public:
    QByteArray bytes;
    QString url;
    QDomDocument domDocument;
    // Both flags start true, so a default-constructed source answers with a null DOM document and
    // hash 0 without any work; the constructor that takes bytes clears them.
    bool parsed = true;
    unsigned int hash = 0;
    bool hashCalculated = true;
};

DocumentSource::DocumentSource()
    : d(new DocumentSourcePrivate)
{
}

DocumentSource::DocumentSource(const QByteArray &source, const QString &url)
    : d(new DocumentSourcePrivate)
{
    d->bytes = source;
    d->url = url;
    d->parsed = false;
    d->hashCalculated = false;
}

DocumentSource::DocumentSource(const DocumentSource &other) = default;
DocumentSource &DocumentSource::operator=(const DocumentSource &other) = default;
DocumentSource::~DocumentSource() = default;

QByteArray DocumentSource::asByteArray() const
{
    return d->bytes;
}

unsigned int DocumentSource::size() const
{
    return static_cast<unsigned int>(d->bytes.size());
}

// Multiplies by 33 and adds the next byte, wrapping modulo 2^32. The single byte "a" (97) gives
// 5381 * 33 + 97 = 177670.
static unsigned int djb2Hash(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return 0;
    quint32 hash = 5381;
    for (const char c : bytes) {
        // Without the cast, bytes above 127 would count as negative where plain char is signed,
        // and the hash would differ between platforms.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0)
            break;
        hash = hash * 33 + byte;
    }
    return hash;
}

unsigned int DocumentSource::hash() const
{
    if (!d->hashCalculated) {
        d->hash = djb2Hash(d->bytes);
        d->hashCalculated = true;
    }
    return d->hash;
}

QString DocumentSource::url() const
{
    return d->url;
}

QDomDocument DocumentSource::asDomDocument() const
{
    if (d->parsed)
        return d->domDocument;

    QString errorMessage;
    int errorLine = 0;
    int errorColumn = 0;
    // Too deep a document never reaches the DOM, which would overflow the stack on it, nor does
    // one with more namespace declarations in scope, attributes on an element or entity
    // declarations than the DOM handles in reasonable time; all are treated as not well-formed.
    const MarkupLimitBreach breach = findMarkupLimitBreach(d->bytes);
    if (breach.kind == MarkupLimitBreach::Depth) {
        qWarning().noquote() << QStringLiteral("elements nested deeper than %1 levels").arg(maxElementDepth)
                             << "on line" << breach.line;
        d->domDocument = QDomDocument();
    } else if (breach.kind == MarkupLimitBreach::NamespaceDeclarations) {
        qWarning().noquote()
            << QStringLiteral("more than %1 namespace declarations in scope").arg(maxNamespaceDeclarations)
            << "on line" << breach.line;
        d->domDocument = QDomDocument();
    } else if (breach.kind == MarkupLimitBreach::Attributes) {
        qWarning().noquote() << QStringLiteral("more than %1 attributes on an element").arg(maxAttributesPerElement)
                             << "on line" << breach.line;
        d->domDocument = QDomDocument();
    } else if (breach.kind == MarkupLimitBreach::EntityDeclarations) {
        qWarning().noquote() << QStringLiteral("more than %1 entity declarations").arg(maxEntityDeclarations)
                             << "on line" << breach.line;
        d->domDocument = QDomDocument();
    } else if (!d->domDocument.setContent(d->bytes, true, &errorMessage, &errorLine, &errorColumn)) {
        qWarning().noquote() << errorMessage << "on line" << errorLine;
        // Replaces whatever the failed parse left, so callers can test the result with isNull().
        d->domDocument = QDomDocument();
    }
    // Set after failures too, so a malformed document is scanned and warned about once, not at
    // every call.
    d->parsed = true;
    return d->domDocument;
}

} // namespace Orvane
