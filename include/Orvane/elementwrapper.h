#ifndef ORVANE_ELEMENTWRAPPER_H
#define ORVANE_ELEMENTWRAPPER_H

#include "orvane_global.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>

namespace Orvane {

class ElementWrapperPrivate;

/**
 * A view over one DOM element, the base of every RSS 2 and Atom element class. It keeps the
 * element's document alive and offers the DOM queries the format models need, several of them
 * aware of xml:base and xml:lang.
 *
 * Copies share one record without copy-on-write, so the cached xml:base and xml:lang serve all
 * copies. All child lookups look at direct children only.
 */
class ORVANE_EXPORT ElementWrapper
{
public:
    /// The null wrapper.
    ElementWrapper();
    explicit ElementWrapper(const QDomElement &element);
    ElementWrapper(const ElementWrapper &other);
    ElementWrapper &operator=(const ElementWrapper &other);
    virtual ~ElementWrapper();

    /// Node identity: true when both wrap the same DOM node (two null wrappers are equal).
    bool operator==(const ElementWrapper &other) const;

    bool isNull() const;
    const QDomElement &element() const;

    /// The effective xml:base of the element, resolved outward-in; empty when none is in scope.
    QString xmlBase() const;
    /// uri resolved against xmlBase() as RFC 3986 says; uri as written when it has a scheme,
    /// when there is no base, or when the result is not a valid URL.
    QString completeURI(const QString &uri) const;
    /// The in-scope xml:lang, as written; empty when none is in scope.
    QString xmlLang() const;

    /// Trimmed text of the first child node whose qualified name, as written, is tagName;
    /// null when there is none or it is not an element.
    QString extractElementText(const QString &tagName) const;
    /// Trimmed text of the first child element with that namespace and local name, or null.
    QString extractElementTextNS(const QString &namespaceURI, const QString &localName) const;
    QDomElement firstElementByTagNameNS(const QString &namespaceURI, const QString &localName) const;
    QList<QDomElement> elementsByTagName(const QString &tagName) const;
    QList<QDomElement> elementsByTagNameNS(const QString &namespaceURI, const QString &localName) const;

    QString childNodesAsXML() const;
    /**
     * The parent's children serialised as markup, trimmed; null for a null parent. With a base
     * in scope, child elements without their own xml:base gain one in the DOM itself, so that
     * the markup keeps resolving relative links once it is cut from its document.
     */
    static QString childNodesAsXML(const QDomElement &parent);

    /// All descendant text, untrimmed, as QDomElement::text() gives it.
    QString text() const;
    QString attribute(const QString &name, const QString &defaultValue = QString()) const;
    QString attributeNS(const QString &namespaceURI, const QString &localName,
                        const QString &defaultValue = QString()) const;
    bool hasAttribute(const QString &name) const;
    bool hasAttributeNS(const QString &namespaceURI, const QString &localName) const;

private:
    QSharedPointer<ElementWrapperPrivate> d;
};

} // namespace Orvane

#endif
