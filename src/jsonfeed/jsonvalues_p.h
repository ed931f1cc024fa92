#ifndef ORVANE_JSONFEED_JSONVALUES_P_H
#define ORVANE_JSONFEED_JSONVALUES_P_H

#include "../core/autotest_p.h"
#include "../core/nonxmlsyntax_p.h"

#include <Orvane/jsonfeed/author.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <ctime>
#include <initializer_list>

// Reads that every JSON Feed object repeats. A member of the wrong JSON type reads as absent,
// so a feed that puts a number where a string belongs loses that field and nothing else.
namespace Orvane {
namespace JSONFeed {

/// The member's string; null when it is absent or not a string.
QString stringMember(const QJsonObject &object, const char *key);

/// The member parsed as an RFC 3339 date; 0 when absent, not a string or not a date.
QDateTime dateMember(const QJsonObject &object, const char *key);

/// The member's entries that are objects, each wrapped as a T; empty when it is no array.
template <class T>
QList<T> objectEntries(const QJsonObject &object, const char *key)
{
    QList<T> list;
    const QJsonArray entries = object.value(QLatin1String(key)).toArray();
    for (const QJsonValue &entry : entries) {
        if (entry.isObject())
            list.append(T(entry.toObject()));
    }
    return list;
}

/// The objects of "authors" when it holds any, else the object "author" (JSON Feed 1.0).
QList<Author> authorsOf(const QJsonObject &object);

/// Any JSON value as a string, the way JSON Feed asks readers to treat an id: strings as they
/// are, numbers without a needless fraction or exponent, true and false by name, arrays and
/// objects as compact JSON; null for null and undefined.
ORVANE_AUTOTEST_EXPORT QString valueAsString(const QJsonValue &value);

QStringList extensionKeys(const QJsonObject &object);
QJsonValue extensionValue(const QJsonObject &object, const QString &key);
/// Keys neither in handled nor starting with "_", in the object's order.
QStringList unhandledKeys(const QJsonObject &object, std::initializer_list<const char *> handled);

class Document;

/// What reading some bytes as JSON made of them: the document, and the error when they are not
/// JSON or are refused before Qt's reader sees them. What lenient reading changed is in repairs.
struct JsonReading : SyntaxReading
{
    QJsonDocument json;
    QJsonParseError error{};
    /// Why the bytes were refused though Qt would read them (repeated keys, an encoding other
    /// than UTF-8); null when they were not.
    QString refusal;
    /// The byte the refusal is about; -1 for the whole document.
    int refusalOffset = -1;
};

/// The name of the UTF-16 or UTF-32 encoding that JSON bytes are in, told by a byte order mark
/// or by RFC 4627's pattern of zero bytes; empty for UTF-8.
QByteArray wideJsonEncoding(const QByteArray &bytes);

/**
 * The JSON of the bytes, which must be UTF-8. Strictly, an object that repeats a key is refused;
 * leniently the first member of each key is read (see keepingFirstMembers), and a version URL
 * written with http: or a trailing slash is read as the published one, each with a repair note.
 */
JsonReading readJson(const QByteArray &bytes, bool lenient);

/// Whether the version is one of the published JSON Feed version URLs.
bool isPublishedVersion(const QString &version);

/// The document over the reading's top-level object (see Document::fromJson); the null document
/// when the reading failed or holds no object.
Document documentOf(const JsonReading &reading, const QString &sourceUrl);

/// Why bytes that begin like a JSON object have no XML DOM, for the error a source reports about
/// bytes it cannot read: where the JSON breaks, that the version is missing, or that they are a
/// JSON Feed (when a caller asks for the DOM of one).
SyntaxProblem whyJsonHasNoDom(const JsonReading &reading);

/// A dump line per extension key and per unhandled key, the value as compact JSON.
void appendExtraKeysDump(QString &dump, const QJsonObject &object, std::initializer_list<const char *> handled);

} // namespace JSONFeed
} // namespace Orvane

#endif
