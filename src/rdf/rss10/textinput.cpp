/*
 * Presents an RDF resource as an RSS 1.0 text input, looking up title, description, link and name
 * in its statements on each call.
 */
#include <Orvane/rdf/textinput.h>

#include <Orvane/rdf/property.h>
#include <Orvane/rdf/rssvocab.h>
#include <Orvane/rdf/statement.h>

#include "../../core/modelhelpers_p.h"

namespace Orvane {
namespace RDF {

TextInput::TextInput() = default;

// A null pointer is acceptable: the wrapper base puts an empty Resource in its place, so the
// getters have something to ask.
TextInput::TextInput(ResourcePtr resource)
    : ResourceWrapper(resource)
{
}

TextInput::~TextInput() = default;

QString TextInput::title() const
{
    return resource()->property(RSSVocab::self()->title())->asString();
}

QString TextInput::description() const
{
    return resource()->property(RSSVocab::self()->description())->asString();
}

// Only the link is trimmed, as surrounding whitespace is no part of a URI; the other texts are
// returned as stored.
QString TextInput::link() const
{
    return resource()->property(RSSVocab::self()->link())->asString().trimmed();
}

QString TextInput::name() const
{
    return resource()->property(RSSVocab::self()->name())->asString();
}

QString TextInput::debugInfo() const
{
    QString dump = QStringLiteral("### TextInput: ###################\n");
    appendDumpLineAlways(dump, "title: #", title());
    appendDumpLineAlways(dump, "link: #", link());
    appendDumpLineAlways(dump, "description: #", description());
    appendDumpLineAlways(dump, "name: #", name());
    dump += QLatin1String("### TextInput end ################\n");
    return dump;
}

} // namespace RDF
} // namespace Orvane
