/*
 * Recognises an RSS 2 document by its rss root and builds the Document; accept() and parse() are
 * independent, and parse() does not check the root itself.
 */
#include <Orvane/rss2/parser.h>

#include <Orvane/rss2/document.h>

#include <Orvane/documentsource.h>
#include "../core/xmlaccept_p.h"

namespace Orvane {
namespace RSS2 {

Parser::Parser() = default;
Parser::Parser(const Parser &other) = default;
Parser &Parser::operator=(const Parser &other) = default;
Parser::~Parser() = default;

bool Parser::accept(const DocumentSource &source) const
{
    // namedItem() looks at direct children of the document, so an rss element nested deeper is not
    // accepted.
    const QDomDocument document = domForXmlAccept(source);
    if (document.isNull())
        return false;
    return !document.namedItem(QStringLiteral("rss")).toElement().isNull();
}

SpecificDocumentPtr Parser::parse(const DocumentSource &source) const
{
    return SpecificDocumentPtr(new Document(Document::fromXML(source.asDomDocument())));
}

QString Parser::format() const
{
    return QStringLiteral("rss2");
}

} // namespace RSS2
} // namespace Orvane
