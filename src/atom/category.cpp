/*
 * Gives access to a category element: each accessor reads one attribute from the wrapped element
 * when called, and the dump goes through the same accessors.
 */
#include <Orvane/atom/category.h>

#include "atomtools_p.h"

namespace Orvane {
namespace Atom {

Category::Category() = default;

Category::Category(const QDomElement &element)
    : ElementWrapper(element)
{
}

QString Category::term() const
{
    return attribute(QStringLiteral("term"));
}

QString Category::scheme() const
{
    return attribute(QStringLiteral("scheme"));
}

QString Category::label() const
{
    return attribute(QStringLiteral("label"));
}

QString Category::debugInfo() const
{
    QString dump = QStringLiteral("### Category: ###################\n");
    // Written even when the attribute is missing, while the scheme and label lines drop out when
    // empty.
    appendDumpLineAlways(dump, "term: #", term());
    appendNonEmptyDumpLine(dump, "scheme: #", scheme());
    appendNonEmptyDumpLine(dump, "label: #", label());
    dump += QLatin1String("### Category end ################\n");
    return dump;
}

} // namespace Atom
} // namespace Orvane
