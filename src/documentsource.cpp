#include "documentsource.h"

#include <QDebug>
#include <QXmlStreamReader>

namespace Orvane {

namespace {

// Qt's DOM builder recurses once per element level, so hostile input nested some tens of
// thousands of levels deep overflows the stack inside setContent(). Such documents are
// refused before the DOM is built; real feeds, XHTML content included, nest a few dozen levels.
const int maxElementDepth = 4096;

// An iterative pre-scan. Where the stream reader stops on an error of its own first, the DOM
// builder gets the bytes as before and decides.
bool nestsTooDeep(const QByteArray &bytes)
{
    QXmlStreamReader reader(bytes);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > maxElementDepth)
                return true;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

} // namespace

class DocumentSourcePrivate
{
public:
    QByteArray bytes;
    QString url;
    QDomDocument domDocument;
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

QDomDocument DocumentSource::asDomDocument() const
{
    if (d->parsed)
        return d->domDocument;

    QString errorMessage;
    int errorLine = 0;
    int errorColumn = 0;
    if (nestsTooDeep(d->bytes)) {
        qWarning().noquote() << "Elements nested deeper than" << maxElementDepth << "levels";
        d->domDocument.clear();
    } else if (!d->domDocument.setContent(d->bytes, true, &errorMessage, &errorLine, &errorColumn)) {
        qWarning().noquote() << errorMessage << "on line" << errorLine;
        d->domDocument.clear();
    }
    d->parsed = true;
    return d->domDocument;
}

} // namespace Orvane
