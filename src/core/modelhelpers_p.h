#ifndef ORVANE_MODELHELPERS_P_H
#define ORVANE_MODELHELPERS_P_H

#include <QDomElement>
#include <QList>
#include <QMultiMap>
#include <QPair>
#include <QSet>
#include <QString>

#include <initializer_list>

// Shapes that every format model repeats: the dump line, the walk for unhandled elements, and
// the key of additional elements. Formats call these rather than writing their own.
namespace Orvane {

/// Appends "label" value "#\n" to a dump, or nothing when value is null.
void appendDumpLine(QString &dump, const char *label, const QString &value);

/// A fixed set of (namespace URI, local name) pairs that a model's accessors read. A null and
/// an empty namespace compare equal.
class HandledElements
{
public:
    HandledElements(const QString &namespaceURI, std::initializer_list<const char *> localNames);
    void add(const QString &namespaceURI, std::initializer_list<const char *> localNames);
    bool contains(const QDomElement &element) const;

private:
    QSet<QPair<QString, QString>> m_pairs;
};

/// The child elements of parent, in document order, that the set does not hold.
QList<QDomElement> unhandledChildElements(const QDomElement &parent, const HandledElements &handled);

/// The elements keyed by namespace URI immediately followed by local name, in list order.
QMultiMap<QString, QDomElement> elementsByQualifiedKey(const QList<QDomElement> &elements);

} // namespace Orvane

#endif
