/*
 * Presents an Atom feed element as a document: metadata comes from the shared Metadata functions,
 * and entries are built as views on the child elements. Icon and logo are additionally resolved
 * against xml:base. The feed's authors are passed down to the entries, so an entry taken from here
 * can fall back on them.
 */
#include <Orvane/atom/feeddocument.h>

#include "atomtools_p.h"
#include "feedmetadata_p.h"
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
    return Metadata::authors(*this);
}

QList<Person> FeedDocument::contributors() const
{
    return Metadata::contributors(*this);
}

QList<Category> FeedDocument::categories() const
{
    return Metadata::categories(*this);
}

Generator FeedDocument::generator() const
{
    return Metadata::generator(*this);
}

QString FeedDocument::icon() const
{
    return resolvedURI(*this, Metadata::icon(*this));
}

QString FeedDocument::logo() const
{
    return resolvedURI(*this, Metadata::logo(*this));
}

QString FeedDocument::id() const
{
    return Metadata::id(*this);
}

QString FeedDocument::rights() const
{
    return Metadata::rights(*this);
}

QString FeedDocument::title() const
{
    return Metadata::title(*this);
}

QString FeedDocument::subtitle() const
{
    return Metadata::subtitle(*this);
}

time_t FeedDocument::updated() const
{
    return Metadata::updated(*this);
}

QList<Link> FeedDocument::links() const
{
    return Metadata::links(*this);
}

QList<Entry> FeedDocument::entries() const
{
    // Read once before the loop, since every call to authors() searches the feed's children again.
    const QList<Person> feedAuthors = authors();
    QList<Entry> entries = childElementViews<Entry>(*this, atom1Namespace(), QStringLiteral("entry"));
    // The loop needs a reference; on copies the authors would be lost when the list is returned.
    for (Entry &entry : entries)
        entry.setFeedAuthors(feedAuthors);
    return entries;
}

QList<QDomElement> FeedDocument::unhandledElements() const
{
    // Has to match what the accessors read, including entry, or children already covered would
    // count as unhandled.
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
    // Parser::parse() returns a default-constructed feed for input it cannot use, and this is how
    // callers tell it apart from a real feed.
    return !isNull();
}

QString FeedDocument::debugInfo() const
{
    QString dump = QStringLiteral("### FeedDocument: ###################\n");
    appendFeedMetadataDump(dump, *this);
    // These entries already carry the feed's authors, so an entry without its own repeats them in
    // the dump.
    appendDumps(dump, entries());
    dump += QLatin1String("### FeedDocument end ################\n");
    return dump;
}

} // namespace Atom
} // namespace Orvane
