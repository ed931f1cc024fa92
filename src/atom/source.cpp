#include <Orvane/atom/source.h>

#include "atomtools_p.h"
#include "feedmetadata_p.h"
#include "textconstruct_p.h"

namespace Orvane {
namespace Atom {

Source::Source() = default;

Source::Source(const QDomElement &element)
    : ElementWrapper(element)
{
}

QList<Person> Source::authors() const
{
    return childElementViews<Person>(*this, atom1Namespace(), QStringLiteral("author"));
}

QList<Person> Source::contributors() const
{
    return childElementViews<Person>(*this, atom1Namespace(), QStringLiteral("contributor"));
}

QList<Category> Source::categories() const
{
    return childElementViews<Category>(*this, atom1Namespace(), QStringLiteral("category"));
}

Generator Source::generator() const
{
    return Generator(firstElementByTagNameNS(atom1Namespace(), QStringLiteral("generator")));
}

QString Source::icon() const
{
    return extractElementTextNS(atom1Namespace(), QStringLiteral("icon"));
}

QString Source::id() const
{
    return extractElementTextNS(atom1Namespace(), QStringLiteral("id"));
}

QList<Link> Source::links() const
{
    return childElementViews<Link>(*this, atom1Namespace(), QStringLiteral("link"));
}

QString Source::logo() const
{
    return extractElementTextNS(atom1Namespace(), QStringLiteral("logo"));
}

QString Source::rights() const
{
    return textConstructAsHtml(*this, QStringLiteral("rights"));
}

QString Source::subtitle() const
{
    return textConstructAsHtml(*this, QStringLiteral("subtitle"));
}

QString Source::title() const
{
    return textConstructAsHtml(*this, QStringLiteral("title"));
}

time_t Source::updated() const
{
    return dateOfChild(*this, QStringLiteral("updated"));
}

QString Source::debugInfo() const
{
    QString dump = QStringLiteral("### Source: ###################\n");
    appendFeedMetadataDump(dump, *this);
    dump += QLatin1String("### Source end ################\n");
    return dump;
}

} // namespace Atom
} // namespace Orvane
