#include <Orvane/feed.h>

#include <Orvane/category.h>
#include <Orvane/image.h>
#include <Orvane/item.h>
#include <Orvane/person.h>
#include "../core/modelhelpers_p.h"

namespace Orvane {

Feed::~Feed() = default;

QString Feed::debugInfo() const
{
    QString dump = QStringLiteral("# Feed begin ######################\n");
    appendDumpLine(dump, "title: #", title());
    appendDumpLine(dump, "link: #", link());
    appendDumpLine(dump, "description: #", description());
    appendDumpLine(dump, "copyright: #", copyright());
    appendDumpLine(dump, "language: #", language());
    appendDumps(dump, authors());
    appendDumps(dump, categories());
    appendDumpUnlessNull(dump, image());
    appendDumpUnlessNull(dump, icon());
    appendDumps(dump, items());
    dump += QLatin1String("# Feed end ########################\n");
    return dump;
}

QDateTime Feed::updated() const
{
    return QDateTime();
}

QUrl Feed::baseUrl() const
{
    return QUrl();
}

} // namespace Orvane
