#include "nonxmlsyntax_p.h"

#include <vector>

namespace Orvane {

SyntaxReading::~SyntaxReading() = default;
NonXmlSyntax::~NonXmlSyntax() = default;

// Filled while the library loads, read only afterwards, so threads need no lock for it. Made on
// first use, whatever the order in which the library's static initialisers run.
static std::vector<const NonXmlSyntax *> &knownSyntaxes()
{
    static std::vector<const NonXmlSyntax *> syntaxes;
    return syntaxes;
}

void addNonXmlSyntax(const NonXmlSyntax *syntax)
{
    knownSyntaxes().push_back(syntax);
}

const NonXmlSyntax *nonXmlSyntaxClaiming(const QByteArray &bytes)
{
    for (const NonXmlSyntax *syntax : knownSyntaxes()) {
        if (syntax->claims(bytes))
            return syntax;
    }
    return nullptr;
}

} // namespace Orvane
