/*
 * Supplies the RSS 1.0 terms, all made in the constructor on the first self() and only read
 * afterwards. Many local names match those of RSS09Vocab, but the namespace differs, so the nodes
 * have different URIs and can't stand in for one another. No URI lists are kept here.
 */
#include <Orvane/rdf/rssvocab.h>

#include "vocabulary_p.h"

namespace Orvane {
namespace RDF {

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
    // A property, while item below is a class; their URIs differ only in the final "s".
    PropertyPtr items;
    ResourcePtr channel;
    ResourcePtr item;
};

RSSVocab *RSSVocab::self()
{
    return VocabularySlot<RSSVocab>::instance([] { return new RSSVocab; });
}

RSSVocab::RSSVocab()
    : d(new RSSVocabPrivate)
{
    // The trailing slash matters: local names are appended with no separator, so without it
    // "title" would run into "1.0".
    d->namespaceURI = QStringLiteral("http://purl.org/rss/1.0/");
    d->title = vocabularyProperty(d->namespaceURI, "title");
    d->link = vocabularyProperty(d->namespaceURI, "link");
    d->description = vocabularyProperty(d->namespaceURI, "description");
    d->name = vocabularyProperty(d->namespaceURI, "name");
    d->url = vocabularyProperty(d->namespaceURI, "url");
    d->image = vocabularyProperty(d->namespaceURI, "image");
    d->textinput = vocabularyProperty(d->namespaceURI, "textinput");
    d->items = vocabularyProperty(d->namespaceURI, "items");
    d->channel = vocabularyClass(d->namespaceURI, "channel");
    d->item = vocabularyClass(d->namespaceURI, "item");
}

RSSVocab::~RSSVocab() = default;

// Returns a reference into the private data, valid only while this instance lives.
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
