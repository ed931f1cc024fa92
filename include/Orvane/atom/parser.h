#ifndef ORVANE_ATOM_PARSER_H
#define ORVANE_ATOM_PARSER_H

#include "../abstractparser.h"

namespace Orvane {
namespace Atom {

/**
 * The format parser for Atom ("atom"). It accepts any root element in the Atom 1.0 or 0.3
 * namespace and builds a FeedDocument; Atom 0.3 feeds are first rewritten into an Atom 1.0
 * DOM of their own, leaving the source's DOM as it was. Stateless.
 */
class ORVANE_EXPORT Parser : public AbstractParser
{
public:
    Parser();
    Parser(const Parser &other);
    Parser &operator=(const Parser &other);
    ~Parser() override;

    bool accept(const DocumentSource &source) const override;
    /// Never null; a document the feed model cannot use is invalid (a stand-alone entry, a
    /// 0.3 feed without version="0.3", any other root element).
    SpecificDocumentPtr parse(const DocumentSource &source) const override;
    QString format() const override;
};

} // namespace Atom
} // namespace Orvane

#endif
