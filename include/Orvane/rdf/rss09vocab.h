#ifndef ORVANE_RDF_RSS09VOCAB_H
#define ORVANE_RDF_RSS09VOCAB_H

#include "node.h"

#include <QScopedPointer>
#include <QStringList>

namespace Orvane {
namespace RDF {

class RSS09VocabPrivate;

/**
 * The RSS 0.90 terms, which the RDF parser rewrites into their RSS 1.0 counterparts.
 *
 * A process-wide instance, created on first use without a lock and deleted when the
 * application object is destroyed; a later self() builds a fresh one with new nodes. Each
 * accessor hands out the same node on every call.
 */
class ORVANE_EXPORT RSS09Vocab
{
public:
    static RSS09Vocab *self();
    ~RSS09Vocab();

    const QString &namespaceURI() const;

    PropertyPtr title() const;
    PropertyPtr link() const;
    PropertyPtr description() const;
    PropertyPtr name() const;
    PropertyPtr url() const;
    PropertyPtr image() const;
    PropertyPtr textinput() const;
    ResourcePtr item() const;
    ResourcePtr channel() const;

    /// The URIs of the seven properties, title first, in the order of the accessors.
    QStringList properties() const;
    /// The URIs of the two classes, item before channel.
    QStringList classes() const;

private:
    RSS09Vocab();
    Q_DISABLE_COPY(RSS09Vocab)

    QScopedPointer<RSS09VocabPrivate> d;
};

} // namespace RDF
} // namespace Orvane

#endif
