#include <Orvane/rdf/document.h>

#include <Orvane/rdf/model.h>
#include <Orvane/rdf/property.h>
#include <Orvane/rdf/rssvocab.h>
#include <Orvane/rdf/sequence.h>
#include <Orvane/rdf/statement.h>

#include <Orvane/documentvisitor.h>
#include <Orvane/texttools.h>

#include <QHash>

#include <algorithm>
#include <utility>
#include <vector>

#include "../../core/modelhelpers_p.h"
#include "../store/model_p.h"
#include "../../text/texttools_p.h"

namespace Orvane {
namespace RDF {

// Whether the channel's items write one field with markup; guessed once, on first use.
struct ItemMarkupGuess
{
    bool made = false;
    bool containsMarkup = false;
};

// The channel's items in document order, worked out from the whole store; kept while the store
// and the item sequence stay as they were when it was worked out.
struct ItemOrder
{
    bool made = false;
    qint64 modelId = 0;
    quint64 revision = 0;
    int sequenceSize = -1;
    QList<ResourcePtr> items;
};

class DocumentPrivate
{
public:
    ItemMarkupGuess titles;
    ItemMarkupGuess descriptions;
    Model model;
    ItemOrder itemOrder;
    QString xmlBase;
};

namespace {

void reportItemMarkup(ItemMarkupGuess &guess, const Document &document, QString (Item::*text)() const,
                      bool *containsMarkup)
{
    if (!guess.made) {
        guess.containsMarkup = leadingItemsContainMarkup(document.items(), text);
        guess.made = true;
    }
    if (containsMarkup)
        *containsMarkup = guess.containsMarkup;
}

} // namespace

Document::Document()
    : d(new DocumentPrivate)
{
    d->model = resource()->model();
}

Document::Document(ResourcePtr channel)
    : ResourceWrapper(channel)
    , d(new DocumentPrivate)
{
    d->model = resource()->model();
}

Document::Document(ResourcePtr channel, const QString &xmlBase)
    : Document(channel)
{
    d->xmlBase = xmlBase;
}

QString Document::xmlBase() const
{
    return d->xmlBase;
}

Document::Document(const Document &other) = default;
Document::~Document() = default;
Document &Document::operator=(const Document &other) = default;

bool Document::operator==(const Document &other) const
{
    return ResourceWrapper::operator==(other);
}

bool Document::accept(DocumentVisitor *visitor)
{
    return visitor->visitRDFDocument(this);
}

bool Document::isValid() const
{
    return !isNull();
}

QString Document::title() const
{
    return normalize(resource()->property(RSSVocab::self()->title())->asString());
}

QString Document::link() const
{
    return resource()->property(RSSVocab::self()->link())->asString().trimmed();
}

QString Document::description() const
{
    return normalize(resource()->property(RSSVocab::self()->description())->asString());
}

DublinCore Document::dc() const
{
    return DublinCore(resource());
}

SyndicationInfo Document::syn() const
{
    return SyndicationInfo(resource());
}

namespace {

// The items of a channel in document order: as the item sequence lists them, then the others
// by URI.
QList<ResourcePtr> orderedItems(const Model &model, const QList<NodePtr> &members, bool hasSequence)
{
    QList<ResourcePtr> resources = model.resourcesWithType(RSSVocab::self()->item());

    // The model hands resources out in hash order; the URI order makes the result reproducible.
    // The URIs are taken once, not twice per comparison.
    using ByUri = std::pair<QString, ResourcePtr>;
    std::vector<ByUri> byUri;
    byUri.reserve(static_cast<size_t>(resources.count()));
    for (const ResourcePtr &typed : qAsConst(resources))
        byUri.emplace_back(typed->uri(), typed);
    std::sort(byUri.begin(), byUri.end(), [](const ByUri &a, const ByUri &b) { return a.first < b.first; });

    // One position per item, looked up by URI: feeds with tens of thousands of items must not
    // pay a list search per item.
    std::vector<std::pair<int, ResourcePtr>> ordered;
    ordered.reserve(byUri.size());
    if (hasSequence) {
        QHash<QString, int> positions;
        int position = 0;
        for (const NodePtr &member : members) {
            if (!member->isResource())
                continue;
            const QString uri = member.staticCast<Resource>()->uri();
            if (!positions.contains(uri))
                positions.insert(uri, position);
            ++position;
        }
        for (const auto &item : byUri)
            ordered.emplace_back(positions.value(item.first, -1), item.second);
        // Stable, so that items the sequence does not list keep their URI order.
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const std::pair<int, ResourcePtr> &a, const std::pair<int, ResourcePtr> &b) {
                             return a.first < b.first;
                         });
    } else {
        for (const auto &item : byUri)
            ordered.emplace_back(-1, item.second);
    }

    QList<ResourcePtr> items;
    items.reserve(int(ordered.size()));
    for (const auto &entry : ordered)
        items.append(entry.second);
    return items;
}

} // namespace

QList<Item> Document::items() const
{
    const ResourcePtr channel = resource();
    const Model model = channel->model();
    const PropertyPtr itemsProperty = RSSVocab::self()->items();
    const NodePtr sequenceNode = channel->hasProperty(itemsProperty)
        ? channel->property(itemsProperty)->object()
        : NodePtr();
    const SequencePtr sequence = sequenceNode && sequenceNode->isSequence() ? sequenceNode.staticCast<Sequence>()
                                                                            : SequencePtr();
    const QList<NodePtr> members = sequence ? sequence->items() : QList<NodePtr>();

    // The markup guesses and a reader each ask for the items: the order, which costs a pass
    // over every statement and a sort, is worked out once while nothing changes.
    ItemOrder &order = d->itemOrder;
    const int sequenceSize = sequence ? int(members.size()) : -1;
    if (!order.made || order.modelId != model.d->modelId || order.revision != model.d->revision
        || order.sequenceSize != sequenceSize) {
        order.items = orderedItems(model, members, sequence != nullptr);
        order.modelId = model.d->modelId;
        order.revision = model.d->revision;
        order.sequenceSize = sequenceSize;
        order.made = true;
    }

    // All items share one copy of the document, and with it the markup guess.
    const DocumentPtr document(new Document(*this));
    QList<Item> list;
    list.reserve(int(order.items.size()));
    for (const ResourcePtr &item : qAsConst(order.items))
        list.append(Item(item, document));
    return list;
}

Image Document::image() const
{
    return Image(resource()->property(RSSVocab::self()->image())->asResource());
}

TextInput Document::textInput() const
{
    return TextInput(resource()->property(RSSVocab::self()->textinput())->asResource());
}

void Document::getItemTitleFormatInfo(bool *containsMarkup) const
{
    reportItemMarkup(d->titles, *this, &Item::originalTitle, containsMarkup);
}

void Document::getItemDescriptionFormatInfo(bool *containsMarkup) const
{
    reportItemMarkup(d->descriptions, *this, &Item::originalDescription, containsMarkup);
}

QString Document::debugInfo() const
{
    QString dump = QStringLiteral("### Document: ###################\n");
    appendDumpLineAlways(dump, "title: #", title());
    appendDumpLineAlways(dump, "link: #", link());
    appendDumpLineAlways(dump, "description: #", description());
    dump += dc().debugInfo();
    dump += syn().debugInfo();
    dump += image().debugInfo();
    appendDumpUnlessNull(dump, textInput());
    appendDumps(dump, items());
    dump += QLatin1String("### Document end ################\n");
    return dump;
}

} // namespace RDF
} // namespace Orvane
