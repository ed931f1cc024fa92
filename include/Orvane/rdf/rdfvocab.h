#ifndef ORVANE_RDF_RDFVOCAB_H
#define ORVANE_RDF_RDFVOCAB_H

#include "node.h"

#include <QScopedPointer>

namespace Orvane {
namespace RDF {

class RDFVocabPrivate;

/**
 * The RDF syntax terms that the store and its RDF/XML reader need. A process-wide instance,
 * created on first use without a lock and deleted when the application object is destroyed;
 * a later self() builds a fresh one. Each accessor hands out the same node on every call.
 */
class ORVANE_EXPORT RDFVocab
{
public:
    static RDFVocab *self();
    ~RDFVocab();

    QString namespaceURI();
    /// The class rdf:Seq.
    ResourcePtr seq();
    PropertyPtr type();
    PropertyPtr li();

private:
    RDFVocab();
    Q_DISABLE_COPY(RDFVocab)

    QScopedPointer<RDFVocabPrivate> d;
};

} // namespace RDF
} // namespace Orvane

#endif
