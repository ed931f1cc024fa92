#include <Orvane/atom/feeddocument.h>

#include "atomtools_p.h"
#include "feedmetadata_p.h"
#include "textconstruct_p.h"
#include <Orvane/documentvisitor.h>
#include "../core/modelhelpers_p.h"

namespace Orvane {
namespace Atom {

FeedDocument::FeedDocument() = default;

FeedDocument::FeedDocument(const QDomElement &element)
    : ElementWrapper(element)
{
}

QList<Person> FeedDocument::authors() const
{
    return childElementViews<Person>(*this, atom1Namespace(), QStringLiteral("author"));
}

QList<Person> FeedDocument::contributors() const
{
    return childElementViews<Person>(*this, atom1Namespace(), QStringLiteral("contributor"));
}

QList<Category> FeedDocument::categories() const
{
    return childElementViews<Category>(*this, atom1Namespace(), QStringLiteral("category"));
}

Generator FeedDocument::generator() const
{
    return Generator(firstElementByTagNameNS(atom1Namespace(), QStringLiteral("generator")));
}

QString FeedDocument::icon() const
{
    return resolvedURI(*this, extractElementTextNS(atom1Namespace(), QStringLiteral("icon")));
}

QString FeedDocument::logo() const
{
    return resolvedURI(*this, extractElementTextNS(atom1Namespace(), QStringLiteral("logo")));
}

QString FeedDocument::id() const
{
    return extractElementTextNS(atom1Namespace(), QStringLiteral("id"));
}

QString FeedDocument::rights() const
{
    return textConstructAsHtml(*this, QStringLiteral("rights"));
}

QString FeedDocument::title() const
{
    return textConstructAsHtml(*this, QStringLiteral("title"));
}

QString FeedDocument::subtitle() const
{
    return textConstructAsHtml(*this, QStringLiteral("subtitle"));
}

time_t FeedDocument::updated() const
{
    return dateOfChild(*this, QStringLiteral("updated"));
}

QList<Link> FeedDocument::links() const
{
    return childElementViews<Link>(*this, atom1Namespace(), QStringLiteral("link"));
}

QList<Entry> FeedDocument::entries() const
{
    const QList<Person> feedAuthors = authors();
    QList<Entry> entries = childElementViews<Entry>(*this, atom1Namespace(), QStringLiteral("entry"));
    for (Entry &entry : entries)
        entry.setFeedAuthors(feedAuthors);
    return entries;
}

QList<QDomElement> FeedDocument::unhandledElements() const
{
    static const HandledElements handled(atom1Namespace(),
        {"author", "contributor", "category", "generator", "icon", "logo", "id", "rights",
         "title", "subtitle", "updated", "link", "entry"});
    return unhandledChildElements(element(), handled);
}

bool FeedDocument::accept(DocumentVisitor *visitor)
{
    return visitor->visitAtomFeedDocument(this);
}

bool FeedDocument::isValid() const
{
    return !isNull();
}

QString FeedDocument::debugInfo() const
{
    QString dump = QStringLiteral("### FeedDocument: ###################\n");
    appendFeedMetadataDump(dump, *this);
    appendDumps(dump, entries());
    dump += QLatin1String("### FeedDocument end ################\n");
    return dump;
}

} // namespace Atom
} // namespace Orvane
