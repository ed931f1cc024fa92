/*
 * Answers the format-independent item questions from a held Atom::Entry and the URL of its
 * document. The published and updated dates stand in for each other, and the time_t getters are
 * built on those two methods, so they share the fallback. Entry links and enclosures resolve
 * against the document URL, whereas comment and extension addresses use a base worked out from an
 * element. The id is the entry's own or, failing that, one derived from the item's content.
 */
#include "itematomimpl_p.h"

#include "atommappertools_p.h"
#include "categoryatomimpl_p.h"
#include "enclosureatomimpl_p.h"
#include <Orvane/constants.h>
#include "../../atom/atomtools_p.h"
#include "../../core/modelhelpers_p.h"
#include "../../core/urlresolution_p.h"
#include "../../dates/datetools_p.h"
#include "../common/mappinghelpers_p.h"
#include "../../extensions/extensionreaders_p.h"

namespace Orvane {

ItemAtomImpl::ItemAtomImpl(const Atom::Entry &entry, const QUrl &documentUrl)
    : m_entry(entry)
    , m_documentUrl(documentUrl)
{
}

SpecificItemPtr ItemAtomImpl::specificItem() const
{
    // Each call makes a new Atom::Entry, so compare the entries and not the pointers.
    return SpecificItemPtr(new Atom::Entry(m_entry));
}

QString ItemAtomImpl::title() const
{
    return m_entry.title();
}

QString ItemAtomImpl::link() const
{
    return resolvedUrl(alternateHref(m_entry.links()), m_documentUrl);
}

QString ItemAtomImpl::description() const
{
    return m_entry.summary();
}

QString ItemAtomImpl::content() const
{
    const Atom::Content content = m_entry.content();
    if (content.isNull())
        return QString();
    return content.asString();
}

time_t ItemAtomImpl::datePublished() const
{
    return dateSeconds(published());
}

time_t ItemAtomImpl::dateUpdated() const
{
    return dateSeconds(updated());
}

QDateTime ItemAtomImpl::published() const
{
    const QDateTime published = Atom::dateTimeOfChild(m_entry, QStringLiteral("published"));
    // An entry with only an updated date of 1 May reports 1 May as published too. When neither
    // date is valid, the result is an invalid QDateTime.
    return published.isValid() ? published : Atom::dateTimeOfChild(m_entry, QStringLiteral("updated"));
}

QDateTime ItemAtomImpl::updated() const
{
    const QDateTime updated = Atom::dateTimeOfChild(m_entry, QStringLiteral("updated"));
    return updated.isValid() ? updated : Atom::dateTimeOfChild(m_entry, QStringLiteral("published"));
}

QUrl ItemAtomImpl::baseUrl() const
{
    return baseOf(m_entry.element(), m_documentUrl, m_documentUrl);
}

QString ItemAtomImpl::id() const
{
    const QString entryId = m_entry.id();
    if (!entryId.isEmpty())
        return entryId;
    // The markup is passed as a callable, so it is built only if contentHashId() asks for it. A
    // change to what goes into the hash gives entries without an id new ones, and a caller that
    // compares ids would then take them for new items.
    return contentHashId(*this, [this] { return stableMarkup(m_entry.element()); });
}

QList<PersonPtr> ItemAtomImpl::authors() const
{
    return toPersons(m_entry.authors(), m_entry.contributors());
}

QString ItemAtomImpl::language() const
{
    return m_entry.xmlLang();
}

QList<EnclosurePtr> ItemAtomImpl::enclosures() const
{
    QList<EnclosurePtr> enclosures;
    const QList<Atom::Link> links = m_entry.links();
    for (const Atom::Link &link : links) {
        // The match is exact and case-sensitive, so a rel of "Enclosure" is left out. The order of
        // links() is kept.
        if (link.rel() == QLatin1String("enclosure"))
            enclosures.append(EnclosurePtr(new EnclosureAtomImpl(link, m_documentUrl)));
    }
    return enclosures;
}

QList<CategoryPtr> ItemAtomImpl::categories() const
{
    return mapEach<Category, CategoryAtomImpl>(m_entry.categories());
}

int ItemAtomImpl::commentsCount() const
{
    return Extensions::slashCommentsCount(m_entry.element());
}

QString ItemAtomImpl::commentsLink() const
{
    return QString();
}

QString ItemAtomImpl::commentsFeed() const
{
    const QString url = m_entry.extractElementTextNS(commentApiNamespace(), QStringLiteral("commentRss"));
    // The base is that of the entry element, so an xml:base on the commentRss element itself has
    // no effect.
    return resolvedUrl(url, [this] { return baseUrl(); });
}

QString ItemAtomImpl::commentPostUri() const
{
    const QString url = m_entry.extractElementTextNS(commentApiNamespace(), QStringLiteral("comment"));
    return resolvedUrl(url, [this] { return baseUrl(); });
}

QMultiMap<QString, QDomElement> ItemAtomImpl::additionalElements() const
{
    return elementsByQualifiedKey(m_entry.unhandledElements());
}

QDomElement ItemAtomImpl::extensionElement() const
{
    return m_entry.element();
}

QString ItemAtomImpl::resolveExtensionUrl(const QDomElement &at, const QString &url) const
{
    // Unlike baseUrl(), this starts from the given element, so an xml:base set deeper inside the
    // entry counts.
    return resolvedUrl(url, [&] { return baseOf(at, m_documentUrl, m_documentUrl); });
}

} // namespace Orvane
