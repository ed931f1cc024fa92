#include "jsonvalues_p.h"

#include "duplicatekeys_p.h"

#include <Orvane/datetools.h>
#include <Orvane/jsonfeed/document.h>

#include <QJsonDocument>
#include <QLocale>
#include <QVariant>

#include <cmath>

namespace Orvane {
namespace JSONFeed {

QString stringMember(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

QDateTime dateMember(const QJsonObject &object, const char *key)
{
    // Qt's ISO 8601 reading takes every RFC 3339 form: offsets, fractions, "t" and "z" in lower
    // case, a space for the "T".
    return parseDateTime(stringMember(object, key), ISODate);
}

QList<Author> authorsOf(const QJsonObject &object)
{
    const QList<Author> authors = objectEntries<Author>(object, "authors");
    if (!authors.isEmpty())
        return authors;
    const QJsonValue author = object.value(QLatin1String("author"));
    if (author.isObject())
        return {Author(author.toObject())};
    return {};
}

static QString numberAsString(double number)
{
    // Below 2^53 every integer is exact in a double and prints as an integer; beyond that, and
    // for fractions, the shortest form that reads back as the same double.
    if (std::floor(number) == number && std::fabs(number) < 9007199254740992.0)
        return QString::number(qint64(number));
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

QString valueAsString(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        // Qt 6 keeps integers as 64-bit integers, exact beyond what a double holds.
        if (value.toVariant().userType() == QMetaType::LongLong)
            return QString::number(value.toVariant().toLongLong());
        return numberAsString(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QString();
}

JsonReading readJson(const QByteArray &bytes)
{
    JsonReading reading;
    reading.json = QJsonDocument::fromJson(withoutOverriddenMembers(bytes), &reading.error);
    return reading;
}

SyntaxProblem whyJsonHasNoDom(const JsonReading &reading)
{
    const QJsonParseError &error = reading.error;
    if (error.error != QJsonParseError::NoError)
        return {QStringLiteral("JSON not well-formed: %1").arg(error.errorString()), error.offset};
    if (!Document(reading.json.object(), QString()).isValid())
        return {QStringLiteral("JSON without a JSON Feed version"), -1};
    return {QStringLiteral("a JSON Feed, not XML"), -1};
}

static bool isExtensionKey(const QString &key)
{
    return key.startsWith(QLatin1Char('_'));
}

QStringList extensionKeys(const QJsonObject &object)
{
    QStringList keys;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (isExtensionKey(it.key()))
            keys.append(it.key());
    }
    return keys;
}

QJsonValue extensionValue(const QJsonObject &object, const QString &key)
{
    return isExtensionKey(key) ? object.value(key) : QJsonValue(QJsonValue::Undefined);
}

QStringList unhandledKeys(const QJsonObject &object, std::initializer_list<const char *> handled)
{
    QStringList keys;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QString key = it.key();
        if (isExtensionKey(key))
            continue;
        bool known = false;
        for (const char *name : handled)
            known = known || key == QLatin1String(name);
        if (!known)
            keys.append(key);
    }
    return keys;
}

void appendExtraKeysDump(QString &dump, const QJsonObject &object, std::initializer_list<const char *> handled)
{
    QStringList keys = extensionKeys(object);
    keys += unhandledKeys(object, handled);
    for (const QString &key : qAsConst(keys)) {
        // Wrapped in an array, since Qt writes no bare scalar; the brackets are cut off again.
        const QByteArray json = QJsonDocument(QJsonArray{object.value(key)}).toJson(QJsonDocument::Compact);
        dump += key + QLatin1String(": #") + QString::fromUtf8(json.mid(1, json.size() - 2)) + QLatin1String("#\n");
    }
}

} // namespace JSONFeed
} // namespace Orvane
