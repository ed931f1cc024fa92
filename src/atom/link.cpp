/*
 * Reads an Atom link from the attributes of its element, with nothing cached between calls. Only
 * href() is resolved against xml:base, while rel() and length() replace missing values with
 * defaults. debugInfo() prints what these accessors return, so it shows the defaults too.
 */
#include <Orvane/atom/link.h>

#include "atomtools_p.h"
#include "../core/modelhelpers_p.h"
#include "../text/texttools_p.h"

namespace Orvane {
namespace Atom {

Link::Link() = default;

Link::Link(const QDomElement &element)
    : ElementWrapper(element)
{
}

QString Link::href() const
{
    return resolvedURI(*this, attribute(QStringLiteral("href")));
}

QString Link::rel() const
{
    // Atom treats a link without rel as an alternate, so callers need no case for a missing one.
    return attribute(QStringLiteral("rel"), QStringLiteral("alternate"));
}

QString Link::type() const
{
    return attribute(QStringLiteral("type"));
}

QString Link::hrefLanguage() const
{
    return attribute(QStringLiteral("hreflang"));
}

QString Link::title() const
{
    return attribute(QStringLiteral("title"));
}

qint64 Link::length() const
{
    // Missing or unreadable text gives 0, and so does a negative number: "-5" parses to -5 and is
    // then raised to 0.
    const qint64 bytes = decimalNumber<qint64>(attribute(QStringLiteral("length"))).value_or(0);
    return bytes > 0 ? bytes : 0;
}

QString Link::debugInfo() const
{
    QString dump = QStringLiteral("### Link: ###################\n");
    appendNonEmptyDumpLine(dump, "title: #", title());
    appendNonEmptyDumpLine(dump, "href: #", href());
    appendNonEmptyDumpLine(dump, "rel: #", rel());
    appendNonEmptyDumpLine(dump, "type: #", type());
    // 0 stands for an unknown length and is left out.
    if (length() != 0)
        appendDumpLine(dump, "length: #", QString::number(length()));
    appendNonEmptyDumpLine(dump, "hrefLanguage: #", hrefLanguage());
    dump += QLatin1String("### Link end ################\n");
    return dump;
}

} // namespace Atom
} // namespace Orvane
