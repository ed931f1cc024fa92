/*
 * Holds the one shared ContentVocab, built on the first self() call, whose single property URI is
 * the content namespace followed by "encoded".
 */
#include "contentvocab.h"

#include "../constants.h"
#include "property.h"
#include "resource.h"

#include <QCoreApplication>

namespace Orvane {
namespace RDF {

class ContentVocabPrivate
{
public:
    QString namespaceURI;
    PropertyPtr encoded;
};

namespace {

ContentVocab *instance = nullptr;

void deleteInstance()
{
    delete instance;
    // Cleared so that a self() call after the application's teardown builds a new instance instead
    // of returning a dangling pointer.
    instance = nullptr;
}

} // namespace

ContentVocab *ContentVocab::self()
{
    if (!instance) {
        instance = new ContentVocab;
        qAddPostRoutine(deleteInstance);
    }
    return instance;
}

ContentVocab::ContentVocab()
    : d(new ContentVocabPrivate)
{
    d->namespaceURI = contentNameSpace();
    d->encoded = PropertyPtr(new Property(d->namespaceURI + QLatin1String("encoded")));
}

ContentVocab::~ContentVocab()
{
    delete d;
}

const QString &ContentVocab::namespaceURI() const
{
    return d->namespaceURI;
}

PropertyPtr ContentVocab::encoded() const
{
    return d->encoded;
}

} // namespace RDF
} // namespace Orvane
