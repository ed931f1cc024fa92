/*
 * Presents the source element of an entry, which carries the metadata of a feed. Accessors forward
 * to the shared Metadata functions, and Entry::authors() consults this class before the feed's
 * authors.
 */
#include <Orvane/atom/source.h>

#include "atomtools_p.h"
#include "feedmetadata_p.h"

namespace Orvane {
namespace Atom {

Source::Source() = default;

Source::Source(const QDomElement &element)
    : ElementWrapper(element)
{
}

QList<Person> Source::authors() const
{
    return Metadata::authors(*this);
}

QList<Person> Source::contributors() const
{
    return Metadata::contributors(*this);
}

QList<Category> Source::categories() const
{
    return Metadata::categories(*this);
}

Generator Source::generator() const
{
    return Metadata::generator(*this);
}

QString Source::icon() const
{
    // The URI as written: unlike FeedDocument, this class does not resolve icon or logo against
    // xml:base.
    return Metadata::icon(*this);
}

QString Source::id() const
{
    return Metadata::id(*this);
}

QList<Link> Source::links() const
{
    return Metadata::links(*this);
}

QString Source::logo() const
{
    return Metadata::logo(*this);
}

QString Source::rights() const
{
    return Metadata::rights(*this);
}

QString Source::subtitle() const
{
    return Metadata::subtitle(*this);
}

QString Source::title() const
{
    return Metadata::title(*this);
}

time_t Source::updated() const
{
    return Metadata::updated(*this);
}

QString Source::debugInfo() const
{
    QString dump = QStringLiteral("### Source: ###################\n");
    // The template calls the accessors by name, so renaming one here or in FeedDocument breaks the
    // shared dump.
    appendFeedMetadataDump(dump, *this);
    dump += QLatin1String("### Source end ################\n");
    return dump;
}

} // namespace Atom
} // namespace Orvane
