/*
 * Provides the fifteen Dublin Core terms as properties that are built together with the single
 * instance. Callers go through self() and then ask for a term; each accessor returns another
 * handle to the property made in the constructor, so asking repeatedly creates no new nodes. The
 * private class holds the namespace and the terms, which are not reassigned after construction.
 */
#include <Orvane/rdf/dublincorevocab.h>

#include <Orvane/constants.h>
#include "vocabulary_p.h"

namespace Orvane {
namespace RDF {

// A new term needs a member here, a line in the constructor and an accessor. A member the
// constructor does not fill stays a null pointer.
class DublinCoreVocabPrivate
{
public:
    QString namespaceURI;
    PropertyPtr contributor;
    PropertyPtr coverage;
    PropertyPtr creator;
    PropertyPtr date;
    PropertyPtr description;
    PropertyPtr format;
    PropertyPtr identifier;
    PropertyPtr language;
    PropertyPtr publisher;
    PropertyPtr relation;
    PropertyPtr rights;
    PropertyPtr source;
    PropertyPtr subject;
    PropertyPtr title;
    PropertyPtr type;
};

DublinCoreVocab *DublinCoreVocab::self()
{
    // Construction is passed as a function, leaving it to the slot to call it when an instance is
    // needed.
    return VocabularySlot<DublinCoreVocab>::instance([] { return new DublinCoreVocab; });
}

DublinCoreVocab::DublinCoreVocab()
    : d(new DublinCoreVocabPrivate)
{
    // Has to come first: each term below is built from this namespace and its local name.
    d->namespaceURI = dublinCoreNamespace();
    d->contributor = vocabularyProperty(d->namespaceURI, "contributor");
    d->coverage = vocabularyProperty(d->namespaceURI, "coverage");
    d->creator = vocabularyProperty(d->namespaceURI, "creator");
    d->date = vocabularyProperty(d->namespaceURI, "date");
    d->description = vocabularyProperty(d->namespaceURI, "description");
    d->format = vocabularyProperty(d->namespaceURI, "format");
    d->identifier = vocabularyProperty(d->namespaceURI, "identifier");
    d->language = vocabularyProperty(d->namespaceURI, "language");
    d->publisher = vocabularyProperty(d->namespaceURI, "publisher");
    d->relation = vocabularyProperty(d->namespaceURI, "relation");
    d->rights = vocabularyProperty(d->namespaceURI, "rights");
    d->source = vocabularyProperty(d->namespaceURI, "source");
    d->subject = vocabularyProperty(d->namespaceURI, "subject");
    d->title = vocabularyProperty(d->namespaceURI, "title");
    d->type = vocabularyProperty(d->namespaceURI, "type");
}

// Defaulted here, where the private class is complete, which an owning pointer needs in order to
// delete it.
DublinCoreVocab::~DublinCoreVocab() = default;

const QString &DublinCoreVocab::namespaceURI() const
{
    // A reference into this object, so it is valid only as long as the vocabulary lives; the term
    // accessors return handles that keep their property alive by themselves.
    return d->namespaceURI;
}

PropertyPtr DublinCoreVocab::contributor() const
{
    return d->contributor;
}

PropertyPtr DublinCoreVocab::coverage() const
{
    return d->coverage;
}

PropertyPtr DublinCoreVocab::creator() const
{
    return d->creator;
}

PropertyPtr DublinCoreVocab::date() const
{
    return d->date;
}

PropertyPtr DublinCoreVocab::description() const
{
    return d->description;
}

PropertyPtr DublinCoreVocab::format() const
{
    return d->format;
}

PropertyPtr DublinCoreVocab::identifier() const
{
    return d->identifier;
}

PropertyPtr DublinCoreVocab::language() const
{
    return d->language;
}

PropertyPtr DublinCoreVocab::publisher() const
{
    return d->publisher;
}

PropertyPtr DublinCoreVocab::relation() const
{
    return d->relation;
}

PropertyPtr DublinCoreVocab::rights() const
{
    return d->rights;
}

PropertyPtr DublinCoreVocab::source() const
{
    return d->source;
}

PropertyPtr DublinCoreVocab::subject() const
{
    return d->subject;
}

PropertyPtr DublinCoreVocab::title() const
{
    return d->title;
}

PropertyPtr DublinCoreVocab::type() const
{
    // The Dublin Core term, separate from the type property of RDFVocab that states a node's kind
    // when a model is read.
    return d->type;
}

} // namespace RDF
} // namespace Orvane
