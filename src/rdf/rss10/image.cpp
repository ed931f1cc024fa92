/*
 * Presents an RDF resource as an RSS 1.0 image, reading title, link and url from its statements on
 * each call.
 */
#include <Orvane/rdf/image.h>

#include <Orvane/rdf/property.h>
#include <Orvane/rdf/rssvocab.h>
#include <Orvane/rdf/statement.h>

#include "../../core/modelhelpers_p.h"

namespace Orvane {
namespace RDF {

Image::Image() = default;

Image::Image(ResourcePtr resource)
    : ResourceWrapper(resource)
{
}

Image::~Image() = default;

QString Image::title() const
{
    return resource()->property(RSSVocab::self()->title())->asString();
}

// Trimmed because whitespace around the element's text is not part of a URI; title() returns its
// text untouched.
QString Image::link() const
{
    return resource()->property(RSSVocab::self()->link())->asString().trimmed();
}

QString Image::url() const
{
    return resource()->property(RSSVocab::self()->url())->asString().trimmed();
}

// The start and end markers let this block be told apart inside a larger dump.
QString Image::debugInfo() const
{
    QString dump = QStringLiteral("### Image: ###################\n");
    appendDumpLineAlways(dump, "url: #", url());
    appendDumpLineAlways(dump, "title: #", title());
    appendDumpLineAlways(dump, "link: #", link());
    dump += QLatin1String("### Image end ################\n");
    return dump;
}

} // namespace RDF
} // namespace Orvane
