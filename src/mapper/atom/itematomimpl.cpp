#include "itematomimpl_p.h"

#include "atommappertools_p.h"
#include "categoryatomimpl_p.h"
#include "enclosureatomimpl_p.h"
#include <Orvane/constants.h>
#include "../../core/modelhelpers_p.h"
#include "../common/mappinghelpers_p.h"
#include "../../extensions/extensionreaders_p.h"

namespace Orvane {

ItemAtomImpl::ItemAtomImpl(const Atom::Entry &entry)
    : m_entry(entry)
{
}

SpecificItemPtr ItemAtomImpl::specificItem() const
{
    return SpecificItemPtr(new Atom::Entry(m_entry));
}

QString ItemAtomImpl::title() const
{
    return m_entry.title();
}

QString ItemAtomImpl::link() const
{
    return alternateHref(m_entry.links());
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
    const time_t published = m_entry.published();
    return published != 0 ? published : m_entry.updated();
}

time_t ItemAtomImpl::dateUpdated() const
{
    const time_t updated = m_entry.updated();
    return updated != 0 ? updated : m_entry.published();
}

QString ItemAtomImpl::id() const
{
    const QString entryId = m_entry.id();
    if (!entryId.isEmpty())
        return entryId;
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
        if (link.rel() == QLatin1String("enclosure"))
            enclosures.append(EnclosurePtr(new EnclosureAtomImpl(link)));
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
    return m_entry.extractElementTextNS(commentApiNamespace(), QStringLiteral("commentRss"));
}

QString ItemAtomImpl::commentPostUri() const
{
    return m_entry.extractElementTextNS(commentApiNamespace(), QStringLiteral("comment"));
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
    return ElementWrapper(at).completeURI(url);
}

} // namespace Orvane
