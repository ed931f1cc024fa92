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
    const auto instance = VocabularySlot<RDFVocab>::instance;
    return instance ? instance : VocabularySlot<RDFVocab>::install(new RDFVocab);
}

RDFVocab::RDFVocab()
    : d(new RDFVocabPrivate)
{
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
