/*
 * Writes the lines of the models' text dumps, and splits a parent's child elements into those a
 * model reads and those left over. A HandledElements set is filled first and then asked about each
 * child. elementsByQualifiedKey() indexes a list of elements for lookup by name.
 */
#include "modelhelpers_p.h"

namespace Orvane {

void appendDumpLine(QString &dump, const char *label, const QString &value)
{
    if (!value.isNull())
        appendDumpLineAlways(dump, label, value);
}

void appendDumpLineAlways(QString &dump, const char *label, const QString &value)
{
    dump += QLatin1String(label) + value + QLatin1String("#\n");
}

HandledElements::HandledElements(const QString &namespaceURI, std::initializer_list<const char *> localNames)
{
    add(namespaceURI, localNames);
}

void HandledElements::add(const QString &namespaceURI, std::initializer_list<const char *> localNames)
{
    // Null and empty strings hash and compare alike, so either spelling of "no namespace" works.
    for (const char *localName : localNames)
        m_pairs.insert(qMakePair(namespaceURI, QString::fromLatin1(localName)));
}

bool HandledElements::contains(const QDomElement &element) const
{
    // Prefixes play no part in the match. An element parsed without namespace processing has a
    // null local name, so it matches no named pair.
    return m_pairs.contains(qMakePair(element.namespaceURI(), element.localName()));
}

QList<QDomElement> unhandledChildElements(const QDomElement &parent, const HandledElements &handled)
{
    QList<QDomElement> unhandled;
    for (QDomNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement() && !handled.contains(child.toElement()))
            unhandled.append(child.toElement());
    }
    return unhandled;
}

QMultiMap<QString, QDomElement> elementsByQualifiedKey(const QList<QDomElement> &elements)
{
    QMultiMap<QString, QDomElement> map;
    // An element in no namespace gets its bare local name as key.
    for (const QDomElement &element : elements)
        map.insert(element.namespaceURI() + element.localName(), element);
    return map;
}

} // namespace Orvane
