/*
 * Builds the Dublin Core property nodes once and hands the same ones to every caller. self()
 * creates the instance on first use and registers deleteInstance() to run when the
 * QCoreApplication is destroyed. The constructor fills the private object, and the term accessors
 * return its stored pointers, so asking for a term creates no new node.
 */
#include "dublincorevocab.h"

#include "../constants.h"
#include "property.h"
#include "resource.h"

#include <QCoreApplication>

namespace Orvane {
namespace RDF {

// One node per term; a new term needs a field here, a line in the constructor and an accessor.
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

namespace {

DublinCoreVocab *instance = nullptr;

// Nulls the pointer after the delete, so a later self() call makes a fresh instance and registers
// the routine again.
void deleteInstance()
{
    delete instance;
    instance = nullptr;
}

} // namespace

DublinCoreVocab *DublinCoreVocab::self()
{
    if (!instance) {
        instance = new DublinCoreVocab;
        // Sits inside the branch so that each instance registers the routine once.
        qAddPostRoutine(deleteInstance);
    }
    return instance;
}

DublinCoreVocab::DublinCoreVocab()
    : d(new DublinCoreVocabPrivate)
{
    // Must come first, since each URI below is this prefix plus a local name; "creator", for
    // example, is appended directly, with no separator added.
    d->namespaceURI = dublinCoreNamespace();
    d->contributor = PropertyPtr(new Property(d->namespaceURI + QLatin1String("contributor")));
    d->coverage = PropertyPtr(new Property(d->namespaceURI + QLatin1String("coverage")));
    d->creator = PropertyPtr(new Property(d->namespaceURI + QLatin1String("creator")));
    d->date = PropertyPtr(new Property(d->namespaceURI + QLatin1String("date")));
    d->description = PropertyPtr(new Property(d->namespaceURI + QLatin1String("description")));
    d->format = PropertyPtr(new Property(d->namespaceURI + QLatin1String("format")));
    d->identifier = PropertyPtr(new Property(d->namespaceURI + QLatin1String("identifier")));
    d->language = PropertyPtr(new Property(d->namespaceURI + QLatin1String("language")));
    d->publisher = PropertyPtr(new Property(d->namespaceURI + QLatin1String("publisher")));
    d->relation = PropertyPtr(new Property(d->namespaceURI + QLatin1String("relation")));
    d->rights = PropertyPtr(new Property(d->namespaceURI + QLatin1String("rights")));
    d->source = PropertyPtr(new Property(d->namespaceURI + QLatin1String("source")));
    d->subject = PropertyPtr(new Property(d->namespaceURI + QLatin1String("subject")));
    d->title = PropertyPtr(new Property(d->namespaceURI + QLatin1String("title")));
    d->type = PropertyPtr(new Property(d->namespaceURI + QLatin1String("type")));
}

// Frees the private object that the constructor allocated; its fields let go of their nodes with
// it.
DublinCoreVocab::~DublinCoreVocab()
{
    delete d;
}

// The reference points into the private object and dies with the instance at application teardown;
// copy the string to keep it longer.
const QString &DublinCoreVocab::namespaceURI() const
{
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
    return d->type;
}

} // namespace RDF
} // namespace Orvane
