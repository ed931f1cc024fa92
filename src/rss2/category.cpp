/*
 * Reads an RSS 2 category element: its text is the category name and its domain attribute the
 * scheme it belongs to.
 */
#include <Orvane/rss2/category.h>

#include "../core/modelhelpers_p.h"

namespace Orvane {
namespace RSS2 {

Category::Category() = default;

Category::Category(const QDomElement &element)
    : ElementWrapper(element)
{
}

QString Category::category() const
{
    // Trims the ends and turns each inner run of whitespace into one space, so a name wrapped over
    // two lines reads as one line.
    return text().simplified();
}

QString Category::domain() const
{
    return attribute(QStringLiteral("domain"));
}

QString Category::debugInfo() const
{
    QString dump = QStringLiteral("### Category: ###################\n");
    appendDumpLine(dump, "category: #", category());
    appendDumpLine(dump, "domain: #", domain());
    dump += QLatin1String("### Category end ################\n");
    return dump;
}

} // namespace RSS2
} // namespace Orvane
