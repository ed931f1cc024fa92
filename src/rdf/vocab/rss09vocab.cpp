/*
 * Supplies the RSS 0.9 terms as nodes named by the namespace URI plus a local name. The first
 * self() runs the constructor, which does all the building, and the getters only read the result.
 * Beside the nodes it keeps two lists of their URIs, one for the properties and one for the
 * classes.
 */
#include <Orvane/rdf/rss09vocab.h>

#include "vocabulary_p.h"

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
    QStringList properties;
    QStringList classes;
};

RSS09Vocab *RSS09Vocab::self()
{
    // Call self() again rather than keep the pointer past the application object, which takes the
    // vocabulary with it.
    return VocabularySlot<RSS09Vocab>::instance([] { return new RSS09Vocab; });
}

RSS09Vocab::RSS09Vocab()
    : d(new RSS09VocabPrivate)
{
    d->namespaceURI = QStringLiteral("http://my.netscape.com/rdf/simple/0.9/");
    d->title = vocabularyProperty(d->namespaceURI, "title");
    // The list takes the full URI, not the local name. The append dereferences the node, so it has
    // to follow the assignment; a property added without its own append would be missing from
    // properties().
    d->properties.append(d->title->uri());
    d->link = vocabularyProperty(d->namespaceURI, "link");
    d->properties.append(d->link->uri());
    d->description = vocabularyProperty(d->namespaceURI, "description");
    d->properties.append(d->description->uri());
    d->name = vocabularyProperty(d->namespaceURI, "name");
    d->properties.append(d->name->uri());
    d->url = vocabularyProperty(d->namespaceURI, "url");
    d->properties.append(d->url->uri());
    d->image = vocabularyProperty(d->namespaceURI, "image");
    d->properties.append(d->image->uri());
    d->textinput = vocabularyProperty(d->namespaceURI, "textinput");
    d->properties.append(d->textinput->uri());
    d->item = vocabularyClass(d->namespaceURI, "item");
    d->classes.append(d->item->uri());
    d->channel = vocabularyClass(d->namespaceURI, "channel");
    d->classes.append(d->channel->uri());
}

RSS09Vocab::~RSS09Vocab() = default;

// The reference points into the vocabulary's private data, so copy the string if it must outlive
// the instance.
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
