/*
 * Turns raw bytes into a JsonReading and provides the typed reads made on the members of its
 * objects. readJson() works in stages: it refuses UTF-16 and UTF-32, deals with repeated keys,
 * lets Qt parse the rest and, when lenient, mends the version. whyJsonHasNoDom() then goes through
 * the finished reading, earliest stage first, to word a single problem. No state is kept between
 * calls: what a stage finds travels in the reading.
 */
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
    // Reached also when "authors" is there but holds no object, as in [] or ["x"], so such a list
    // does not hide a usable "author".
    const QJsonValue author = object.value(QLatin1String("author"));
    if (author.isObject())
        return {Author(author.toObject())};
    return {};
}

// 5.0 gives "5" and 1.5 gives "1.5". The range test also guards the cast: a value such as 1e300 is
// whole too, but does not fit a qint64.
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
    // Both end in the null string below, so a caller cannot tell a JSON null from an absent
    // member.
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QString();
}

QByteArray wideJsonEncoding(const QByteArray &bytes)
{
    // Past the end this gives 0xff, which is not zero, so missing bytes are not taken for the zero
    // bytes of a wide encoding: a lone "{" matches no test and counts as UTF-8.
    const auto at = [&bytes](int i) { return i < bytes.size() ? uchar(bytes.at(i)) : 0xffu; };
    if (at(0) == 0 && at(1) == 0 && at(2) == 0xfe && at(3) == 0xff)
        return QByteArrayLiteral("UTF-32BE");
    // Must come before the UTF-16LE mark, whose two bytes ff fe also begin this one.
    if (at(0) == 0xff && at(1) == 0xfe && at(2) == 0 && at(3) == 0)
        return QByteArrayLiteral("UTF-32LE");
    if (at(0) == 0xfe && at(1) == 0xff)
        return QByteArrayLiteral("UTF-16BE");
    if (at(0) == 0xff && at(1) == 0xfe)
        return QByteArrayLiteral("UTF-16LE");
    // JSON text begins with an ASCII character, so the zero bytes around it tell the width.
    if (at(0) == 0 && at(1) == 0 && at(2) == 0 && at(3) != 0)
        return QByteArrayLiteral("UTF-32BE");
    // All three zero bytes are required: 7b 00 00 00 is "{" in UTF-32LE, while 7b 00 22 00 is the
    // start of {" in UTF-16LE and passes on to the last test.
    if (at(0) != 0 && at(1) == 0 && at(2) == 0 && at(3) == 0)
        return QByteArrayLiteral("UTF-32LE");
    if (at(0) == 0 && at(1) != 0)
        return QByteArrayLiteral("UTF-16BE");
    if (at(0) != 0 && at(1) == 0)
        return QByteArrayLiteral("UTF-16LE");
    return QByteArray();
}

namespace {

// Compared exactly, by strict and lenient reading alike. A version added here is accepted by both,
// and its http: and trailing-slash spellings become repairable.
const QLatin1String PublishedVersions[] = {QLatin1String("https://jsonfeed.org/version/1"),
                                          QLatin1String("https://jsonfeed.org/version/1.1")};

// The repeated keys in one line however many there are: the kind, a few names, the count.
QString repeatedMembersRepair(const QVector<RepeatedMember> &repeated)
{
    // Up to one name more than this is collected; the extra one is not printed but shows that "
    // and more" is due. The count at the end is of dropped members, not of names: with "a" dropped
    // twice and "b" once, the note lists "a", "b" and says 3 times.
    constexpr int Shown = 3;
    QStringList names;
    for (const RepeatedMember &member : repeated) {
        const QString quoted = QLatin1Char('"') + member.key + QLatin1Char('"');
        if (!names.contains(quoted) && names.size() < Shown + 1)
            names.append(quoted);
    }
    QString list = names.mid(0, Shown).join(QLatin1String(", "));
    if (names.size() > Shown)
        list += QLatin1String(" and more");
    return QStringLiteral("repeated JSON members %1 dropped, the first of each read (%2 %3)")
        .arg(list)
        .arg(repeated.size())
        .arg(repeated.size() == 1 ? QStringLiteral("time") : QStringLiteral("times"));
}

// A version a careless generator writes for a published one: http: for https:, a trailing slash.
QString publishedVersionFor(const QString &version)
{
    QString candidate = version;
    if (candidate.startsWith(QLatin1String("http://")))
        candidate.insert(4, QLatin1Char('s'));
    if (candidate.endsWith(QLatin1Char('/')))
        candidate.chop(1);
    return isPublishedVersion(candidate) ? candidate : QString();
}

void readVersionLeniently(JsonReading &reading)
{
    QJsonObject object = reading.json.object();
    const QString version = stringMember(object, "version");
    // Null means that "version" is absent or no string; there is then nothing to mend. A published
    // version returns here too, and so earns no repair note.
    if (version.isNull() || isPublishedVersion(version))
        return;
    const QString published = publishedVersionFor(version);
    if (published.isNull())
        return;
    // The object is a copy of the document's, so the change counts only once setObject() has put
    // it back.
    object.insert(QStringLiteral("version"), published);
    reading.json.setObject(object);
    reading.repairs << QStringLiteral("JSON Feed version \"%1\" read as \"%2\"").arg(version, published);
}

} // namespace

bool isPublishedVersion(const QString &version)
{
    for (const QLatin1String &published : PublishedVersions) {
        if (version == published)
            return true;
    }
    return false;
}

// A refusal leaves the document empty and error at NoError, so a caller that tests error alone
// would miss it; refusal has to be looked at as well.
JsonReading readJson(const QByteArray &bytes, bool lenient)
{
    JsonReading reading;
    const QByteArray wide = wideJsonEncoding(bytes);
    if (!wide.isEmpty()) {
        reading.refusal = QStringLiteral("JSON in %1, not UTF-8").arg(QLatin1String(wide));
        return reading;
    }
    const FirstMembers first = keepingFirstMembers(bytes);
    // The first repeated member gives both the name and the offset; any others go unmentioned.
    // Lenient reading carries on with the bytes from which they were cut.
    if (!first.repeated.isEmpty() && !lenient) {
        reading.refusal = QStringLiteral("JSON member \"%1\" repeated in one object").arg(first.repeated.first().key);
        reading.refusalOffset = first.repeated.first().offset;
        return reading;
    }
    reading.json = QJsonDocument::fromJson(first.bytes, &reading.error);
    if (reading.error.error != QJsonParseError::NoError)
        return reading;
    // Noted only after the parse has succeeded, so a failed reading lists no repairs.
    if (!first.repeated.isEmpty())
        reading.repairs << repeatedMembersRepair(first.repeated);
    if (lenient && reading.json.isObject())
        readVersionLeniently(reading);
    return reading;
}

SyntaxProblem whyJsonHasNoDom(const JsonReading &reading)
{
    // Tested first because a refused reading still has NoError as its parse error and would
    // otherwise be judged by its empty document.
    if (!reading.refusal.isNull())
        return {reading.refusal, reading.refusalOffset};
    const QJsonParseError &error = reading.error;
    if (error.error != QJsonParseError::NoError)
        return {QStringLiteral("JSON not well-formed: %1").arg(error.errorString()), error.offset};
    const QJsonValue version = reading.json.object().value(QLatin1String("version"));
    if (version.isString() && version.toString().contains(QLatin1String("jsonfeed.org")) && !isPublishedVersion(version.toString()))
        return {QStringLiteral("JSON Feed version \"%1\" is not a published one").arg(version.toString()), -1};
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

// The underscore is part of the key to pass. Without it the result is Undefined even when the
// object has such a member, so ordinary members cannot be read this way.
QJsonValue extensionValue(const QJsonObject &object, const QString &key)
{
    return isExtensionKey(key) ? object.value(key) : QJsonValue(QJsonValue::Undefined);
}

QStringList unhandledKeys(const QJsonObject &object, std::initializer_list<const char *> handled)
{
    QStringList keys;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QString key = it.key();
        // Skipped before handled is consulted, so no key appears both here and in extensionKeys(),
        // and the dump below can join the two lists without duplicates.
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
        // For true the array is written as [true]; taking 4 of its 6 bytes from index 1 leaves the
        // value, and the line for "_a" reads _a: #true#.
        dump += key + QLatin1String(": #") + QString::fromUtf8(json.mid(1, json.size() - 2)) + QLatin1String("#\n");
    }
}

} // namespace JSONFeed
} // namespace Orvane
