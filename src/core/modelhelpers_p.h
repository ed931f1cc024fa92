#ifndef ORVANE_MODELHELPERS_P_H
#define ORVANE_MODELHELPERS_P_H

#include <QDomElement>
#include <QList>
#include <QMultiMap>
#include <QPair>
#include <QSet>
#include <QSharedPointer>
#include <QString>

#include <initializer_list>
#include <type_traits>

// Shapes that every format model repeats: the dump line, the dumps of the objects a model
// holds, the walk for unhandled elements, and the key of additional elements. Formats call
// these rather than writing their own.
namespace Orvane {

/// Appends "label" value "#\n" to a dump, or nothing when value is null.
void appendDumpLine(QString &dump, const char *label, const QString &value);

/// Appends "label" value "#\n" to a dump, null value or not.
void appendDumpLineAlways(QString &dump, const char *label, const QString &value);

namespace Detail {
template <class T>
struct IsSharedPointer : std::false_type
{
};
template <class T>
struct IsSharedPointer<QSharedPointer<T>> : std::true_type
{
};
} // namespace Detail

/// Appends the dump of a model object, given as a value or as a shared pointer.
template <class Object>
void appendDump(QString &dump, const Object &object)
{
    if constexpr (Detail::IsSharedPointer<Object>::value)
        dump += object->debugInfo();
    else
        dump += object.debugInfo();
}

/// Appends the dump of every object in the list, in list order.
template <class List>
void appendDumps(QString &dump, const List &objects)
{
    for (const auto &object : objects)
        appendDump(dump, object);
}

/// Appends the dump of an object that may be absent: a null value, or a null pointer or one
/// to a null object, adds nothing.
template <class Object>
void appendDumpUnlessNull(QString &dump, const Object &object)
{
    bool present;
    if constexpr (Detail::IsSharedPointer<Object>::value)
        present = object && !object->isNull();
    else
        present = !object.isNull();
    if (present)
        appendDump(dump, object);
}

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
