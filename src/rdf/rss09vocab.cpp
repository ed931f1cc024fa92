/*
 * Supplies the RSS 0.9 terms as shared RDF nodes, along with lists of their URIs split into
 * properties and classes. self() builds the instance on first use, and a post routine deletes it
 * when the QCoreApplication is destroyed. The constructor creates each node and at once records
 * its URI in the matching list, so nodes and lists agree.
 */
#include "rss09vocab.h"

#include "property.h"
#include "resource.h"

#include <QCoreApplication>

namespace Orvane {
namespace RDF {

class RSS09VocabPrivate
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
    ResourcePtr item;
    ResourcePtr channel;
    // Seven property URIs in construction order, title first; image and textinput are listed here,
    // not under classes.
    QStringList properties;
    QStringList classes;
};

namespace {

RSS09Vocab *instance = nullptr;

void deleteInstance()
{
    delete instance;
    // Without this, a self() call after the delete would return a dangling pointer.
    instance = nullptr;
}

} // namespace

RSS09Vocab *RSS09Vocab::self()
{
    if (!instance) {
        instance = new RSS09Vocab;
        qAddPostRoutine(deleteInstance);
    }
    return instance;
}

RSS09Vocab::RSS09Vocab()
    : d(new RSS09VocabPrivate)
{
    // Ends in a slash, so each local name is appended as it is; every node below needs it set.
    d->namespaceURI = QStringLiteral("http://my.netscape.com/rdf/simple/0.9/");
    d->title = PropertyPtr(new Property(d->namespaceURI + QLatin1String("title")));
    // Read back from the node, so the list holds what the node reports. A new property needs this
    // append too, or properties() will miss it.
    d->properties.append(d->title->uri());
    d->link = PropertyPtr(new Property(d->namespaceURI + QLatin1String("link")));
    d->properties.append(d->link->uri());
    d->description = PropertyPtr(new Property(d->namespaceURI + QLatin1String("description")));
    d->properties.append(d->description->uri());
    d->name = PropertyPtr(new Property(d->namespaceURI + QLatin1String("name")));
    d->properties.append(d->name->uri());
    d->url = PropertyPtr(new Property(d->namespaceURI + QLatin1String("url")));
    d->properties.append(d->url->uri());
    d->image = PropertyPtr(new Property(d->namespaceURI + QLatin1String("image")));
    d->properties.append(d->image->uri());
    d->textinput = PropertyPtr(new Property(d->namespaceURI + QLatin1String("textinput")));
    d->properties.append(d->textinput->uri());
    d->item = ResourcePtr(new Resource(d->namespaceURI + QLatin1String("item")));
    d->classes.append(d->item->uri());
    d->channel = ResourcePtr(new Resource(d->namespaceURI + QLatin1String("channel")));
    d->classes.append(d->channel->uri());
}

RSS09Vocab::~RSS09Vocab()
{
    delete d;
}

const QString &RSS09Vocab::namespaceURI() const
{
    return d->namespaceURI;
}

PropertyPtr RSS09Vocab::title() const
{
    return d->title;
}

PropertyPtr RSS09Vocab::link() const
{
    return d->link;
}

PropertyPtr RSS09Vocab::description() const
{
    return d->description;
}

PropertyPtr RSS09Vocab::name() const
{
    return d->name;
}

PropertyPtr RSS09Vocab::url() const
{
    return d->url;
}

PropertyPtr RSS09Vocab::image() const
{
    return d->image;
}

PropertyPtr RSS09Vocab::textinput() const
{
    return d->textinput;
}

ResourcePtr RSS09Vocab::item() const
{
    return d->item;
}

ResourcePtr RSS09Vocab::channel() const
{
    return d->channel;
}

// Returns a copy, so changes by a caller do not reach the vocabulary.
QStringList RSS09Vocab::properties() const
{
    return d->properties;
}

QStringList RSS09Vocab::classes() const
{
    return d->classes;
}

} // namespace RDF
} // namespace Orvane
