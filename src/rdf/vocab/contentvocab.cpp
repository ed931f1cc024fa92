/*
 * Provides the content vocabulary's namespace and its one property, both set up when the single
 * instance is constructed.
 */
#include <Orvane/rdf/contentvocab.h>

#include <Orvane/constants.h>
#include "vocabulary_p.h"

namespace Orvane {
namespace RDF {

class ContentVocabPrivate
{
public:
    QString namespaceURI;
    PropertyPtr encoded;
};

ContentVocab *ContentVocab::self()
{
    return VocabularySlot<ContentVocab>::instance([] { return new ContentVocab; });
}

ContentVocab::ContentVocab()
    : d(new ContentVocabPrivate)
{
    // Must be set before the next line, which passes it on to build the property.
    d->namespaceURI = contentNameSpace();
    d->encoded = vocabularyProperty(d->namespaceURI, "encoded");
}

ContentVocab::~ContentVocab() = default;

const QString &ContentVocab::namespaceURI() const
{
    return d->namespaceURI;
}

PropertyPtr ContentVocab::encoded() const
{
    // Returns another handle to the same property object, not a new property.
    return d->encoded;
}

} // namespace RDF
} // namespace Orvane
