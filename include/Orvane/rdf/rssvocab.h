#ifndef ORVANE_RDF_RSSVOCAB_H
#define ORVANE_RDF_RSSVOCAB_H

#include "node.h"

#include <QScopedPointer>

namespace Orvane {
namespace RDF {

class RSSVocabPrivate;

/**
 * The RSS 1.0 terms: the channel, item, image and text-input properties and the two classes.
 *
 * A process-wide instance, created on first use without a lock and deleted when the
 * application object is destroyed; a later self() builds a fresh one with new nodes. Each
 * accessor hands out the same node on every call.
 */
class ORVANE_EXPORT RSSVocab
{
public:
    static RSSVocab *self();
    ~RSSVocab();

    const QString &namespaceURI() const;

    PropertyPtr title() const;
    PropertyPtr link() const;
    PropertyPtr description() const;
    PropertyPtr name() const;
    PropertyPtr url() const;
    PropertyPtr image() const;
    PropertyPtr textinput() const;
    PropertyPtr items() const;
    ResourcePtr channel() const;
    ResourcePtr item() const;

private:
    RSSVocab();
    Q_DISABLE_COPY(RSSVocab)

    QScopedPointer<RSSVocabPrivate> d;
};

} // namespace RDF
} // namespace Orvane

#endif
