#include <Orvane/documentsource.h>

#include "documentrepair_p.h"
#include "markuplimits_p.h"
#include "qtcompat_p.h"
#include "../jsonfeed/jsonvalues_p.h"
#include <Orvane/jsonfeed/parser.h>

#include <QDebug>

#include <cstring>

namespace Orvane {

class DocumentSourcePrivate
{
public:
    QByteArray bytes;
    QString url;
    QDomDocument domDocument;
    bool parsed = true;
    unsigned int hash = 0;
    bool hashCalculated = true;
    bool lenient = false;
    QByteArray encodingHint;
    QStringList repairs;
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

static unsigned int djb2Hash(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return 0;
    quint32 hash = 5381;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0)
            break;
        hash = hash * 33 + byte;
    }
    return hash;
}

// Qt's XML reader detects neither UTF-32 nor UTF-16 without a byte order mark, and trips over a
// UTF-8 byte order mark followed by a declaration that names an ASCII-compatible encoding. For
// those the encoding is told by the first four bytes, as the XML recommendation's autodetection
// does; the codec named here then decodes the bytes. Null for everything else, which Qt reads
// itself.
static const char *encodingQtCannotDetect(const QByteArray &bytes)
{
    if (bytes.size() < 4)
        return nullptr;
    const auto b = [&bytes](int i) { return static_cast<unsigned char>(bytes.at(i)); };
    if (b(0) == 0x00 && b(1) == 0x00 && b(2) == 0xFE && b(3) == 0xFF)
        return "UTF-32BE";
    if (b(0) == 0xFF && b(1) == 0xFE && b(2) == 0x00 && b(3) == 0x00)
        return "UTF-32LE";
    if (b(0) == 0x00 && b(1) == 0x00 && b(2) == 0x00 && b(3) == 0x3C)
        return "UTF-32BE";
    if (b(0) == 0x3C && b(1) == 0x00 && b(2) == 0x00 && b(3) == 0x00)
        return "UTF-32LE";
    if (b(0) == 0x00 && b(1) == 0x3C && b(2) == 0x00 && b(3) == 0x3F)
        return "UTF-16BE";
    if (b(0) == 0x3C && b(1) == 0x00 && b(2) == 0x3F && b(3) == 0x00)
        return "UTF-16LE";
    if (b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF)
        return "UTF-8";
    return nullptr;
}

// Qt's reader keeps a reference to an entity nobody declared as an empty node and reports no
// error, so the text it stands for would silently vanish. Without an external DTD subset, which
// might declare it, such a reference makes the document not well-formed. (An external entity the
// internal subset declares is left as such a node too, since nothing is fetched; it is declared.)
// Returns the first one.
static QDomNode undeclaredEntityReference(const QDomDocument &document)
{
    const QDomDocumentType doctype = document.doctype();
    if (!doctype.isNull() && (!doctype.systemId().isEmpty() || !doctype.publicId().isEmpty()))
        return QDomNode();
    QDomNode node = document.documentElement();
    while (!node.isNull()) {
        if (node.isEntityReference() && (doctype.isNull() || !doctype.entities().contains(node.nodeName())))
            return node;
        if (node.hasChildNodes()) {
            node = node.firstChild();
            continue;
        }
        while (!node.isNull() && node.nextSibling().isNull())
            node = node.parentNode();
        if (!node.isNull())
            node = node.nextSibling();
    }
    return QDomNode();
}

// Whether the bytes may hold a reference to an entity other than the five XML predefines, so
// that the walk above is needed at all. Only ASCII-compatible bytes are scanned; for anything
// else (UTF-16, UTF-32) the answer is yes.
static bool mayReferToOtherEntities(const QByteArray &bytes)
{
    if (bytes.size() >= 2 && (bytes.at(0) == '\0' || bytes.at(1) == '\0'
                              || static_cast<unsigned char>(bytes.at(0)) >= 0xFE))
        return true;
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    while ((p = static_cast<const char *>(std::memchr(p, '&', size_t(end - p))))) {
        ++p;
        const char *name = p;
        while (p < end && !std::strchr(";&<> \t\r\n\"'", *p))
            ++p;
        if (p == end || *p != ';' || *name == '#')
            continue;
        const QByteArray reference(name, int(p - name));
        if (reference != "amp" && reference != "lt" && reference != "gt" && reference != "quot"
            && reference != "apos")
            return true;
    }
    return false;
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

namespace {

// Why a strict read failed: the reader's message and line, or the limit that refused the bytes.
struct ReadFailure
{
    QString message;
    int line = 0;
};

// A reference to an entity nobody declared makes the document not well-formed (see above).
bool undeclaredEntityCheck(const QByteArray &bytes, QDomDocument &document, ReadFailure &failure)
{
    if (!mayReferToOtherEntities(bytes))
        return true;
    const QDomNode entity = undeclaredEntityReference(document);
    if (entity.isNull())
        return true;
    failure = {QStringLiteral("undeclared entity &%1;").arg(entity.nodeName()), entity.lineNumber()};
    document = QDomDocument();
    return false;
}

// Reads the bytes strictly into the document; false with the reason when they are not
// well-formed or break a markup limit.
bool readStrictly(const QByteArray &bytes, QDomDocument &document, ReadFailure &failure)
{
    int errorColumn = 0;
    // Too deep a document never reaches the DOM, which would overflow the stack on it, nor does
    // one with more namespace declarations in scope, attributes on an element or entity
    // declarations than the DOM handles in reasonable time; all are treated as not well-formed.
    const MarkupLimitBreach breach = findMarkupLimitBreach(bytes);
    if (breach.kind == MarkupLimitBreach::Depth) {
        failure = {QStringLiteral("elements nested deeper than %1 levels").arg(maxElementDepth), breach.line};
    } else if (breach.kind == MarkupLimitBreach::NamespaceDeclarations) {
        failure = {QStringLiteral("more than %1 namespace declarations in scope").arg(maxNamespaceDeclarations), breach.line};
    } else if (breach.kind == MarkupLimitBreach::Attributes) {
        failure = {QStringLiteral("more than %1 attributes on an element").arg(maxAttributesPerElement), breach.line};
    } else if (breach.kind == MarkupLimitBreach::EntityDeclarations) {
        failure = {QStringLiteral("more than %1 entity declarations").arg(maxEntityDeclarations), breach.line};
    } else if (!QtCompat::setDomContent(document, bytes, &failure.message, &failure.line, &errorColumn)) {
        // Bytes Qt reads keep going its way; only where it failed is the encoding detected here.
        // Decoded text makes the reader ignore the declared encoding, which this detection
        // overrules anyway.
        const char *encoding = encodingQtCannotDetect(bytes);
        const QString text = encoding ? QtCompat::decodeText(bytes, encoding) : QString();
        if (!text.isNull() && QtCompat::setDomContent(document, text, &failure.message, &failure.line, &errorColumn))
            return undeclaredEntityCheck(bytes, document, failure);
        document = QDomDocument();
        return false;
    } else {
        return undeclaredEntityCheck(bytes, document, failure);
    }
    document = QDomDocument();
    return false;
}

} // namespace

QDomDocument DocumentSource::asDomDocument() const
{
    if (d->parsed)
        return d->domDocument;
    d->parsed = true;

    // Bytes that begin like a JSON object can never be XML, and the XML reader would only
    // complain about their first character: say instead what they are as JSON.
    if (JSONFeed::Parser::looksLikeJsonObject(d->bytes)) {
        qWarning().noquote() << JSONFeed::whyJsonHasNoDom(d->bytes);
        return d->domDocument;
    }

    const QByteArray transcoded = transcodeWithHint(d->bytes, d->encodingHint);
    ReadFailure failure;
    if (readStrictly(transcoded.isNull() ? d->bytes : transcoded, d->domDocument, failure))
        return d->domDocument;
    if (d->lenient && readRepaired())
        return d->domDocument;
    qWarning().noquote() << failure.message << "on line" << failure.line;
    return d->domDocument;
}

// The repairs that lose least first; the element structure is rebuilt only where they were not
// enough.
bool DocumentSource::readRepaired() const
{
    ReadFailure ignored;
    DocumentRepair repair = repairDocument(d->bytes, d->encodingHint, false);
    if (!readStrictly(repair.bytes, d->domDocument, ignored)) {
        repair = repairDocument(d->bytes, d->encodingHint, true);
        if (!readStrictly(repair.bytes, d->domDocument, ignored))
            return false;
    }
    d->repairs = repair.repairs;
    if (d->repairs.isEmpty())
        d->repairs << QStringLiteral("document re-encoded as UTF-8");
    return true;
}

void DocumentSource::setLenient(bool lenient)
{
    d->lenient = lenient;
}

bool DocumentSource::isLenient() const
{
    return d->lenient;
}

bool DocumentSource::wasRepaired() const
{
    return !d->repairs.isEmpty();
}

QStringList DocumentSource::repairs() const
{
    return d->repairs;
}

void DocumentSource::setEncodingHint(const QByteArray &charset)
{
    d->encodingHint = charset;
}

QByteArray DocumentSource::encodingHint() const
{
    return d->encodingHint;
}

} // namespace Orvane
