/*
 * Presents an Atom entry element as typed values. Most accessors forward to the Metadata functions
 * shared with feeds and sources, while summary, published, content and source are read here. The
 * one piece of state beyond the element is the list of feed authors, which FeedDocument::entries()
 * hands in after construction and authors() uses as its last fallback.
 */
#include <Orvane/atom/entry.h>

#include "atomtools_p.h"
#include "feedmetadata_p.h"
#include "textconstruct_p.h"
#include <Orvane/datetools.h>
#include "../core/modelhelpers_p.h"
#include <Orvane/specificitemvisitor.h>

namespace Orvane {
namespace Atom {

Entry::Entry() = default;

Entry::Entry(const QDomElement &element)
    : ElementWrapper(element)
{
}

QList<Person> Entry::authors() const
{
    // An entry without authors inherits those of its source, then those of its feed.
    QList<Person> list = Metadata::authors(*this);
    // The lists are never merged: with no author of its own, one in the source and two in the
    // feed, the entry reports just the source's one.
    if (list.isEmpty())
        list = source().authors();
    // Empty unless setFeedAuthors() was called, as for an entry obtained from EntryDocument.
    if (list.isEmpty())
        return m_feedAuthors;
    return list;
}

QList<Person> Entry::contributors() const
{
    return Metadata::contributors(*this);
}

QList<Category> Entry::categories() const
{
    return Metadata::categories(*this);
}

QString Entry::id() const
{
    return Metadata::id(*this);
}

QList<Link> Entry::links() const
{
    return Metadata::links(*this);
}

QString Entry::rights() const
{
    return Metadata::rights(*this);
}

time_t Entry::published() const
{
    // Gives 0 for a missing or unparsable date, with no fallback to updated().
    return dateOfChild(*this, QStringLiteral("published"));
}

time_t Entry::updated() const
{
    return Metadata::updated(*this);
}

QString Entry::summary() const
{
    return textConstructAsHtml(*this, QStringLiteral("summary"));
}

QString Entry::title() const
{
    return Metadata::title(*this);
}

Content Entry::content() const
{
    // Without a content child this wraps a null element, so callers can test the result with
    // isNull().
    return Content(firstElementByTagNameNS(atom1Namespace(), QStringLiteral("content")));
}

Source Entry::source() const
{
    return Source(firstElementByTagNameNS(atom1Namespace(), QStringLiteral("source")));
}

// Has to run before authors() is asked, or an entry relying on its feed shows no authors.
void Entry::setFeedAuthors(const QList<Person> &feedAuthors)
{
    m_feedAuthors = feedAuthors;
}

QList<QDomElement> Entry::unhandledElements() const
{
    // Lists the local names the accessors above read; a new accessor needs its element added here
    // too, or that element still counts as unhandled.
    static const HandledElements handled(atom1Namespace(),
        {"author", "contributor", "category", "id", "link", "rights", "source", "published",
         "updated", "summary", "title", "content"});
    return unhandledChildElements(element(), handled);
}

bool Entry::accept(SpecificItemVisitor *visitor)
{
    return visitor->visitAtomEntry(this);
}

QString Entry::debugInfo() const
{
    QString dump = QStringLiteral("### Entry: ###################\n");
    appendNonEmptyDumpLine(dump, "title: #", title());
    appendNonEmptyDumpLine(dump, "summary: #", summary());
    appendNonEmptyDumpLine(dump, "id: #", id());
    appendDumpUnlessNull(dump, content());
    appendNonEmptyDumpLine(dump, "rights: #", rights());
    appendNonEmptyDumpLine(dump, "updated: #", dateTimeToString(static_cast<unsigned int>(updated())));
    appendNonEmptyDumpLine(dump, "published: #", dateTimeToString(static_cast<unsigned int>(published())));
    appendDumps(dump, links());
    appendDumps(dump, categories());
    dump += QLatin1String("### Authors: ###################\n");
    // Goes through the fallback, so authors inherited from the source or feed appear here as if
    // they were the entry's own.
    appendDumps(dump, authors());
    dump += QLatin1String("### Contributors: ###################\n");
    appendDumps(dump, contributors());
    appendDumpUnlessNull(dump, source());
    dump += QLatin1String("### Entry end ################\n");
    return dump;
}

} // namespace Atom
} // namespace Orvane
