#include <Orvane/rdf/modelmaker.h>

#include "../../core/elementtext_p.h"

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
        // rdf:about as well as a plain about.
        const QString about = element.attribute(QStringLiteral("about"));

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
                object = m_model.createResource(property.attribute(QStringLiteral("resource")));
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
