/*
 * Implements the text node of the RDF store. Text and id live in a record that copies share; a
 * default-constructed literal has no record, and that absence is what makes it null.
 */
#include <Orvane/rdf/literal.h>

#include <Orvane/rdf/nodevisitor.h>

namespace Orvane {
namespace RDF {

class LiteralPrivate
{
public:
    QString text;
    unsigned int id = 0;
};

Literal::Literal() = default;

Literal::Literal(const QString &text)
    : d(QSharedPointer<LiteralPrivate>::create())
{
    d->text = text;
    d->id = nextId();
}

Literal::Literal(const Literal &other)
    : Node(other)
    , d(other.d)
{
}

Literal::~Literal() = default;

// A visitor that returns false from visitLiteral() gets the node again through the general
// visitNode().
void Literal::accept(NodeVisitor *visitor, NodePtr self)
{
    if (!visitor->visitLiteral(self.staticCast<Literal>()))
        visitor->visitNode(self);
}

// Compares text, not ids. Two null literals are equal, but a null one differs from one holding an
// empty text.
bool Literal::operator==(const Node &other) const
{
    const Literal *o = dynamic_cast<const Literal *>(&other);
    if (!o)
        return false;
    if (!d || !o->d)
        return !d && !o->d;
    return d->text == o->d->text;
}

Node *Literal::clone() const
{
    return new Literal(*this);
}

bool Literal::isNull() const
{
    return !d;
}

bool Literal::isResource() const
{
    return false;
}

bool Literal::isProperty() const
{
    return false;
}

bool Literal::isLiteral() const
{
    return true;
}

bool Literal::isSequence() const
{
    return false;
}

bool Literal::isAnon() const
{
    return false;
}

unsigned int Literal::id() const
{
    return d ? d->id : 0;
}

QString Literal::text() const
{
    return d ? d->text : QString();
}

// A literal keeps no reference to a model, so there is nothing to record here.
void Literal::setModel(const Model &)
{
}

// The new id shows in every copy sharing the record; a null literal keeps id 0.
void Literal::setId(unsigned int id)
{
    if (d)
        d->id = id;
}

Literal &Literal::operator=(const Literal &other)
{
    d = other.d;
    return *this;
}

Literal::operator QString() const
{
    return text();
}

} // namespace RDF
} // namespace Orvane
