/*
 * Provides the syndication terms as ready-made properties from a single instance. The first self()
 * call builds it and registers its deletion with QCoreApplication; the accessors then hand out
 * shared handles to the same property objects.
 */
#include "syndicationvocab.h"

#include "property.h"
#include "resource.h"

#include <QCoreApplication>

namespace Orvane {
namespace RDF {

class SyndicationVocabPrivate
{
public:
    QString namespaceURI;
    PropertyPtr updatePeriod;
    PropertyPtr updateFrequency;
    PropertyPtr updateBase;
};

namespace {

SyndicationVocab *instance = nullptr;

void deleteInstance()
{
    delete instance;
    // Reset so that a later self() call builds a new instance instead of returning a dangling
    // pointer.
    instance = nullptr;
}

} // namespace

SyndicationVocab *SyndicationVocab::self()
{
    if (!instance) {
        instance = new SyndicationVocab;
        // Runs deleteInstance() when the application object is destroyed. The instance is owned
        // here, so callers must not delete it.
        qAddPostRoutine(deleteInstance);
    }
    return instance;
}

SyndicationVocab::SyndicationVocab()
    : d(new SyndicationVocabPrivate)
{
    // Set first, because the property URIs below are built by appending their names to it.
    d->namespaceURI = QStringLiteral("http://purl.org/rss/1.0/modules/syndication/");
    d->updatePeriod = PropertyPtr(new Property(d->namespaceURI + QLatin1String("updatePeriod")));
    d->updateFrequency = PropertyPtr(new Property(d->namespaceURI + QLatin1String("updateFrequency")));
    d->updateBase = PropertyPtr(new Property(d->namespaceURI + QLatin1String("updateBase")));
}

SyndicationVocab::~SyndicationVocab()
{
    delete d;
}

const QString &SyndicationVocab::namespaceURI() const
{
    return d->namespaceURI;
}

PropertyPtr SyndicationVocab::updatePeriod() const
{
    return d->updatePeriod;
}

PropertyPtr SyndicationVocab::updateFrequency() const
{
    return d->updateFrequency;
}

PropertyPtr SyndicationVocab::updateBase() const
{
    return d->updateBase;
}

} // namespace RDF
} // namespace Orvane
