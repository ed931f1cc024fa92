#include <Orvane/atom/parser.h>

#include <Orvane/atom/content.h>
#include <Orvane/atom/entrydocument.h>
#include <Orvane/atom/feeddocument.h>
#include "parser_p.h"
#include <Orvane/constants.h>
#include <Orvane/documentsource.h>
#include "../core/documentsource_p.h"
#include "../core/xmlaccept_p.h"

#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QStringList>

namespace Orvane {
namespace Atom {

namespace {

// Atom 0.3 may carry a text construct or content base64-encoded (mode="base64"), which Atom 1.0
// allows only for content of a type that is neither text nor XML. Such an element gets the
// decoded text as its only child and loses its mode: a text construct becomes text, or html if
// its type names markup; content keeps its type, except that decoded XML becomes escaped HTML,
// as it is not parsed again (the markup limits checked the document, not what base64 hides).
// Content of any other type is already what 1.0 reads as base64 and stays as it is. Returns
// whether the element was decoded, its children then being complete.
bool decodeBase64Mode(QDomDocument &newDocument, const QDomElement &oldElement, QDomElement &newElement,
                      bool isTextConstruct)
{
    if (oldElement.attribute(QStringLiteral("mode")).compare(QLatin1String("base64"), Qt::CaseInsensitive) != 0)
        return false;
    const QString type = oldElement.attribute(QStringLiteral("type"), QStringLiteral("text/plain"));
    const Content::Format format = Content::mapTypeToFormat(type, QString());
    if (isTextConstruct) {
        const bool isMarkup = format == Content::EscapedHTML || format == Content::XML;
        newElement.setAttribute(QStringLiteral("type"), isMarkup ? QStringLiteral("html") : QStringLiteral("text"));
    } else if (format == Content::Binary) {
        return false;
    } else if (format == Content::XML) {
        newElement.setAttribute(QStringLiteral("type"), QStringLiteral("html"));
    }
    newElement.removeAttribute(QStringLiteral("mode"));
    const QByteArray decoded = QByteArray::fromBase64(oldElement.text().trimmed().toLatin1());
    newElement.appendChild(newDocument.createTextNode(QString::fromUtf8(decoded)));
    return true;
}

// Lenient reading: the entries of feeds concatenated after the first belong to it.
void appendFollowingEntries(const DocumentSource &source, QDomElement &feed)
{
    const QList<QDomDocument> following = DocumentSourceInternals::takeFollowingDocuments(source);
    int appended = 0;
    for (const QDomDocument &document : following) {
        for (QDomElement entry = document.documentElement().firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
            if (entry.localName() == QLatin1String("entry") && entry.namespaceURI() == feed.namespaceURI()) {
                feed.appendChild(feed.ownerDocument().importNode(entry, true));
                ++appended;
            }
        }
    }
    if (!following.isEmpty())
        DocumentSourceInternals::addRepair(source, QStringLiteral("entries of the %1 documents after the first appended (%2)")
                                                       .arg(following.size())
                                                       .arg(appended));
}

} // namespace

QDomDocument upgradeAtom03Document(const QDomDocument &document)
{
    QDomDocument newDocument = document.cloneNode(false).toDocument();
    const QHash<QString, QString> renamings = {
        {QStringLiteral("issued"), QStringLiteral("published")},
        {QStringLiteral("modified"), QStringLiteral("updated")},
        {QStringLiteral("url"), QStringLiteral("uri")},
        {QStringLiteral("copyright"), QStringLiteral("rights")},
        {QStringLiteral("tagline"), QStringLiteral("subtitle")},
    };
    for (QDomNode child = document.firstChild(); !child.isNull(); child = child.nextSibling())
        newDocument.appendChild(upgradeAtom03Node(newDocument, child, renamings));
    return newDocument;
}

QDomNode upgradeAtom03Node(QDomDocument &newDocument, const QDomNode &node,
                           const QHash<QString, QString> &renamings)
{
    if (!node.isElement())
        return node.cloneNode(true);

    const QDomElement oldElement = node.toElement();
    const bool isAtom03 = oldElement.namespaceURI() == atom0_3Namespace();
    const QString namespaceURI = isAtom03 ? atom1Namespace() : oldElement.namespaceURI();
    QString localName = oldElement.localName();
    if (isAtom03)
        localName = renamings.value(localName, localName);

    QDomElement newElement = newDocument.createElementNS(namespaceURI, localName);

    const QDomNamedNodeMap attributes = oldElement.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        if (!attribute.namespaceURI().isEmpty())
            newElement.setAttributeNS(attribute.namespaceURI(), attribute.name(), attribute.value());
        else
            newElement.setAttribute(attribute.name(), attribute.value());
    }

    if (namespaceURI == atom1Namespace()) {
        static const QStringList textConstructs = {
            QStringLiteral("title"), QStringLiteral("rights"),
            QStringLiteral("subtitle"), QStringLiteral("summary")};
        const bool isTextConstruct = textConstructs.contains(localName);
        if (isAtom03 && (isTextConstruct || localName == QLatin1String("content"))
            && decodeBase64Mode(newDocument, oldElement, newElement, isTextConstruct))
            return newElement;
        if (isTextConstruct) {
            // 0.3 names MIME types where 1.0 knows only text, html and xhtml.
            const QString type = newElement.attribute(QStringLiteral("type"), QStringLiteral("text/plain"));
            switch (Content::mapTypeToFormat(type, QString())) {
            case Content::EscapedHTML:
                newElement.setAttribute(QStringLiteral("type"), QStringLiteral("html"));
                break;
            case Content::XML:
                newElement.setAttribute(QStringLiteral("type"), QStringLiteral("xhtml"));
                break;
            case Content::PlainText:
            case Content::Binary:
                newElement.setAttribute(QStringLiteral("type"), QStringLiteral("text"));
                break;
            }
        } else if (localName == QLatin1String("generator") && newElement.hasAttribute(QStringLiteral("url"))) {
            newElement.setAttribute(QStringLiteral("uri"), newElement.attribute(QStringLiteral("url")));
        }
    }

    for (QDomNode child = oldElement.firstChild(); !child.isNull(); child = child.nextSibling())
        newElement.appendChild(upgradeAtom03Node(newDocument, child, renamings));
    return newElement;
}

Parser::Parser() = default;
Parser::Parser(const Parser &other) = default;
Parser &Parser::operator=(const Parser &other) = default;
Parser::~Parser() = default;

bool Parser::accept(const DocumentSource &source) const
{
    const QDomElement root = domForXmlAccept(source).documentElement();
    if (root.isNull())
        return false;
    return root.namespaceURI() == atom1Namespace() || root.namespaceURI() == atom0_3Namespace();
}

SpecificDocumentPtr Parser::parse(const DocumentSource &source) const
{
    QDomDocument document = source.asDomDocument();
    if (document.isNull())
        return SpecificDocumentPtr(new FeedDocument);

    // Qt's namedItem compares local names, so a root written with a prefix (legal Atom) is found.
    QDomElement feed = document.namedItem(QStringLiteral("feed")).toElement();
    if (!feed.isNull() && source.isLenient())
        appendFollowingEntries(source, feed);
    if (!feed.isNull() && feed.attribute(QStringLiteral("version")) == QLatin1String("0.3")) {
        document = upgradeAtom03Document(document);
        feed = document.namedItem(QStringLiteral("feed")).toElement();
    }
    if (!feed.isNull() && feed.namespaceURI() == atom1Namespace())
        return SpecificDocumentPtr(new FeedDocument(feed));

    // A lone entry has no place in the feed model: report it as an invalid document.
    const QDomElement entry = document.namedItem(QStringLiteral("entry")).toElement();
    if (!entry.isNull() && entry.namespaceURI() == atom1Namespace())
        return SpecificDocumentPtr(new EntryDocument);

    return SpecificDocumentPtr(new FeedDocument);
}

QString Parser::format() const
{
    return QStringLiteral("atom");
}

} // namespace Atom
} // namespace Orvane
