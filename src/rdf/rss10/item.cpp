/*
 * Presents an RDF resource as a feed item, combining the resource's statements with the document
 * the item belongs to. originalTitle() and originalDescription() give the stored text; title() and
 * description() pass that text through normalizedAsChannelWrites() together with a format getter
 * of the document. Dublin Core data is reached through a second wrapper on the same resource.
 */
#include <Orvane/rdf/item.h>

#include <Orvane/rdf/contentvocab.h>
#include <Orvane/rdf/document.h>
#include <Orvane/rdf/property.h>
#include <Orvane/rdf/rssvocab.h>
#include <Orvane/rdf/statement.h>

#include <Orvane/specificitemvisitor.h>
#include <Orvane/texttools.h>

#include "../../core/modelhelpers_p.h"
#include "../../text/texttools_p.h"

namespace Orvane {
namespace RDF {

// Holds what the wrapper base does not: the item's document, which stays null for a
// default-constructed item.
class ItemPrivate
{
public:
    DocumentPtr document;
};

Item::Item()
    : d(new ItemPrivate)
{
}

Item::Item(ResourcePtr resource, DocumentPtr document)
    : ResourceWrapper(resource)
    , d(new ItemPrivate)
{
    d->document = document;
}

Item::Item(const Item &other) = default;
Item::~Item() = default;
Item &Item::operator=(const Item &other) = default;

// Equality is that of the wrapped resources; the document plays no part.
bool Item::operator==(const Item &other) const
{
    return ResourceWrapper::operator==(other);
}

// The member pointer tells the helper which format info of the document applies, since titles and
// descriptions have separate ones.
QString Item::title() const
{
    return normalizedAsChannelWrites(originalTitle(), d->document.data(), &Document::getItemTitleFormatInfo);
}

QString Item::description() const
{
    return normalizedAsChannelWrites(originalDescription(), d->document.data(),
                                     &Document::getItemDescriptionFormatInfo);
}

QString Item::link() const
{
    return resource()->property(RSSVocab::self()->link())->asString().trimmed();
}

QString Item::encodedContent() const
{
    return resource()->property(ContentVocab::self()->encoded())->asString();
}

QString Item::originalTitle() const
{
    return resource()->property(RSSVocab::self()->title())->asString();
}

QString Item::originalDescription() const
{
    return resource()->property(RSSVocab::self()->description())->asString();
}

// The returned view wraps the same resource, so it reads the item's own statements and copies
// none.
DublinCore Item::dc() const
{
    return DublinCore(resource());
}

bool Item::accept(SpecificItemVisitor *visitor)
{
    return visitor->visitRDFItem(this);
}

QString Item::debugInfo() const
{
    QString dump = QStringLiteral("### Item: ###################\n");
    appendDumpLineAlways(dump, "title: #", title());
    appendDumpLineAlways(dump, "link: #", link());
    appendDumpLineAlways(dump, "description: #", description());
    appendDumpLineAlways(dump, "content:encoded: #", encodedContent());
    dump += dc().debugInfo();
    dump += QLatin1String("### Item end ################\n");
    return dump;
}

} // namespace RDF
} // namespace Orvane
