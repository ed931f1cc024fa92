/*
 * Converts JSON Feed authors to persons and extension values to DOM elements, the form in which
 * the general model exposes extensions. extensionElements() makes one element per key and fills it
 * through fillElement() and appendMember(), which call each other as they descend into nested
 * objects. The depth they pass along bounds that descent.
 */
#include "jsonfeedmappertools_p.h"

#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <Orvane/personimpl.h>

namespace Orvane {

QList<PersonPtr> toPersons(const QList<JSONFeed::Author> &authors, const QUrl &base)
{
    static const QLatin1String mailto("mailto:");
    QList<PersonPtr> persons;
    for (const JSONFeed::Author &author : authors) {
        const QString name = author.name();
        const QString url = author.url();
        if (name.isEmpty() && url.isEmpty())
            continue;
        QString uri;
        QString email;
        // An author's URL ends up as either an email or a URI, never both: "mailto:x" gives the
        // email "x" and leaves the URI null. The scheme is matched in any letter case.
        if (url.startsWith(mailto, Qt::CaseInsensitive))
            email = url.mid(mailto.size());
        else
            uri = resolvedUrl(url, base);
        // Empty strings are replaced by null ones, so a person's missing name or email looks the
        // same however the feed left it out.
        persons.append(PersonPtr(new PersonImpl(name.isEmpty() ? QString() : name, uri,
                                                email.isEmpty() ? QString() : email)));
    }
    return persons;
}

namespace {

// Extension objects nest at most this deep here; deeper values are left out.
constexpr int maxExtensionDepth = 32;

void fillElement(QDomDocument &document, QDomElement &element, const QJsonValue &value, int depth);

// An array becomes one element per entry, all with the member's name: "a": [1, 2] gives two a
// elements, and an empty array gives none. An array directly inside an array is swapped for an
// empty one and so adds nothing, which also keeps this self-call, made at unchanged depth, to a
// single level.
void appendMember(QDomDocument &document, QDomElement &parent, const QString &name, const QJsonValue &value, int depth)
{
    if (value.isArray()) {
        const QJsonArray entries = value.toArray();
        for (const QJsonValue &entry : entries)
            appendMember(document, parent, name, entry.isArray() ? QJsonValue(QJsonArray()) : entry, depth);
        return;
    }
    QDomElement child = document.createElementNS(QString(), name);
    fillElement(document, child, value, depth + 1);
    parent.appendChild(child);
}

void fillElement(QDomDocument &document, QDomElement &element, const QJsonValue &value, int depth)
{
    // The extension's own element is at depth 0. An element at depth 33 has already been created
    // by the caller and is still appended, but stays empty.
    if (depth > maxExtensionDepth)
        return;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto member = object.constBegin(); member != object.constEnd(); ++member)
            appendMember(document, element, member.key(), member.value(), depth);
    } else if (value.isArray()) {
        // Arrays that are members of an object never get here, as appendMember() takes them apart.
        // This handles an extension whose value is itself an array, and arrays nested in it; their
        // entries have no name, so "item" is used.
        const QJsonArray entries = value.toArray();
        for (const QJsonValue &entry : entries) {
            QDomElement child = document.createElementNS(QString(), QStringLiteral("item"));
            fillElement(document, child, entry, depth + 1);
            element.appendChild(child);
        }
    } else if (value.isBool()) {
        element.appendChild(document.createTextNode(value.toBool() ? QStringLiteral("true") : QStringLiteral("false")));
    } else if (value.isDouble()) {
        // QJsonDocument writes only whole arrays or objects, so the number is wrapped in an array
        // and the brackets are cut off again: "[1.5]" has 5 characters, and the 3 from index 1 are
        // "1.5".
        const QByteArray number = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        element.appendChild(document.createTextNode(QString::fromUtf8(number.mid(1, number.size() - 2))));
    } else if (value.isString()) {
        // A null or undefined value matches no branch and leaves the element empty.
        element.appendChild(document.createTextNode(value.toString()));
    }
}

} // namespace

QMultiMap<QString, QDomElement> extensionElements(const QStringList &keys,
                                                  const std::function<QJsonValue(const QString &)> &valueOf)
{
    QMultiMap<QString, QDomElement> elements;
    if (keys.isEmpty())
        return elements;
    // All elements of one call belong to this document and are siblings under one root, which does
    // not count towards the depth.
    QDomDocument document;
    QDomElement root = document.createElementNS(QString(), QStringLiteral("extensions"));
    document.appendChild(root);
    for (const QString &key : keys) {
        QDomElement element = document.createElementNS(QString(), key);
        fillElement(document, element, valueOf(key), 0);
        root.appendChild(element);
        elements.insert(key, element);
    }
    return elements;
}

} // namespace Orvane
