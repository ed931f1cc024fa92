#include <Orvane/jsonfeed/parser.h>

#include "jsonsyntax_p.h"
#include <Orvane/documentsource.h>
#include <Orvane/jsonfeed/document.h>

namespace Orvane {
namespace JSONFeed {

Parser::Parser() = default;
Parser::Parser(const Parser &other) = default;
Parser &Parser::operator=(const Parser &other) = default;
Parser::~Parser() = default;

bool Parser::looksLikeJsonObject(const QByteArray &bytes)
{
    int i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < bytes.size()) {
        switch (bytes.at(i)) {
        case ' ': case '\t': case '\n': case '\r':
            ++i;
            break;
        default:
            return bytes.at(i) == '{';
        }
    }
    return false;
}

bool Parser::accept(const DocumentSource &source) const
{
    const QByteArray bytes = source.asByteArray();
    return looksLikeJsonObject(bytes) && documentOf(jsonReadingOf(source), source.url()).isValid();
}

SpecificDocumentPtr Parser::parse(const DocumentSource &source) const
{
    const QByteArray bytes = source.asByteArray();
    if (!looksLikeJsonObject(bytes))
        return SpecificDocumentPtr(new Document);
    return SpecificDocumentPtr(new Document(documentOf(jsonReadingOf(source), source.url())));
}

QString Parser::format() const
{
    return QStringLiteral("json");
}

} // namespace JSONFeed
} // namespace Orvane
