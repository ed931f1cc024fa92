/*
 * Holds the RSS 1.0 terms as ready-made RDF nodes, built once and shared by the callers of self().
 * The first call creates the instance and registers its deletion with Qt; after that the getters
 * only hand out the stored pointers.
 */
#include "rssvocab.h"

#include "property.h"
#include "resource.h"

#include <QCoreApplication>

namespace Orvane {
namespace RDF {

// Terms used as predicates are Property nodes; channel and item, which name classes in typing
// statements, are plain Resource nodes.
class RSSVocabPrivate
{
public:
    QString namespaceURI;
    PropertyPtr title;
    PropertyPtr link;
    PropertyPtr description;
    PropertyPtr name;
    PropertyPtr url;
    PropertyPtr image;
    PropertyPtr textinput;
    PropertyPtr items;
    ResourcePtr channel;
    ResourcePtr item;
};

namespace {

RSSVocab *instance = nullptr;

// Run by Qt when the application object is destroyed. Resetting the pointer matters: a later
// self() then builds a new instance instead of returning a deleted one.
void deleteInstance()
{
    delete instance;
    instance = nullptr;
}

} // namespace

RSSVocab *RSSVocab::self()
{
    if (!instance) {
        instance = new RSSVocab;
        qAddPostRoutine(deleteInstance);
    }
    return instance;
}

RSSVocab::RSSVocab()
    : d(new RSSVocabPrivate)
{
    // Set first, because the terms below build their URIs from it: the namespace with "title"
    // appended is the URI of the title property.
    d->namespaceURI = QStringLiteral("http://purl.org/rss/1.0/");
    d->title = PropertyPtr(new Property(d->namespaceURI + QLatin1String("title")));
    d->link = PropertyPtr(new Property(d->namespaceURI + QLatin1String("link")));
    d->description = PropertyPtr(new Property(d->namespaceURI + QLatin1String("description")));
    d->name = PropertyPtr(new Property(d->namespaceURI + QLatin1String("name")));
    d->url = PropertyPtr(new Property(d->namespaceURI + QLatin1String("url")));
    d->image = PropertyPtr(new Property(d->namespaceURI + QLatin1String("image")));
    d->textinput = PropertyPtr(new Property(d->namespaceURI + QLatin1String("textinput")));
    d->items = PropertyPtr(new Property(d->namespaceURI + QLatin1String("items")));
    d->channel = ResourcePtr(new Resource(d->namespaceURI + QLatin1String("channel")));
    d->item = ResourcePtr(new Resource(d->namespaceURI + QLatin1String("item")));
}

RSSVocab::~RSSVocab()
{
    delete d;
}

const QString &RSSVocab::namespaceURI() const
{
    return d->namespaceURI;
}

PropertyPtr RSSVocab::title() const
{
    return d->title;
}

PropertyPtr RSSVocab::link() const
{
    return d->link;
}

PropertyPtr RSSVocab::description() const
{
    return d->description;
}

PropertyPtr RSSVocab::name() const
{
    return d->name;
}

PropertyPtr RSSVocab::url() const
{
    return d->url;
}

PropertyPtr RSSVocab::image() const
{
    return d->image;
}

PropertyPtr RSSVocab::textinput() const
{
    return d->textinput;
}

PropertyPtr RSSVocab::items() const
{
    return d->items;
}

ResourcePtr RSSVocab::channel() const
{
    return d->channel;
}

ResourcePtr RSSVocab::item() const
{
    return d->item;
}

} // namespace RDF
} // namespace Orvane
