#include <Orvane/category.h>
#include <Orvane/enclosure.h>
#include <Orvane/feed.h>
#include <Orvane/image.h>
#include <Orvane/item.h>
#include <Orvane/person.h>

#include <QMetaType>

namespace Orvane {

namespace {

// Queued connections find argument types by the names the signals are written with, so the
// names are registered as the library loads, before any signal can be queued.
void registerModelMetaTypes()
{
    qRegisterMetaType<Orvane::FeedPtr>("Orvane::FeedPtr");
    qRegisterMetaType<Orvane::ItemPtr>("Orvane::ItemPtr");
    qRegisterMetaType<Orvane::CategoryPtr>("Orvane::CategoryPtr");
    qRegisterMetaType<Orvane::EnclosurePtr>("Orvane::EnclosurePtr");
    qRegisterMetaType<Orvane::ImagePtr>("Orvane::ImagePtr");
    qRegisterMetaType<Orvane::PersonPtr>("Orvane::PersonPtr");
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(registerModelMetaTypes)

} // namespace Orvane
