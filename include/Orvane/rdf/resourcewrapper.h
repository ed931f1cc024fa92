#ifndef ORVANE_RDF_RESOURCEWRAPPER_H
#define ORVANE_RDF_RESOURCEWRAPPER_H

#include "../orvane_global.h"
#include "resource.h"

namespace Orvane {
namespace RDF {

class ResourceWrapperPrivate;

/**
 * Base of the RSS 1.0 views: one resource of a model, plus a strong handle on that model, so
 * that the graph lives as long as any view of it does (nodes only refer to it weakly).
 *
 * Copies share one record without copy-on-write.
 */
class ORVANE_EXPORT ResourceWrapper
{
public:
    /// An empty wrapper: a null resource in a model of its own.
    ResourceWrapper();
    ResourceWrapper(const ResourceWrapper &other);
    /// A null pointer is taken as the null resource.
    explicit ResourceWrapper(ResourcePtr resource);
    virtual ~ResourceWrapper();

    ResourceWrapper &operator=(const ResourceWrapper &other);
    /// Resource equality: same URI, or the same node for anonymous resources.
    bool operator==(const ResourceWrapper &other) const;

    /// Never a null pointer.
    ResourcePtr resource() const;
    bool isNull() const;

private:
    QSharedPointer<ResourceWrapperPrivate> d;
};

} // namespace RDF
} // namespace Orvane

#endif
