/*
 * Builds the RDF syntax terms Seq, type and li when the vocabulary is constructed and hands out
 * those same nodes afterwards; self() supplies the process-wide instance, and the getters only
 * read what its constructor stored.
 */
#include <Orvane/rdf/rdfvocab.h>

#include "vocabulary_p.h"

namespace Orvane {
namespace RDF {

class RDFVocabPrivate
{
public:
    QString namespaceURI;
    ResourcePtr seq;
    PropertyPtr type;
    PropertyPtr li;
};

RDFVocab *RDFVocab::self()
{
    return VocabularySlot<RDFVocab>::instance([] { return new RDFVocab; });
}

RDFVocab::RDFVocab()
    : d(new RDFVocabPrivate)
{
    // Must be set before the terms, whose URIs are built from it.
    d->namespaceURI = QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#");
    d->seq = vocabularyClass(d->namespaceURI, "Seq");
    d->type = vocabularyProperty(d->namespaceURI, "type");
    d->li = vocabularyProperty(d->namespaceURI, "li");
}

RDFVocab::~RDFVocab() = default;

QString RDFVocab::namespaceURI()
{
    return d->namespaceURI;
}

ResourcePtr RDFVocab::seq()
{
    return d->seq;
}

PropertyPtr RDFVocab::type()
{
    return d->type;
}

PropertyPtr RDFVocab::li()
{
    return d->li;
}

} // namespace RDF
} // namespace Orvane
