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

    /// Lenient reading: the documents concatenated after the first whose document element is
    /// the first's, for a format's parser to take their items from; handed out once.
    static QList<QDomDocument> takeFollowingDocuments(const DocumentSource &source);

    /// Lenient reading: what a format's parser read beyond its format's rules, listed with the
    /// other repairs.
    static void addRepair(const DocumentSource &source, const QString &repair);
};

} // namespace Orvane

#endif
