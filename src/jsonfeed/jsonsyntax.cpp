#include "jsonsyntax_p.h"

#include "../core/documentsource_p.h"
#include <Orvane/jsonfeed/parser.h>

namespace Orvane {
namespace JSONFeed {

namespace {

class JsonSyntax : public NonXmlSyntax
{
public:
    bool claims(const QByteArray &bytes) const override
    {
        return Parser::looksLikeJsonObject(bytes);
    }

    SyntaxReading *read(const QByteArray &bytes, bool lenient) const override
    {
        return new JsonReading(readJson(bytes, lenient));
    }

    SyntaxProblem whyNoDom(const SyntaxReading &reading) const override
    {
        return whyJsonHasNoDom(static_cast<const JsonReading &>(reading));
    }
};

} // namespace

const NonXmlSyntax &jsonSyntax()
{
    static const JsonSyntax syntax;
    return syntax;
}

const JsonReading &jsonReadingOf(const DocumentSource &source)
{
    // Every reading kept under this syntax was made by its read(), so it is a JsonReading.
    return static_cast<const JsonReading &>(DocumentSourceInternals::reading(source, jsonSyntax()));
}

} // namespace JSONFeed
} // namespace Orvane
