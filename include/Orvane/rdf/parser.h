#ifndef ORVANE_RDF_PARSER_H
#define ORVANE_RDF_PARSER_H

#include "../abstractparser.h"

#include <QScopedPointer>

namespace Orvane {
namespace RDF {

class ParserPrivate;

/**
 * The parser of the RDF feed formats, RSS 1.0 and RSS 0.90, registered under "rdf". It accepts
 * every document whose root element is in the RDF syntax namespace, reads the graph into a
 * model and hands out the channel as an RDF::Document. RSS 0.90 documents are rewritten into
 * RSS 1.0 terms first, with an items sequence in document order.
 *
 * Parsing an RSS 0.90 document changes the DOM of the source: every 0.90 item gets a child
 * element recording its position.
 */
class ORVANE_EXPORT Parser : public AbstractParser
{
public:
    Parser();
    Parser(const Parser &other);
    ~Parser() override;
    Parser &operator=(const Parser &other);

    bool accept(const DocumentSource &source) const override;
    /// Never a null pointer: a document without a channel is invalid.
    SpecificDocumentPtr parse(const DocumentSource &source) const override;
    /// "rdf"
    QString format() const override;

private:
    QScopedPointer<ParserPrivate> d;
};

} // namespace RDF
} // namespace Orvane

#endif
