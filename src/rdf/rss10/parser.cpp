#include <Orvane/rdf/parser.h>

#include "privatenamespace_p.h"
#include "../../core/documentsource_p.h"
#include "../../core/xmlaccept_p.h"

#include <Orvane/rdf/document.h>
#include <Orvane/rdf/model.h>
#include <Orvane/rdf/modelmaker.h>
#include <Orvane/rdf/property.h>
#include <Orvane/rdf/rdfvocab.h>
#include <Orvane/rdf/resource.h>
#include <Orvane/rdf/rss09vocab.h>
#include <Orvane/rdf/rssvocab.h>
#include <Orvane/rdf/sequence.h>
#include <Orvane/rdf/statement.h>

#include <Orvane/documentsource.h>
#include <Orvane/elementwrapper.h>

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QHash>
#include <QList>
#include <QMap>

#include "../../text/texttools_p.h"

namespace Orvane {
namespace RDF {

class ParserPrivate
{
public:
    // A namespace of the library's own, used by no feed vocabulary, for the position of RSS 0.90
    // items in their document.
    const QString privateNamespace = QString(privateUriPrefix()) + QLatin1String("rdf/parser#");
    // Serves both as the element name written into the DOM and as the tail of the property URI
    // read back from the model, so the two sides must go on using the same value.
    const QString itemIndexName = QStringLiteral("itemIndex");

    void annotateItemIndexes(QDomDocument &dom) const;
    void buildItemSequence090(Model &model) const;
};

namespace {

// Adds RSS 1.0 statements beside the 0.90 ones and retypes the first channel. Items are not typed
// here; buildItemSequence090() does that for those it can place.
void convertVocabulary090(Model &model)
{
    RSS09Vocab *rss09 = RSS09Vocab::self();
    RSSVocab *rss = RSSVocab::self();
    const QHash<QString, PropertyPtr> counterparts = {
        {rss09->title()->uri(), rss->title()},
        {rss09->description()->uri(), rss->description()},
        {rss09->link()->uri(), rss->link()},
        {rss09->name()->uri(), rss->name()},
        {rss09->url()->uri(), rss->url()},
        {rss09->image()->uri(), rss->image()},
        {rss09->textinput()->uri(), rss->textinput()},
    };
    const QStringList properties = rss09->properties();

    // The 0.90 statements stay; each gets an RSS 1.0 twin.
    const QList<StatementPtr> statements = model.statements();
    // The list was taken before the loop, so the twins added here are not visited themselves.
    for (const StatementPtr &statement : statements) {
        const QString predicate = statement->predicate()->uri();
        if (properties.contains(predicate))
            model.addStatement(statement->subject(), counterparts.value(predicate), statement->object());
    }

    const QList<ResourcePtr> channels = model.resourcesWithType(rss09->channel());
    if (!channels.isEmpty()) {
        const ResourcePtr channel = channels.first();
        const PropertyPtr type = RDFVocab::self()->type();
        // The typing statement names the class by the model's own node for that URI, not by the
        // vocabulary's node, so it is found by equality rather than by the vocabulary node's id.
        const QList<StatementPtr> typings = channel->properties(type);
        for (const StatementPtr &typing : typings) {
            if (*typing->object() == *rss09->channel())
                model.removeStatement(typing);
        }
        model.addStatement(channel, type, rss->channel());
    }
}

} // namespace

// Appends to each 0.90 item a child element whose text is its position in document order, counted
// from 0: three items get 0, 1 and 2. RDF statements carry no order, so without this the sequence
// could not be rebuilt from the model. A document without 0.90 items is left unchanged.
void ParserPrivate::annotateItemIndexes(QDomDocument &dom) const
{
    // Collected first: every change to the DOM makes a live node list rebuild itself on the next
    // access, which would cost a walk of the whole document per item.
    const QDomNodeList found = dom.elementsByTagNameNS(RSS09Vocab::self()->namespaceURI(),
                                                       QStringLiteral("item"));
    QList<QDomElement> items;
    const int count = found.count();
    items.reserve(count);
    for (int i = 0; i < count; ++i)
        items.append(found.item(i).toElement());

    for (int i = 0; i < items.count(); ++i) {
        QDomElement index = dom.createElementNS(privateNamespace, itemIndexName);
        index.appendChild(dom.createTextNode(QString::number(i)));
        items[i].appendChild(index);
    }
}

// Links the 0.90 items to the channel through a sequence, in the order noted by
// annotateItemIndexes(). Without items, or without an RSS 1.0 channel, the model stays as it is.
void ParserPrivate::buildItemSequence090(Model &model) const
{
    const QList<ResourcePtr> items = model.resourcesWithType(RSS09Vocab::self()->item());
    if (items.isEmpty())
        return;
    const QList<ResourcePtr> channels = model.resourcesWithType(RSSVocab::self()->channel());
    if (channels.isEmpty())
        return;

    const PropertyPtr index = model.createProperty(privateNamespace + itemIndexName);
    // Keyed by number, so iteration is ascending: 2 comes before 10, which text keys would
    // reverse. An item whose index cannot be read as a number is left out of the sequence.
    QMap<unsigned int, ResourcePtr> byIndex;
    for (const ResourcePtr &item : items) {
        if (const std::optional<unsigned int> position = decimalNumber<unsigned int>(item->property(index)->asString()))
            byIndex.insert(*position, item);
    }

    const SequencePtr sequence = model.createSequence(QString());
    model.addStatement(channels.first(), RSSVocab::self()->items(), sequence);
    for (auto it = byIndex.cbegin(); it != byIndex.cend(); ++it) {
        sequence->append(it.value());
        model.addStatement(it.value(), RDFVocab::self()->type(), RSSVocab::self()->item());
        model.addStatement(sequence, RDFVocab::self()->li(), it.value());
    }
}

Parser::Parser()
    : d(new ParserPrivate)
{
}

Parser::Parser(const Parser &other)
    : AbstractParser(other)
    , d(new ParserPrivate)
{
}

Parser::~Parser() = default;

Parser &Parser::operator=(const Parser &other)
{
    // The record holds only constants.
    Q_UNUSED(other);
    return *this;
}

namespace {

QDomElement childNamed(const QDomElement &parent, const char *localName)
{
    QDomElement child = parent.firstChildElement();
    while (!child.isNull() && child.localName() != QLatin1String(localName))
        child = child.nextSiblingElement();
    return child;
}

// The rdf:Seq that orders a document's items, null when it has none.
QDomElement itemSequence(const QDomElement &root)
{
    return childNamed(childNamed(childNamed(root, "channel"), "items"), "Seq");
}

// Lenient reading: the items of documents concatenated after the first belong to it, after its
// own: their elements join the first document and their places in its sequence follow.
void appendFollowingItems(const DocumentSource &source, QDomDocument &dom)
{
    const QList<QDomDocument> following = DocumentSourceInternals::takeFollowingDocuments(source);
    if (following.isEmpty())
        return;
    QDomElement root = dom.documentElement();
    QDomElement sequence = itemSequence(root);
    int appended = 0;
    for (const QDomDocument &document : following) {
        const QDomElement otherRoot = document.documentElement();
        for (QDomElement child = otherRoot.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            if (child.localName() == QLatin1String("item")) {
                root.appendChild(dom.importNode(child, true));
                ++appended;
            }
        }
        if (sequence.isNull())
            continue;
        const QDomElement otherSequence = itemSequence(otherRoot);
        for (QDomElement member = otherSequence.firstChildElement(); !member.isNull(); member = member.nextSiblingElement())
            sequence.appendChild(dom.importNode(member, true));
    }
    DocumentSourceInternals::addRepair(source, QStringLiteral("items of the %1 documents after the first appended (%2)")
                                                   .arg(following.size())
                                                   .arg(appended));
}

} // namespace

// Looks only at the namespace of the root element; which RSS version the feed uses is not decided
// until parse().
bool Parser::accept(const DocumentSource &source) const
{
    const QDomElement root = domForXmlAccept(source).documentElement();
    return !root.isNull() && root.namespaceURI() == RDFVocab::self()->namespaceURI();
}

SpecificDocumentPtr Parser::parse(const DocumentSource &source) const
{
    QDomDocument dom = source.asDomDocument();
    if (dom.isNull())
        return SpecificDocumentPtr(new Document);
    appendFollowingItems(source, dom);

    d->annotateItemIndexes(dom);

    ModelMaker maker;
    Model model = maker.createFromXML(dom);

    if (!model.resourcesWithType(RSS09Vocab::self()->channel()).isEmpty()) {
        convertVocabulary090(model);
        d->buildItemSequence090(model);
    }

    const QList<ResourcePtr> channels = model.resourcesWithType(RSSVocab::self()->channel());
    if (channels.isEmpty())
        return SpecificDocumentPtr(new Document);
    // The graph forgets where its statements stood; the channel's base is kept for its links.
    const QDomElement channel = dom.documentElement().firstChildElement(QStringLiteral("channel"));
    const QString xmlBase = ElementWrapper(channel.isNull() ? dom.documentElement() : channel).xmlBase();
    return SpecificDocumentPtr(new Document(channels.first(), xmlBase));
}

QString Parser::format() const
{
    return QStringLiteral("rdf");
}

} // namespace RDF
} // namespace Orvane
