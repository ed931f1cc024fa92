/*
 * Renders a category's term, scheme and label as a delimited text block for debugging, reading
 * each value through its accessor.
 */
#include <Orvane/category.h>

#include "../core/modelhelpers_p.h"

namespace Orvane {

Category::~Category() = default;

QString Category::debugInfo() const
{
    QString dump = QStringLiteral("# Category begin ##################\n");
    appendDumpLine(dump, "term: #", term());
    appendDumpLine(dump, "scheme: #", scheme());
    appendDumpLine(dump, "label: #", label());
    dump += QLatin1String("# Category end ####################\n");
    return dump;
}

} // namespace Orvane
