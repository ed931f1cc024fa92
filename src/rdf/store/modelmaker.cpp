#include <Orvane/rdf/modelmaker.h>

#include "../../core/elementtext_p.h"

#include <Orvane/elementwrapper.h>
#include <Orvane/rdf/literal.h>
#include <Orvane/rdf/property.h>
#include <Orvane/rdf/rdfvocab.h>
#include <Orvane/rdf/resource.h>
#include <Orvane/rdf/sequence.h>

#include <QDomElement>

namespace Orvane {
namespace RDF {

namespace {

// Node descriptions nested deeper than this are not read: the reader recurses once per level,
// and hostile input nested tens of thousands of levels deep would otherwise overflow the
// stack. Feeds nest two or three levels; the property whose object would lie beyond the
// limit gets no statement.
const int maxNodeDepth = 256;

// The URI an element's name stands for: namespace URI and local name, nothing in between.
QString elementUri(const QDomElement &element)
{
    return element.namespaceURI() + element.localName();
}

QString trimmedAttribute(const QDomElement &element, const QString &localName)
{
    const QString value = element.attribute(localName);
    return value.isNull() ? value : value.trimmed();
}

bool isWhiteSpace(const QString &text)
{
    for (const QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

// Whether a property element's content is markup to keep as it is written: an XML literal
// (rdf:parseType="Literal"), or text beside child elements, which RDF/XML does not allow but
// RSS 1.0 feeds write (<title>Feed <b>bold</b></title>). Child elements alone, with no text
// beside them but white space, are a nested node description.
bool isXmlLiteral(const QDomElement &property)
{
    if (property.attribute(QStringLiteral("parseType")) == QLatin1String("Literal"))
        return true;
    bool hasElement = false;
    bool hasText = false;
    for (QDomNode child = property.firstChild(); !child.isNull() && !(hasElement && hasText);
         child = child.nextSibling()) {
        if (child.isElement())
            hasElement = true;
        else if (child.isCharacterData() && !child.isComment() && !isWhiteSpace(child.nodeValue()))
            hasText = true;
    }
    return hasElement && hasText;
}

class NodeReader
{
public:
    explicit NodeReader(Model &model)
        : m_model(model)
        , m_seq(RDFVocab::self()->seq())
        , m_type(RDFVocab::self()->type())
        , m_li(RDFVocab::self()->li())
    {
    }

    ResourcePtr readNodeElement(const QDomElement &element, int depth)
    {
        const ResourcePtr type = m_model.createResource(elementUri(element));
        // The DOM files namespaced attributes under their local names, so this finds
        // rdf:about as well as a plain about. A URI has no white space around it; an attribute
        // written over several lines has.
        const QString about = trimmedAttribute(element, QStringLiteral("about"));

        ResourcePtr node;
        if (*type == *m_seq)
            node = m_model.createSequence(about);
        else
            node = m_model.createResource(about);
        m_model.addStatement(node, m_type, type);

        const bool isSeq = node->isSequence();
        for (QDomElement property = element.firstChildElement(); !property.isNull();
             property = property.nextSiblingElement()) {
            const PropertyPtr predicate = m_model.createProperty(elementUri(property));

            NodePtr object;
            if (property.hasAttribute(QStringLiteral("resource"))) {
                object = m_model.createResource(trimmedAttribute(property, QStringLiteral("resource")));
            } else if (isXmlLiteral(property)) {
                object = m_model.createLiteral(ElementWrapper::childNodesAsXML(property));
            } else {
                // Child elements are checked first: QDomElement::text() walks the whole
                // subtree, which is needless for a nested description and deep for a hostile one.
                const QDomElement nested = property.lastChildElement();
                const QString text = nested.isNull() ? elementText(property) : QString();
                if (!text.isEmpty()) {
                    object = m_model.createLiteral(text);
                } else {
                    if (depth >= maxNodeDepth)
                        continue;
                    object = readNodeElement(nested, depth + 1);
                }
            }

            if (isSeq && *predicate == *m_li)
                node.staticCast<Sequence>()->append(object);
            else
                m_model.addStatement(node, predicate, object);
        }
        return node;
    }

private:
    Model &m_model;
    const ResourcePtr m_seq;
    const PropertyPtr m_type;
    const PropertyPtr m_li;
};

} // namespace

Model ModelMaker::createFromXML(const QDomDocument &doc)
{
    Model model;
    if (doc.isNull())
        return model;

    NodeReader reader(model);
    const QDomElement root = doc.documentElement();
    for (QDomElement element = root.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement())
        reader.readNodeElement(element, 1);
    return model;
}

} // namespace RDF
} // namespace Orvane
