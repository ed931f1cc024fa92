/*
 * Keeps one lazily created set of RDF terms, shared through self() and deleted when the
 * QCoreApplication is destroyed.
 */
#include "rdfvocab.h"

#include "property.h"
#include "resource.h"

#include <QCoreApplication>

namespace Orvane {
namespace RDF {

class RDFVocabPrivate
{
public:
    QString namespaceURI;
    // A resource rather than a property, since Seq names a class of containers.
    ResourcePtr seq;
    PropertyPtr type;
    PropertyPtr li;
};

namespace {

RDFVocab *instance = nullptr;

void deleteInstance()
{
    delete instance;
    instance = nullptr;
}

} // namespace

RDFVocab *RDFVocab::self()
{
    if (!instance) {
        instance = new RDFVocab;
        qAddPostRoutine(deleteInstance);
    }
    return instance;
}

RDFVocab::RDFVocab()
    : d(new RDFVocabPrivate)
{
    // Ends in '#', so appending a local name yields a full URI ending in, say, #type; it must be
    // set before the nodes are built.
    d->namespaceURI = QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#");
    d->seq = ResourcePtr(new Resource(d->namespaceURI + QLatin1String("Seq")));
    d->type = PropertyPtr(new Property(d->namespaceURI + QLatin1String("type")));
    d->li = PropertyPtr(new Property(d->namespaceURI + QLatin1String("li")));
}

RDFVocab::~RDFVocab()
{
    delete d;
}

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
