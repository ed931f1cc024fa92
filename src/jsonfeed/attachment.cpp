/*
 * Reads the members of a JSON Feed attachment from the JSON object it keeps, anew at each call and
 * with nothing cached. A member that is absent or of the wrong type reads as an empty string or as
 * 0, so the getters report no errors. The remaining keys are reachable as extensions or listed as
 * unhandled, and debugInfo() puts all of this into one text.
 */
#include <Orvane/jsonfeed/attachment.h>

#include "jsonvalues_p.h"
#include "../core/modelhelpers_p.h"

#include <cmath>

namespace Orvane {
namespace JSONFeed {

class AttachmentPrivate
{
public:
    QJsonObject object;
    // Tells a default-constructed attachment from one built from JSON; an empty JSON object still
    // makes a non-null attachment.
    bool isNull = true;
};

namespace {

// Must match the keys the getters read: a key missing here is reported as unhandled even though a
// getter uses it.
const std::initializer_list<const char *> handledKeys = {"url", "mime_type", "title", "size_in_bytes",
                                                         "duration_in_seconds"};

// The member's number; 0 when absent or not a finite number.
double numberMember(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // A number written as a string, such as "120" in quotes, is not a double and gives 0.
    return value.isDouble() && std::isfinite(value.toDouble()) ? value.toDouble() : 0.0;
}

} // namespace

Attachment::Attachment()
    : d(new AttachmentPrivate)
{
}

Attachment::Attachment(const QJsonObject &object)
    : d(new AttachmentPrivate)
{
    d->object = object;
    d->isNull = false;
}

Attachment::Attachment(const Attachment &other) = default;
Attachment &Attachment::operator=(const Attachment &other) = default;
Attachment::~Attachment() = default;

bool Attachment::isNull() const
{
    return d->isNull;
}

QString Attachment::url() const
{
    return stringMember(d->object, "url");
}

QString Attachment::mimeType() const
{
    return stringMember(d->object, "mime_type");
}

QString Attachment::title() const
{
    return stringMember(d->object, "title");
}

qint64 Attachment::sizeInBytes() const
{
    // Converting a double beyond the range of qint64 would be undefined.
    const double size = numberMember(d->object, "size_in_bytes");
    // The bound lies just below 2^63, about 9.22e18. Fractions are cut off, so 1024.9 becomes
    // 1024; negative sizes pass through.
    return std::fabs(size) < 9.2e18 ? qint64(size) : 0;
}

double Attachment::durationInSeconds() const
{
    return numberMember(d->object, "duration_in_seconds");
}

QStringList Attachment::extensionKeys() const
{
    return JSONFeed::extensionKeys(d->object);
}

QJsonValue Attachment::extension(const QString &key) const
{
    return extensionValue(d->object, key);
}

QStringList Attachment::unhandledKeys() const
{
    return JSONFeed::unhandledKeys(d->object, handledKeys);
}

QString Attachment::debugInfo() const
{
    QString dump = QStringLiteral("### Attachment: ###################\n");
    appendDumpLine(dump, "url: #", url());
    appendDumpLine(dump, "mime_type: #", mimeType());
    appendDumpLine(dump, "title: #", title());
    // 0 stands for an absent size as well as a stated zero, so neither is printed.
    if (sizeInBytes() != 0)
        appendDumpLine(dump, "size_in_bytes: #", QString::number(sizeInBytes()));
    if (durationInSeconds() != 0.0)
        appendDumpLine(dump, "duration_in_seconds: #", valueAsString(durationInSeconds()));
    appendExtraKeysDump(dump, d->object, handledKeys);
    dump += QLatin1String("### Attachment end ################\n");
    return dump;
}

} // namespace JSONFeed
} // namespace Orvane
