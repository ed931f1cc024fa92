#include "documentsource_p.h"

#include "documentrepair_p.h"
#include "nonxmlsyntax_p.h"
#include "xmlreader_p.h"

#include <QDebug>
#include <QHash>

#include <utility>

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
    QString errorString;
    int errorLine = 0;
    int errorColumn = 0;
    QList<QDomDocument> followingDocuments;
    QHash<const NonXmlSyntax *, QSharedPointer<const SyntaxReading>> readings;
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

// The bytes read in the syntax once, on the record every copy shares.
static const SyntaxReading &readingOf(DocumentSourcePrivate &d, const NonXmlSyntax &syntax)
{
    QSharedPointer<const SyntaxReading> &reading = d.readings[&syntax];
    if (!reading) {
        reading.reset(syntax.read(d.bytes, d.lenient));
        d.repairs += reading->repairs;
    }
    return *reading;
}

QList<QDomDocument> DocumentSourceInternals::takeFollowingDocuments(const DocumentSource &source)
{
    return std::exchange(source.d->followingDocuments, QList<QDomDocument>());
}

void DocumentSourceInternals::addRepair(const DocumentSource &source, const QString &repair)
{
    source.d->repairs << repair;
}

const SyntaxReading &DocumentSourceInternals::reading(const DocumentSource &source, const NonXmlSyntax &syntax)
{
    return readingOf(*source.d, syntax);
}

// Where the other syntax breaks, as the line and the column in characters; the start for a
// problem of the whole document.
static void reportSyntaxProblem(DocumentSourcePrivate &d, const NonXmlSyntax &syntax)
{
    const SyntaxProblem problem = syntax.whyNoDom(readingOf(d, syntax));
    const int offset = qBound(0, problem.offset, d.bytes.size());
    const int lineStart = offset == 0 ? 0 : d.bytes.lastIndexOf('\n', offset - 1) + 1;
    d.errorString = problem.message;
    d.errorLine = d.bytes.left(offset).count('\n') + 1;
    d.errorColumn = QString::fromUtf8(d.bytes.mid(lineStart, offset - lineStart)).size() + 1;
    if (problem.offset < 0)
        qWarning().noquote() << problem.message;
    else
        qWarning().noquote() << problem.message << "on line" << d.errorLine;
}

// Reads the bytes strictly into the document; false with the reason when they are not
// well-formed or break a markup limit. Namespaces written in a variant read as their canonical
// URI. With boundPrefixes, undeclared prefixes are bound and listed there instead of refused.
static bool readStrictly(const QByteArray &bytes, QDomDocument &document, XmlReadError &failure,
                         QMap<QString, QString> *boundPrefixes = nullptr)
{
    XmlNamespaceHandling namespaces;
    namespaces.canonicalNamespaces = true;
    namespaces.bindUndeclaredPrefixes = boundPrefixes != nullptr;
    namespaces.boundPrefixes = boundPrefixes;
    document = readXmlDocument(bytes, &failure, MarkupLimits(), namespaces);
    return !document.isNull();
}

// The repair log's line for each undeclared prefix lenient reading bound.
static QStringList prefixRepairs(const QMap<QString, QString> &boundPrefixes)
{
    QStringList lines;
    for (auto bound = boundPrefixes.cbegin(); bound != boundPrefixes.cend(); ++bound)
        lines << QStringLiteral("undeclared prefix %1: bound to %2").arg(bound.key(), bound.value());
    return lines;
}

// The document in the text from the given position, after the markup repairs; the element
// structure is rebuilt only where the other repairs were not enough and it would change
// something. Refused when no repair makes it read.
static DocumentRepair readRepairedMarkup(const RepairedText &text, int from, QDomDocument &document)
{
    XmlReadError ignored;
    QMap<QString, QString> boundPrefixes;
    DocumentRepair repair = repairMarkup(text, false, MarkupLimits(), from);
    bool read = !repair.refused && readStrictly(repair.bytes, document, ignored, &boundPrefixes);
    if (!read && !repair.refused && repair.structureBroken) {
        boundPrefixes.clear();
        repair = DocumentRepair();
        repair = repairMarkup(text, true, MarkupLimits(), from);
        read = !repair.refused && readStrictly(repair.bytes, document, ignored, &boundPrefixes);
    }
    repair.refused = !read;
    repair.repairs += prefixRepairs(boundPrefixes);
    return repair;
}

static bool sameDocumentElement(const QDomDocument &a, const QDomDocument &b)
{
    const QDomElement x = a.documentElement();
    const QDomElement y = b.documentElement();
    return x.namespaceURI() == y.namespaceURI() && x.localName() == y.localName() && x.tagName() == y.tagName();
}

// Documents concatenated after the first, kept where their document element is the first's, for
// the format's parser to take their items from; one after another, so that any number of them
// is read in time linear in the text.
static void readFollowingDocuments(DocumentSourcePrivate *d, const RepairedText &text, int from)
{
    // Each is a DOM of its own until a parser takes its items: their number is bounded, as
    // elements in a document are.
    const int maxFollowingDocuments = MarkupLimits().maxDepth;
    int dropped = 0;
    while (from >= 0) {
        if (d->followingDocuments.size() >= maxFollowingDocuments) {
            ++dropped;
            break;
        }
        QDomDocument document;
        const DocumentRepair repair = readRepairedMarkup(text, from, document);
        if (!repair.refused && sameDocumentElement(document, d->domDocument))
            d->followingDocuments << document;
        else
            ++dropped;
        from = repair.nextDocumentAt;
    }
    if (dropped)
        d->repairs << QStringLiteral("documents after the first that the first cannot take dropped (%1)").arg(dropped);
}

// The decoding repairs run first, so that bytes invalid in their encoding are read as meant
// even where the strict reader would take them; the markup repairs only where the text still
// does not read, the element structure rebuilt only where that was not enough and would change
// something. The failure is the strict reader's on the bytes as they are.
static bool readLeniently(DocumentSourcePrivate *d, const QByteArray &bytes, XmlReadError &failure)
{
    XmlReadError ignored;
    const RepairedText text = repairCharacters(d->bytes, d->encodingHint);
    const bool decodingRepaired = !text.repairs.isEmpty();
    if (decodingRepaired ? readStrictly(text.text, d->domDocument, ignored) : readStrictly(bytes, d->domDocument, failure)) {
        d->repairs = text.repairs;
        return true;
    }
    DocumentRepair repair = readRepairedMarkup(text, 0, d->domDocument);
    if (repair.refused) {
        if (decodingRepaired)
            readStrictly(bytes, d->domDocument, failure);
        return false;
    }
    d->repairs = repair.repairs;
    readFollowingDocuments(d, text, repair.nextDocumentAt);
    if (d->repairs.isEmpty())
        d->repairs << QStringLiteral("document re-encoded as UTF-8");
    return true;
}

QDomDocument DocumentSource::asDomDocument() const
{
    if (d->parsed)
        return d->domDocument;
    d->parsed = true;

    // Bytes another syntax claims can never be XML, and the XML reader would only complain
    // about their first character: say instead what they are in their own syntax.
    if (const NonXmlSyntax *syntax = nonXmlSyntaxClaiming(d->bytes)) {
        reportSyntaxProblem(*d, *syntax);
        return d->domDocument;
    }

    const QByteArray transcoded = transcodeWithHint(d->bytes, d->encodingHint);
    const QByteArray &bytes = transcoded.isNull() ? d->bytes : transcoded;
    XmlReadError failure;
    if (d->lenient ? readLeniently(d.data(), bytes, failure) : readStrictly(bytes, d->domDocument, failure))
        return d->domDocument;
    d->errorString = failure.message;
    d->errorLine = failure.line;
    d->errorColumn = failure.column;
    qWarning().noquote() << failure.message << "on line" << failure.line;
    return d->domDocument;
}

QString DocumentSource::errorString() const
{
    return d->errorString;
}

int DocumentSource::errorLine() const
{
    return d->errorLine;
}

int DocumentSource::errorColumn() const
{
    return d->errorColumn;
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
