#ifndef ORVANE_RDF_DUBLINCOREVOCAB_H
#define ORVANE_RDF_DUBLINCOREVOCAB_H

#include "node.h"

#include <QScopedPointer>

namespace Orvane {
namespace RDF {

class DublinCoreVocabPrivate;

/**
 * The fifteen Dublin Core 1.1 element properties.
 *
 * A process-wide instance, created on first use without a lock and deleted when the
 * application object is destroyed; a later self() builds a fresh one with new nodes. Each
 * accessor hands out the same node on every call.
 */
class ORVANE_EXPORT DublinCoreVocab
{
public:
    static DublinCoreVocab *self();
    ~DublinCoreVocab();

    const QString &namespaceURI() const;

    PropertyPtr contributor() const;
    PropertyPtr coverage() const;
    PropertyPtr creator() const;
    PropertyPtr date() const;
    PropertyPtr description() const;
    PropertyPtr format() const;
    PropertyPtr identifier() const;
    PropertyPtr language() const;
    PropertyPtr publisher() const;
    PropertyPtr relation() const;
    PropertyPtr rights() const;
    PropertyPtr source() const;
    PropertyPtr subject() const;
    PropertyPtr title() const;
    PropertyPtr type() const;

private:
    DublinCoreVocab();
    Q_DISABLE_COPY(DublinCoreVocab)

    QScopedPointer<DublinCoreVocabPrivate> d;
};

} // namespace RDF
} // namespace Orvane

#endif
