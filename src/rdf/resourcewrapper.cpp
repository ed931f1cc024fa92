/*
 * Wraps a resource together with its model; comparison and null checks go to the resource itself,
 * as the pointer is kept non-null.
 */
#include "resourcewrapper.h"

#include "model.h"

namespace Orvane {
namespace RDF {

class ResourceWrapperPrivate
{
public:
    ResourcePtr resource;
    Model model;
};

ResourceWrapper::ResourceWrapper()
    : d(new ResourceWrapperPrivate)
{
    d->resource = ResourcePtr(new Resource);
}

ResourceWrapper::ResourceWrapper(const ResourceWrapper &other) = default;

ResourceWrapper::ResourceWrapper(ResourcePtr resource)
    : d(new ResourceWrapperPrivate)
{
    // A null argument is replaced by a new Resource, since the model lookup below, operator== and
    // isNull() dereference the pointer without a check.
    d->resource = resource ? resource : ResourcePtr(new Resource);
    d->model = d->resource->model();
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
