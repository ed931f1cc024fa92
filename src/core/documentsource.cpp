#include <Orvane/documentsource.h>

#include "xmlreader_p.h"

#include <QDebug>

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
    QString errorString;
    int errorLine = 0;
    int errorColumn = 0;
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
    XmlReadError error;
    d->domDocument = readXmlDocument(d->bytes, &error);
    if (d->domDocument.isNull()) {
        d->errorString = error.message;
        d->errorLine = error.line;
        d->errorColumn = error.column;
        qWarning().noquote() << error.message << "on line" << error.line;
    }
    d->parsed = true;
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

} // namespace Orvane
