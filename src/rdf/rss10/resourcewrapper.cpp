#include <Orvane/rdf/resourcewrapper.h>

#include <Orvane/rdf/model.h>

namespace Orvane {
namespace RDF {

class ResourceWrapperPrivate
{
public:
    ResourceWrapperPrivate()
        : resource(new Resource)
    {
    }

    // Takes the resource's model directly: a default-constructed member would first build a
    // whole empty store only to drop it again, once per wrapper, and wrappers are made per
    // accessor call.
    explicit ResourceWrapperPrivate(const ResourcePtr &wrapped)
        : resource(wrapped ? wrapped : ResourcePtr(new Resource))
        , model(resource->model())
    {
    }

    ResourcePtr resource;
    Model model;
};

ResourceWrapper::ResourceWrapper()
    : d(new ResourceWrapperPrivate)
{
}

ResourceWrapper::ResourceWrapper(const ResourceWrapper &other) = default;

ResourceWrapper::ResourceWrapper(ResourcePtr resource)
    : d(new ResourceWrapperPrivate(resource))
{
}

ResourceWrapper::~ResourceWrapper() = default;

ResourceWrapper &ResourceWrapper::operator=(const ResourceWrapper &other) = default;

bool ResourceWrapper::operator==(const ResourceWrapper &other) const
{
    return *(d->resource) == *(other.d->resource);
}

ResourcePtr ResourceWrapper::resource() const
{
    return d->resource;
}

bool ResourceWrapper::isNull() const
{
    return d->resource->isNull();
}

} // namespace RDF
} // namespace Orvane
