#ifndef ORVANE_RDF_SYNDICATIONVOCAB_H
#define ORVANE_RDF_SYNDICATIONVOCAB_H

#include "node.h"

#include <QScopedPointer>

namespace Orvane {
namespace RDF {

class SyndicationVocabPrivate;

/**
 * The properties of the RSS 1.0 syndication module, which describe a feed's update schedule.
 *
 * A process-wide instance, created on first use without a lock and deleted when the
 * application object is destroyed; a later self() builds a fresh one with new nodes. Each
 * accessor hands out the same node on every call.
 */
class ORVANE_EXPORT SyndicationVocab
{
public:
    static SyndicationVocab *self();
    ~SyndicationVocab();

    const QString &namespaceURI() const;

    PropertyPtr updatePeriod() const;
    PropertyPtr updateFrequency() const;
    PropertyPtr updateBase() const;

private:
    SyndicationVocab();
    Q_DISABLE_COPY(SyndicationVocab)

    QScopedPointer<SyndicationVocabPrivate> d;
};

} // namespace RDF
} // namespace Orvane

#endif
