#ifndef ORVANE_RSS2_PARSER_H
#define ORVANE_RSS2_PARSER_H

#include "../abstractparser.h"

namespace Orvane {
namespace RSS2 {

/**
 * The parser of element-based RSS (0.91 to 0.94 and 2.0): it accepts every well-formed
 * document whose root element is named rss, whatever its version says. A document without a
 * channel is still accepted; its RSS2::Document is invalid.
 */
class ORVANE_EXPORT Parser : public AbstractParser
{
public:
    Parser();
    Parser(const Parser &other);
    Parser &operator=(const Parser &other);
    ~Parser() override;

    bool accept(const DocumentSource &source) const override;
    /// Never a null pointer; the document is an RSS2::Document.
    SpecificDocumentPtr parse(const DocumentSource &source) const override;
    /// "rss2"
    QString format() const override;
};

} // namespace RSS2
} // namespace Orvane

#endif
