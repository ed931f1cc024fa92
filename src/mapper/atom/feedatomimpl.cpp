/*
 * Answers the format-independent feed questions from a shared Atom document, working out each
 * result on demand, so repeated calls to items() build new wrappers. Each item is handed the
 * document URL because it resolves its own links later, without a way back to the feed. The feed's
 * link, logo and icon resolve against that same URL, while an address from an extension element
 * resolves against the base found at that element.
 */
#include "feedatomimpl_p.h"

#include "../../atom/atomtools_p.h"
#include "../../core/urlresolution_p.h"

#include "atommappertools_p.h"
#include "categoryatomimpl_p.h"
#include "../common/imageurlimpl_p.h"
#include "itematomimpl_p.h"
#include "../../core/modelhelpers_p.h"
#include "../common/mappinghelpers_p.h"

namespace Orvane {

FeedAtomImpl::FeedAtomImpl(const QSharedPointer<Atom::FeedDocument> &document)
    : m_document(document)
{
}

SpecificDocumentPtr FeedAtomImpl::specificDocument() const
{
    return m_document;
}

QList<ItemPtr> FeedAtomImpl::items() const
{
    return mapEach<Item, ItemAtomImpl>(m_document->entries(), m_document->documentUrl());
}

QList<CategoryPtr> FeedAtomImpl::categories() const
{
    return mapEach<Category, CategoryAtomImpl>(m_document->categories());
}

QString FeedAtomImpl::title() const
{
    return m_document->title();
}

QString FeedAtomImpl::link() const
{
    return resolvedUrl(alternateHref(m_document->links()), m_document->documentUrl());
}

QString FeedAtomImpl::description() const
{
    return m_document->subtitle();
}

ImagePtr FeedAtomImpl::image() const
{
    const QString logo = m_document->logo();
    // The extensions are asked only when the logo is empty. If their picture is null too, control
    // falls through and the image is built from the empty logo, so the caller still gets an object
    // rather than a null pointer.
    if (logo.isEmpty()) {
        const ImagePtr picture = extensionPicture();
        if (!picture->isNull())
            return picture;
    }
    return ImagePtr(new ImageUrlImpl(resolvedUrl(logo, m_document->documentUrl())));
}

ImagePtr FeedAtomImpl::icon() const
{
    return ImagePtr(new ImageUrlImpl(resolvedUrl(m_document->icon(), m_document->documentUrl())));
}

QList<PersonPtr> FeedAtomImpl::authors() const
{
    // Contributors are listed after the authors, so a caller cannot tell the two apart here.
    return toPersons(m_document->authors(), m_document->contributors());
}

QString FeedAtomImpl::language() const
{
    return m_document->xmlLang();
}

QString FeedAtomImpl::copyright() const
{
    return m_document->rights();
}

QMultiMap<QString, QDomElement> FeedAtomImpl::additionalElements() const
{
    return elementsByQualifiedKey(m_document->unhandledElements());
}

QDateTime FeedAtomImpl::updated() const
{
    return Atom::dateTimeOfChild(*m_document, QStringLiteral("updated"));
}

QUrl FeedAtomImpl::baseUrl() const
{
    const QUrl documentUrl = m_document->documentUrl();
    return baseOf(m_document->element(), documentUrl, documentUrl);
}

QDomElement FeedAtomImpl::extensionElement() const
{
    return m_document->element();
}

QString FeedAtomImpl::resolveExtensionUrl(const QDomElement &at, const QString &url) const
{
    const QUrl documentUrl = m_document->documentUrl();
    // The base is passed as a callable, so it is worked out only if resolvedUrl() calls it. It
    // captures locals by reference and must not outlive this call.
    return resolvedUrl(url, [&] { return baseOf(at, documentUrl, documentUrl); });
}

} // namespace Orvane
