#include "documentsource_p.h"

#include "documentrepair_p.h"
#include "nonxmlsyntax_p.h"
#include "xmlreader_p.h"

#include <QDebug>
#include <QHash>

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
    XmlReadError failure;
    if (readStrictly(transcoded.isNull() ? d->bytes : transcoded, d->domDocument, failure))
        return d->domDocument;
    if (d->lenient && readRepaired())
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

// The repairs that lose least first; the element structure is rebuilt only where they were not
// enough, on the same repaired characters.
bool DocumentSource::readRepaired() const
{
    XmlReadError ignored;
    QMap<QString, QString> boundPrefixes;
    const RepairedText text = repairCharacters(d->bytes, d->encodingHint);
    DocumentRepair repair = repairMarkup(text, false);
    if (!readStrictly(repair.bytes, d->domDocument, ignored, &boundPrefixes)) {
        boundPrefixes.clear();
        repair = repairMarkup(text, true);
        if (!readStrictly(repair.bytes, d->domDocument, ignored, &boundPrefixes))
            return false;
    }
    d->repairs = repair.repairs + prefixRepairs(boundPrefixes);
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
