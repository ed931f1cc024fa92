/*
 * Recognises JSON Feed sources and builds documents from them. accept() and parse() both look at
 * the first characters before asking for the JSON reading, so other formats cost no JSON parse,
 * and both use the reading kept with the source, so accepting and then parsing reads the bytes
 * once.
 */
#include <Orvane/jsonfeed/parser.h>

#include "jsonsyntax_p.h"
#include "../core/qtcompat_p.h"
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
    const QByteArray wide = wideJsonEncoding(bytes);
    if (!wide.isEmpty()) {
        // The first few characters are enough; 64 bytes hold whole units of either width.
        QString start = QtCompat::decodeText(bytes.left(64), wide);
        // trimmed() does not count the byte order mark as space, so it would hide the brace.
        if (start.startsWith(QChar(0xfeff)))
            start.remove(0, 1);
        return start.trimmed().startsWith(QLatin1Char('{'));
    }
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
    // Empty input, or nothing but whitespace.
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
    // Callers get a default-constructed document here, not a null pointer.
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
