/*
 * Supplies the three terms of the RSS syndication module that describe how often a feed is
 * updated. They are built by the constructor on the first self(), and the getters return the
 * stored nodes.
 */
#include <Orvane/rdf/syndicationvocab.h>

#include "vocabulary_p.h"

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

SyndicationVocab *SyndicationVocab::self()
{
    return VocabularySlot<SyndicationVocab>::instance([] { return new SyndicationVocab; });
}

SyndicationVocab::SyndicationVocab()
    : d(new SyndicationVocabPrivate)
{
    // This URI extends the RSS 1.0 one, yet it is a namespace of its own: terms are told apart by
    // their whole URI.
    d->namespaceURI = QStringLiteral("http://purl.org/rss/1.0/modules/syndication/");
    d->updatePeriod = vocabularyProperty(d->namespaceURI, "updatePeriod");
    d->updateFrequency = vocabularyProperty(d->namespaceURI, "updateFrequency");
    d->updateBase = vocabularyProperty(d->namespaceURI, "updateBase");
}

SyndicationVocab::~SyndicationVocab() = default;

// The reference is valid only as long as the vocabulary instance.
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
