#ifndef ORVANE_RDF_VOCABULARY_P_H
#define ORVANE_RDF_VOCABULARY_P_H

#include <Orvane/rdf/property.h>
#include <Orvane/rdf/resource.h>

#include <QCoreApplication>
#include <QLatin1String>
#include <QString>

namespace Orvane {
namespace RDF {

// The process-wide instance of a vocabulary: made by the vocabulary's self() on first use,
// without a lock, and deleted when the application object is destroyed, so that a later
// self() builds a fresh one.
template<typename Vocabulary>
class VocabularySlot
{
public:
    static Vocabulary *instance;

    static Vocabulary *install(Vocabulary *vocabulary)
    {
        instance = vocabulary;
        qAddPostRoutine(destroy);
        return instance;
    }

private:
    static void destroy()
    {
        delete instance;
        instance = nullptr;
    }
};

template<typename Vocabulary>
Vocabulary *VocabularySlot<Vocabulary>::instance = nullptr;

// Each term is a new node named by the namespace URI with the local name appended.
inline PropertyPtr vocabularyProperty(const QString &namespaceURI, const char *localName)
{
    return PropertyPtr(new Property(namespaceURI + QLatin1String(localName)));
}

inline ResourcePtr vocabularyClass(const QString &namespaceURI, const char *localName)
{
    return ResourcePtr(new Resource(namespaceURI + QLatin1String(localName)));
}

} // namespace RDF
} // namespace Orvane

#endif
