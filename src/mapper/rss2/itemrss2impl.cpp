/*
 * Serves one RSS 2 item through the common item interface, combining its plain RSS elements with
 * Atom, Dublin Core, slash and CommentAPI extensions. Several getters try sources in a fixed
 * order: the link falls back to a permalink guid, the update time to the publication time, and the
 * id to a hash of the content. The wrapper holds the RSS item and creates enclosures and
 * categories on request.
 */
#include "itemrss2impl_p.h"

#include "categoryrss2impl_p.h"
#include "enclosurerss2impl_p.h"

#include <Orvane/constants.h>
#include <Orvane/datetools.h>
#include "../../core/modelhelpers_p.h"
#include "../../core/urlresolution_p.h"
#include "../../dates/datetools_p.h"
#include "../../rss2/dcfallback_p.h"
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
    // The caller receives its own heap copy of the item, whose lifetime does not depend on this
    // wrapper.
    return SpecificItemPtr(new RSS2::Item(m_item));
}

QString ItemRSS2Impl::title() const
{
    return m_item.title();
}

QString ItemRSS2Impl::link() const
{
    const QString link = m_item.link();
    // A non-empty link is handed on as the item gives it; only the guid used in its place is
    // resolved here.
    if (!link.isEmpty())
        return link;
    // Without a guid this is a null string too, as a missing guid counts as a permalink.
    if (m_item.guidIsPermaLink())
        return resolvedUrl(m_item.guid(), [this] { return baseUrl(); });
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
    // The seconds are derived from published(), so both forms of the date follow the same choice
    // of source.
    return dateSeconds(published());
}

time_t ItemRSS2Impl::dateUpdated() const
{
    return dateSeconds(updated());
}

QDateTime ItemRSS2Impl::published() const
{
    return RSS2::pubDateOrDcDate(m_item);
}

QDateTime ItemRSS2Impl::updated() const
{
    const QString updated = m_item.extractElementTextNS(Atom::atom1Namespace(), QStringLiteral("updated"));
    // A non-empty atom:updated settles the result by itself. The Dublin Core modification date and
    // the publication date are considered only when that text is empty.
    if (!updated.isEmpty())
        return parseDateTime(updated, ISODate);
    const QDateTime modified = Extensions::dublinCoreModified(m_item.element());
    if (modified.isValid())
        return modified;
    return published();
}

QUrl ItemRSS2Impl::baseUrl() const
{
    return m_item.baseUrl();
}

QString ItemRSS2Impl::id() const
{
    // The guid is used as it stands, whether or not it is a permalink, because an id need not be a
    // URL.
    const QString guid = m_item.guid();
    if (!guid.isEmpty())
        return guid;
    // The markup is passed as a callable, so it is produced only if contentHashId() asks for it.
    return contentHashId(*this, [this] { return stableMarkup(m_item.element()); });
}

QList<PersonPtr> ItemRSS2Impl::authors() const
{
    QList<PersonPtr> authors;
    // Without an author element, author() is the first dc:creator, which the creators list.
    const QString author = m_item.extractElementTextNS(QString(), QStringLiteral("author"));
    const PersonPtr person = personFromString(author);
    // A missing or unusable author text gives a null person, which is left out so that the list
    // holds no empty entry from this element.
    if (!person->isNull())
        authors.append(person);
    // The author element comes first, then the creators. The two lists are joined without
    // comparison, so someone named in both appears twice.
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
    // Each enclosure also receives the item, because its duration is read from the item's element.
    for (const RSS2::Enclosure &entry : entries)
        enclosures.append(EnclosurePtr(new EnclosureRSS2Impl(m_item, entry)));
    return enclosures;
}

QList<CategoryPtr> ItemRSS2Impl::categories() const
{
    // RSS categories come before those made from dc:subject, and a term present in both is listed
    // twice.
    return mapEach<Category, CategoryRSS2Impl>(m_item.categories())
        + Extensions::dublinCoreSubjectCategories(m_item.element());
}

int ItemRSS2Impl::commentsCount() const
{
    return Extensions::slashCommentsCount(m_item.element());
}

// The URL a child element of the item holds, resolved against its own xml:base if it has one.
QString ItemRSS2Impl::urlOfChild(const QString &namespaceURI, const QString &localName) const
{
    const QDomElement child = m_item.firstElementByTagNameNS(namespaceURI, localName);
    if (child.isNull())
        return QString();
    // Trimming removes line breaks and indentation around the URL, which would otherwise become
    // part of it.
    return resolvedUrl(child.text().trimmed(), [&] { return withOwnXmlBase(child, baseUrl()); });
}

QString ItemRSS2Impl::commentsLink() const
{
    // The empty namespace selects the plain RSS element. slash:comments has the same local name
    // but holds a number, which commentsCount() reads.
    return urlOfChild(QString(), QStringLiteral("comments"));
}

QString ItemRSS2Impl::commentsFeed() const
{
    // If both spellings occur, "commentRss" wins. If neither does, the lookup for "commentRSS"
    // finds nothing and urlOfChild() returns a null string.
    const bool lower = !m_item.firstElementByTagNameNS(commentApiNamespace(), QStringLiteral("commentRss")).isNull();
    // Both spellings are found in the wild.
    return urlOfChild(commentApiNamespace(), lower ? QStringLiteral("commentRss") : QStringLiteral("commentRSS"));
}

QString ItemRSS2Impl::commentPostUri() const
{
    return urlOfChild(commentApiNamespace(), QStringLiteral("comment"));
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
    // The item's element and base are passed along with the element holding the URL, so an
    // xml:base between the two can be taken into account.
    return resolvedUrl(url, [&] { return baseWithin(at, m_item.element(), baseUrl()); });
}

} // namespace Orvane
