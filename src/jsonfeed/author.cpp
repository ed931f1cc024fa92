/*
 * Reads an author's name, URL and avatar from the JSON object it keeps, at each call, giving an
 * empty string for a member that is absent or not a string. Keys outside these three are split
 * into extensions and unhandled ones, and debugInfo() prints both groups after the known members.
 */
#include <Orvane/jsonfeed/author.h>

#include "jsonvalues_p.h"
#include "../core/modelhelpers_p.h"

namespace Orvane {
namespace JSONFeed {

class AuthorPrivate
{
public:
    QJsonObject object;
    // Cleared only by the constructor that takes an object, even if that object is empty.
    bool isNull = true;
};

namespace {
// Used by both unhandledKeys() and debugInfo(), so a newly supported key belongs here as well as
// in its getter.
const std::initializer_list<const char *> handledKeys = {"name", "url", "avatar"};
}

Author::Author()
    : d(new AuthorPrivate)
{
}

Author::Author(const QJsonObject &object)
    : d(new AuthorPrivate)
{
    d->object = object;
    d->isNull = false;
}

Author::Author(const Author &other) = default;
Author &Author::operator=(const Author &other) = default;
Author::~Author() = default;

bool Author::isNull() const
{
    return d->isNull;
}

QString Author::name() const
{
    return stringMember(d->object, "name");
}

QString Author::url() const
{
    return stringMember(d->object, "url");
}

QString Author::avatar() const
{
    return stringMember(d->object, "avatar");
}

QStringList Author::extensionKeys() const
{
    return JSONFeed::extensionKeys(d->object);
}

QJsonValue Author::extension(const QString &key) const
{
    return extensionValue(d->object, key);
}

QStringList Author::unhandledKeys() const
{
    return JSONFeed::unhandledKeys(d->object, handledKeys);
}

QString Author::debugInfo() const
{
    QString dump = QStringLiteral("### Author: ###################\n");
    appendDumpLine(dump, "name: #", name());
    appendDumpLine(dump, "url: #", url());
    appendDumpLine(dump, "avatar: #", avatar());
    appendExtraKeysDump(dump, d->object, handledKeys);
    dump += QLatin1String("### Author end ################\n");
    return dump;
}

} // namespace JSONFeed
} // namespace Orvane
