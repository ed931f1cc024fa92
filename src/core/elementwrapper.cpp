/*
 * Gives shared, read-mostly access to one DOM element: its child lookups, text, attributes, base
 * URI and language, and its content as markup. Copies of a wrapper point at the same private
 * record, so a base or language worked out through one copy serves the rest. Lookups look at
 * direct children, while base and language depend on the ancestors too. Serialising the children
 * is the one operation here that changes the tree.
 */
#include <Orvane/elementwrapper.h>

#include "urlresolution_p.h"

#include <Orvane/constants.h>
#include "domwriter_p.h"
#include "elementtext_p.h"

#include <QStringList>
#include <QTextStream>
#include <QUrl>

namespace Orvane {

class ElementWrapperPrivate
{
public:
    QDomElement element;
    // Keeps the document alive with the wrapper; the walk up through the parents in xmlLang()
    // needs the tree to stay whole.
    QDomDocument ownerDocument;
    QString xmlBase;
    // True by default, so a wrapper without an element returns a null string at once. The element
    // constructor clears both flags to defer the work to the first call.
    bool xmlBaseParsed = true;
    QString xmlLang;
    bool xmlLangParsed = true;
};

ElementWrapper::ElementWrapper()
    : d(QSharedPointer<ElementWrapperPrivate>::create())
{
}

ElementWrapper::ElementWrapper(const QDomElement &element)
    : d(QSharedPointer<ElementWrapperPrivate>::create())
{
    d->element = element;
    d->ownerDocument = element.ownerDocument();
    d->xmlBaseParsed = false;
    d->xmlLangParsed = false;
}

ElementWrapper::ElementWrapper(const ElementWrapper &other) = default;
ElementWrapper &ElementWrapper::operator=(const ElementWrapper &other) = default;
ElementWrapper::~ElementWrapper() = default;

bool ElementWrapper::operator==(const ElementWrapper &other) const
{
    // Compares node identity, not content: two wrappers made separately around one node are equal,
    // two look-alike elements are not.
    return d->element == other.d->element;
}

bool ElementWrapper::isNull() const
{
    return d->element.isNull();
}

const QDomElement &ElementWrapper::element() const
{
    return d->element;
}

QString ElementWrapper::xmlBase() const
{
    if (!d->xmlBaseParsed) {
        // Cached for the life of the record, so a later change to xml:base in the tree does not
        // show here.
        d->xmlBase = xmlBaseInScope(d->element, QUrl()).url();
        d->xmlBaseParsed = true;
    }
    return d->xmlBase;
}

QString ElementWrapper::completeURI(const QString &uri) const
{
    return resolvedUrl(uri, QUrl(xmlBase(), QUrl::TolerantMode));
}

QString ElementWrapper::xmlLang() const
{
    if (!d->xmlLangParsed) {
        QString lang;
        // The nearest declaration wins, and the walk ends at the document node. Presence is
        // tested, not content: an xml:lang="" inside an "en" parent stops the search and gives an
        // empty language.
        for (QDomNode node = d->element; node.isElement(); node = node.parentNode()) {
            const QDomElement element = node.toElement();
            if (element.hasAttributeNS(xmlNamespace(), QStringLiteral("lang"))) {
                lang = element.attributeNS(xmlNamespace(), QStringLiteral("lang"));
                break;
            }
        }
        d->xmlLang = lang;
        d->xmlLangParsed = true;
    }
    return d->xmlLang;
}

QString ElementWrapper::extractElementText(const QString &tagName) const
{
    // QDomNode::namedItem() would compare local names only and so also match prefixed
    // elements; the qualified name as written is what counts here.
    for (QDomNode child = d->element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // The first node with this name decides, even if it is not an element; a processing
        // instruction named like the tag ends the search with a null string.
        if (child.nodeName() == tagName)
            return child.isElement() ? elementText(child.toElement()).trimmed() : QString();
    }
    return QString();
}

QString ElementWrapper::extractElementTextNS(const QString &namespaceURI, const QString &localName) const
{
    const QDomElement element = firstElementByTagNameNS(namespaceURI, localName);
    if (element.isNull())
        return QString();
    return elementText(element).trimmed();
}

QDomElement ElementWrapper::firstElementByTagNameNS(const QString &namespaceURI, const QString &localName) const
{
    // Plain sibling steps: firstChildElement()/nextSiblingElement() copy each node twice.
    for (QDomNode child = d->element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // The prefix plays no part, and a null namespace URI matches elements without a namespace,
        // since QString treats null and empty as equal.
        if (child.isElement() && child.localName() == localName && child.namespaceURI() == namespaceURI)
            return child.toElement();
    }
    return QDomElement();
}

QList<QDomElement> ElementWrapper::elementsByTagName(const QString &tagName) const
{
    QList<QDomElement> elements;
    for (QDomElement child = d->element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.nodeName() == tagName) // qualified, unlike tagName()
            elements.append(child);
    }
    return elements;
}

QList<QDomElement> ElementWrapper::elementsByTagNameNS(const QString &namespaceURI, const QString &localName) const
{
    QList<QDomElement> elements;
    for (QDomNode child = d->element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement() && child.localName() == localName && child.namespaceURI() == namespaceURI)
            elements.append(child.toElement());
    }
    return elements;
}

QString ElementWrapper::childNodesAsXML() const
{
    return childNodesAsXML(d->element);
}

// Writes the base in scope onto child elements that lack their own, so the markup still resolves
// relative links once cut from its ancestors. QDomElement is a handle, so these attributes stay in
// the document; a second call finds them and adds nothing.
QString ElementWrapper::childNodesAsXML(const QDomElement &parent)
{
    if (parent.isNull())
        return QString();

    const QString base = ElementWrapper(parent).xmlBase();
    if (!base.isEmpty()) {
        for (QDomElement element = parent.firstChildElement(); !element.isNull();
             element = element.nextSiblingElement()) {
            // The qualified name must carry the prefix: with a bare "base" Qt writes ":base=",
            // which is not well-formed.
            if (!element.hasAttributeNS(xmlNamespace(), QStringLiteral("base")))
                element.setAttributeNS(xmlNamespace(), QStringLiteral("xml:base"), base);
        }
    }

    QString markup;
    QTextStream stream(&markup);
    for (QDomNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // Both writers append to the same string. A refused node leaves it untouched, and flushing
        // after the fallback keeps the children in document order.
        if (!writeDomNode(child, markup)) {
            stream << child;
            stream.flush();
        }
    }
    stream.flush();
    return markup.trimmed();
}

QString ElementWrapper::text() const
{
    // Not trimmed, unlike the results of the extractElementText functions.
    return elementText(d->element);
}

QString ElementWrapper::attribute(const QString &name, const QString &defaultValue) const
{
    // The default stands in for a missing attribute only; one that is present but empty gives an
    // empty string.
    return d->element.attribute(name, defaultValue);
}

QString ElementWrapper::attributeNS(const QString &namespaceURI, const QString &localName,
                                    const QString &defaultValue) const
{
    return d->element.attributeNS(namespaceURI, localName, defaultValue);
}

bool ElementWrapper::hasAttribute(const QString &name) const
{
    return d->element.hasAttribute(name);
}

bool ElementWrapper::hasAttributeNS(const QString &namespaceURI, const QString &localName) const
{
    return d->element.hasAttributeNS(namespaceURI, localName);
}

} // namespace Orvane
