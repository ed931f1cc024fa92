/*
 * Reads the four children of an RSS 2 textInput element on demand, so nothing is cached beside the
 * wrapped element.
 */
#include <Orvane/rss2/textinput.h>

#include "../core/modelhelpers_p.h"

namespace Orvane {
namespace RSS2 {

TextInput::TextInput() = default;

TextInput::TextInput(const QDomElement &element)
    : ElementWrapper(element)
{
}

// The null namespace asks for a title outside any namespace, as the three accessors below do for
// their own names.
QString TextInput::title() const
{
    return extractElementTextNS(QString(), QStringLiteral("title"));
}

QString TextInput::name() const
{
    return extractElementTextNS(QString(), QStringLiteral("name"));
}

QString TextInput::description() const
{
    return extractElementTextNS(QString(), QStringLiteral("description"));
}

QString TextInput::link() const
{
    return extractElementTextNS(QString(), QStringLiteral("link"));
}

QString TextInput::debugInfo() const
{
    // The dump has its own fixed order, title, link, description, name, which differs from the
    // accessor order.
    QString dump = QStringLiteral("### TextInput: ###################\n");
    appendDumpLine(dump, "title: #", title());
    appendDumpLine(dump, "link: #", link());
    appendDumpLine(dump, "description: #", description());
    appendDumpLine(dump, "name: #", name());
    dump += QLatin1String("### TextInput end ################\n");
    return dump;
}

} // namespace RSS2
} // namespace Orvane
