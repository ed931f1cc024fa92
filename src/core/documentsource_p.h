#ifndef ORVANE_DOCUMENTSOURCE_P_H
#define ORVANE_DOCUMENTSOURCE_P_H

#include "nonxmlsyntax_p.h"
#include <Orvane/documentsource.h>

namespace Orvane {

struct DocumentSourceInternals
{
    /// The bytes read in the syntax, on the first call; like the DOM, the reading is kept on the
    /// record every copy shares, so a parser's accept() and parse() and the DOM's error report
    /// read the bytes once between them.
    static const SyntaxReading &reading(const DocumentSource &source, const NonXmlSyntax &syntax);
};

} // namespace Orvane

#endif
