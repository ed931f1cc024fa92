/*
 * Reads the metadata children that feeds, sources and entries share, always in the Atom 1.0
 * namespace. Repeated elements become lists of views, while single ones go through a text, text
 * construct or date lookup. Nothing is cached, so each call searches the element again. Atom 0.3
 * names such as modified or tagline are not looked for, as the parser renames them beforehand.
 */
#include "feedmetadata_p.h"

#include "textconstruct_p.h"

namespace Orvane {
namespace Atom {
namespace Metadata {

QList<Person> authors(const ElementWrapper &element)
{
    return childElementViews<Person>(element, atom1Namespace(), QStringLiteral("author"));
}

QList<Person> contributors(const ElementWrapper &element)
{
    return childElementViews<Person>(element, atom1Namespace(), QStringLiteral("contributor"));
}

QList<Category> categories(const ElementWrapper &element)
{
    return childElementViews<Category>(element, atom1Namespace(), QStringLiteral("category"));
}

QList<Link> links(const ElementWrapper &element)
{
    return childElementViews<Link>(element, atom1Namespace(), QStringLiteral("link"));
}

Generator generator(const ElementWrapper &element)
{
    // A missing generator gives a Generator around a null element, which the shared dump leaves
    // out.
    return Generator(element.firstElementByTagNameNS(atom1Namespace(), QStringLiteral("generator")));
}

QString icon(const ElementWrapper &element)
{
    return element.extractElementTextNS(atom1Namespace(), QStringLiteral("icon"));
}

QString logo(const ElementWrapper &element)
{
    return element.extractElementTextNS(atom1Namespace(), QStringLiteral("logo"));
}

QString id(const ElementWrapper &element)
{
    return element.extractElementTextNS(atom1Namespace(), QStringLiteral("id"));
}

QString rights(const ElementWrapper &element)
{
    // Unlike id, this is a text construct: its type attribute decides whether the text is escaped,
    // handed out as HTML or serialised from XHTML. Title and subtitle work alike.
    return textConstructAsHtml(element, QStringLiteral("rights"));
}

QString title(const ElementWrapper &element)
{
    return textConstructAsHtml(element, QStringLiteral("title"));
}

QString subtitle(const ElementWrapper &element)
{
    return textConstructAsHtml(element, QStringLiteral("subtitle"));
}

time_t updated(const ElementWrapper &element)
{
    return dateOfChild(element, QStringLiteral("updated"));
}

} // namespace Metadata
} // namespace Atom
} // namespace Orvane
