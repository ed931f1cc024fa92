#ifndef ORVANE_JSONFEED_PARSER_H
#define ORVANE_JSONFEED_PARSER_H

#include "../abstractparser.h"

#include <QByteArray>

namespace Orvane {
namespace JSONFeed {

/**
 * The parser of JSON Feed 1.0 and 1.1 ("json"). It accepts a source whose bytes, after an
 * optional UTF-8 byte order mark and white space, are one valid JSON object with a "version"
 * that is a published version URL ("https://jsonfeed.org/version/1" or ".../1.1"), and no object
 * that repeats a key. A lenient source (DocumentSource::setLenient) reads the first member of
 * each repeated key and takes a version written with http: or a trailing slash, each with a
 * repair note. JSON must be UTF-8: bytes in UTF-16 or UTF-32 are refused, with a message that
 * says so. It never asks the source for its XML DOM.
 *
 * The process-wide collection tries it first, before the XML parsers: its test rejects any
 * XML document at the first byte that is not white space (a '<', never a '{'), so XML input
 * costs it nothing and reaches the XML parsers with the same results as before, while JSON
 * input never reaches them and so is never parsed as XML, and writes no "not well-formed"
 * warning.
 *
 * Bytes that begin like a JSON object but are not a JSON Feed (invalid or truncated JSON, or
 * an object without the version) are declined, so the parse ends as for any other bytes that
 * are not well-formed XML: MalformedXml, with the one warning, which the source words as what
 * is wrong with them as JSON. NoParserAccepted keeps its meaning, well-formed XML of no known
 * format. A partial feed is never reported as success.
 *
 * Stateless; acceptance parses the JSON once, and parse() parses it again.
 */
class ORVANE_EXPORT Parser : public AbstractParser
{
public:
    Parser();
    Parser(const Parser &other);
    Parser &operator=(const Parser &other);
    ~Parser() override;

    bool accept(const DocumentSource &source) const override;
    /// Never a null pointer; the document is a JSONFeed::Document, invalid when the bytes are
    /// no JSON Feed.
    SpecificDocumentPtr parse(const DocumentSource &source) const override;
    /// "json"
    QString format() const override;

    /// The cheap first test: after an optional byte order mark and JSON white space, the first
    /// character is '{', in UTF-8 or (to be refused as JSON, not as XML) in UTF-16 or UTF-32.
    /// No XML document passes it.
    static bool looksLikeJsonObject(const QByteArray &bytes);
};

} // namespace JSONFeed
} // namespace Orvane

#endif
