#include "itemrss2impl_p.h"

#include "categoryrss2impl_p.h"
#include "enclosurerss2impl_p.h"

#include <Orvane/constants.h>
#include <Orvane/datetools.h>
#include "../../core/modelhelpers_p.h"
#include <Orvane/person.h>
#include <Orvane/rss2/category.h>
#include <Orvane/rss2/enclosure.h>
#include <Orvane/texttools.h>
#include "../common/mappinghelpers_p.h"
#include "../../extensions/extensionreaders_p.h"

namespace Orvane {

ItemRSS2Impl::ItemRSS2Impl(const RSS2::Item &item)
    : m_item(item)
{
}

SpecificItemPtr ItemRSS2Impl::specificItem() const
{
    return SpecificItemPtr(new RSS2::Item(m_item));
}

QString ItemRSS2Impl::title() const
{
    return m_item.title();
}

QString ItemRSS2Impl::link() const
{
    const QString link = m_item.link();
    if (!link.isEmpty())
        return link;
    // Without a guid this is a null string too, as a missing guid counts as a permalink.
    if (m_item.guidIsPermaLink())
        return m_item.guid();
    return QString();
}

QString ItemRSS2Impl::description() const
{
    return m_item.description();
}

QString ItemRSS2Impl::content() const
{
    return m_item.content();
}

time_t ItemRSS2Impl::datePublished() const
{
    return m_item.pubDate();
}

time_t ItemRSS2Impl::dateUpdated() const
{
    const QString updated = m_item.extractElementTextNS(Atom::atom1Namespace(), QStringLiteral("updated"));
    if (!updated.isEmpty())
        return time_t(parseDate(updated, ISODate));
    const time_t modified = Extensions::dublinCoreModified(m_item.element());
    if (modified != 0)
        return modified;
    return datePublished();
}

QString ItemRSS2Impl::id() const
{
    const QString guid = m_item.guid();
    if (!guid.isEmpty())
        return guid;
    return contentHashId(*this, [this] { return stableMarkup(m_item.element()); });
}

QList<PersonPtr> ItemRSS2Impl::authors() const
{
    QList<PersonPtr> authors;
    // Without an author element, author() is the first dc:creator, which the creators list.
    const QString author = m_item.extractElementTextNS(QString(), QStringLiteral("author"));
    const PersonPtr person = personFromString(author);
    if (!person->isNull())
        authors.append(person);
    return authors + personsFromStrings(Extensions::dublinCoreCreators(m_item.element()));
}

QString ItemRSS2Impl::language() const
{
    return QString();
}

QList<EnclosurePtr> ItemRSS2Impl::enclosures() const
{
    QList<EnclosurePtr> enclosures;
    const QList<RSS2::Enclosure> entries = m_item.enclosures();
    for (const RSS2::Enclosure &entry : entries)
        enclosures.append(EnclosurePtr(new EnclosureRSS2Impl(m_item, entry)));
    return enclosures;
}

QList<CategoryPtr> ItemRSS2Impl::categories() const
{
    return mapEach<Category, CategoryRSS2Impl>(m_item.categories())
        + Extensions::dublinCoreSubjectCategories(m_item.element());
}

int ItemRSS2Impl::commentsCount() const
{
    return Extensions::slashCommentsCount(m_item.element());
}

QString ItemRSS2Impl::commentsLink() const
{
    return m_item.comments();
}

QString ItemRSS2Impl::commentsFeed() const
{
    const QString feed = m_item.extractElementTextNS(commentApiNamespace(), QStringLiteral("commentRss"));
    if (!feed.isNull())
        return feed;
    // Both spellings are found in the wild.
    return m_item.extractElementTextNS(commentApiNamespace(), QStringLiteral("commentRSS"));
}

QString ItemRSS2Impl::commentPostUri() const
{
    return m_item.extractElementTextNS(commentApiNamespace(), QStringLiteral("comment"));
}

QMultiMap<QString, QDomElement> ItemRSS2Impl::additionalElements() const
{
    return elementsByQualifiedKey(m_item.unhandledElements());
}

QDomElement ItemRSS2Impl::extensionElement() const
{
    return m_item.element();
}

QString ItemRSS2Impl::resolveExtensionUrl(const QDomElement &at, const QString &url) const
{
    return ElementWrapper(at).completeURI(url);
}

} // namespace Orvane
