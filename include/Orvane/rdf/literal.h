#ifndef ORVANE_RDF_LITERAL_H
#define ORVANE_RDF_LITERAL_H

#include "node.h"

namespace Orvane {
namespace RDF {

class LiteralPrivate;

/**
 * A text value in the RDF store. Literals are equal by text; they carry no model. Copies
 * share the record.
 */
class ORVANE_EXPORT Literal : public Node
{
public:
    /// A null literal.
    Literal();
    /// A new literal with the next node id.
    explicit Literal(const QString &text);
    Literal(const Literal &other);
    ~Literal() override;

    void accept(NodeVisitor *visitor, NodePtr self) override;
    bool operator==(const Node &other) const override;
    Node *clone() const override;

    bool isNull() const override;
    bool isResource() const override;
    bool isProperty() const override;
    bool isLiteral() const override;
    bool isSequence() const override;
    bool isAnon() const override;
    unsigned int id() const override;
    QString text() const override;
    /// Does nothing: literals are not tied to a model.
    void setModel(const Model &model) override;
    void setId(unsigned int id) override;

    virtual Literal &operator=(const Literal &other);
    virtual operator QString() const;

private:
    QSharedPointer<LiteralPrivate> d;
};

} // namespace RDF
} // namespace Orvane

#endif
