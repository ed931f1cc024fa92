#ifndef ORVANE_RDF_VOCABULARY_P_H
#define ORVANE_RDF_VOCABULARY_P_H

#include <Orvane/rdf/property.h>
#include <Orvane/rdf/resource.h>

#include "../store/resource_p.h"

#include <QCoreApplication>
#include <QLatin1String>
#include <QString>

#include <atomic>
#include <mutex>

namespace Orvane {
namespace RDF {

// The process-wide instance of a vocabulary: made by the vocabulary's self() on first use, once
// however many threads ask at the same time, and deleted when the application object is
// destroyed, so that a later self() builds a fresh one.
template<typename Vocabulary>
class VocabularySlot
{
public:
    template<typename Make>
    static Vocabulary *instance(Make make)
    {
        Vocabulary *vocabulary = s_instance.load(std::memory_order_acquire);
        if (vocabulary)
            return vocabulary;
        const std::lock_guard<std::mutex> lock(s_mutex);
        vocabulary = s_instance.load(std::memory_order_acquire);
        if (!vocabulary) {
            vocabulary = make();
            s_instance.store(vocabulary, std::memory_order_release);
            qAddPostRoutine(destroy);
        }
        return vocabulary;
    }

private:
    static void destroy()
    {
        const std::lock_guard<std::mutex> lock(s_mutex);
        delete s_instance.exchange(nullptr);
    }

    static inline std::atomic<Vocabulary *> s_instance{nullptr};
    static inline std::mutex s_mutex;
};

// Each term is a new node named by the namespace URI with the local name appended. Terms are
// shared by every thread, so they are marked read-only: a model enters a copy of a term, never
// the term itself (see Model::addStatement).
inline PropertyPtr vocabularyProperty(const QString &namespaceURI, const char *localName)
{
    const PropertyPtr term(new Property(namespaceURI + QLatin1String(localName)));
    ResourceInternals::markAsSharedTerm(*term);
    return term;
}

inline ResourcePtr vocabularyClass(const QString &namespaceURI, const char *localName)
{
    const ResourcePtr term(new Resource(namespaceURI + QLatin1String(localName)));
    ResourceInternals::markAsSharedTerm(*term);
    return term;
}

} // namespace RDF
} // namespace Orvane

#endif
