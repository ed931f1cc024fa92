#ifndef ORVANE_JSONFEED_JSONSYNTAX_P_H
#define ORVANE_JSONFEED_JSONSYNTAX_P_H

#include "jsonvalues_p.h"

namespace Orvane {

class DocumentSource;

namespace JSONFeed {

/// JSON as the XML layer learns of it: bytes that begin like a JSON object
/// (Parser::looksLikeJsonObject) are never XML, and a source says what is wrong with them as JSON.
/// One stateless instance for the library's lifetime.
const NonXmlSyntax &jsonSyntax();

/// The source's bytes read as JSON, once for all copies of the source.
const JsonReading &jsonReadingOf(const DocumentSource &source);

} // namespace JSONFeed
} // namespace Orvane

#endif
