#ifndef ORVANE_RDF_CONTENTVOCAB_H
#define ORVANE_RDF_CONTENTVOCAB_H

#include "node.h"

#include <QScopedPointer>

namespace Orvane {
namespace RDF {

class ContentVocabPrivate;

/**
 * The RSS 1.0 content module: the encoded content of an item.
 *
 * A process-wide instance, created on first use without a lock and deleted when the
 * application object is destroyed; a later self() builds a fresh one with new nodes. Each
 * accessor hands out the same node on every call.
 */
class ORVANE_EXPORT ContentVocab
{
public:
    static ContentVocab *self();
    ~ContentVocab();

    const QString &namespaceURI() const;

    PropertyPtr encoded() const;

private:
    ContentVocab();
    Q_DISABLE_COPY(ContentVocab)

    QScopedPointer<ContentVocabPrivate> d;
};

} // namespace RDF
} // namespace Orvane

#endif
