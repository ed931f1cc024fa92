/*
 * Serves an RSS 2 channel through the common feed interface, reading the document on demand. Plain
 * RSS elements come from the document's accessors, while the extension readers work on the
 * channel's DOM element and add Dublin Core subjects and creators. URLs are completed with bases
 * that take xml:base into account, and the choice of base depends on which URL is being resolved.
 */
#include "feedrss2impl_p.h"

#include "categoryrss2impl_p.h"
#include "imagerss2impl_p.h"
#include "itemrss2impl_p.h"

#include "../../core/modelhelpers_p.h"
#include "../../core/urlresolution_p.h"
#include "../../rss2/dcfallback_p.h"
#include "../../rss2/linkbase_p.h"
#include "../common/mappinghelpers_p.h"
#include "../../extensions/extensionreaders_p.h"
#include <Orvane/rss2/category.h>
#include <Orvane/rss2/image.h>
#include <Orvane/rss2/item.h>

namespace Orvane {

FeedRSS2Impl::FeedRSS2Impl(QSharedPointer<RSS2::Document> document)
    : m_document(document)
{
}

SpecificDocumentPtr FeedRSS2Impl::specificDocument() const
{
    return m_document;
}

QList<ItemPtr> FeedRSS2Impl::items() const
{
    return mapEach<Item, ItemRSS2Impl>(m_document->items());
}

QList<CategoryPtr> FeedRSS2Impl::categories() const
{
    return mapEach<Category, CategoryRSS2Impl>(m_document->categories())
        + Extensions::dublinCoreSubjectCategories(m_document->element());
}

QString FeedRSS2Impl::title() const
{
    return m_document->title();
}

QString FeedRSS2Impl::link() const
{
    return resolvedUrl(m_document->link(), [this] {
        const QUrl documentUrl = m_document->documentUrl();
        // The document's URL is passed where resolveExtensionUrl() passes channelLinkBase(). The
        // channel link is the value being resolved here, so it cannot serve as its own base.
        return baseOf(m_document->element(), documentUrl, documentUrl);
    });
}

QString FeedRSS2Impl::description() const
{
    return m_document->description();
}

ImagePtr FeedRSS2Impl::image() const
{
    const RSS2::Image image = m_document->image();
    // The RSS image takes precedence, and extensions are asked only when it is null. If they have
    // no picture either, control falls through and the null RSS image is wrapped, so callers get
    // an object in every case.
    if (image.isNull()) {
        const ImagePtr picture = extensionPicture();
        if (!picture->isNull())
            return picture;
    }
    return ImagePtr(new ImageRSS2Impl(image, withOwnXmlBase(image.element(), baseUrl())));
}

ImagePtr FeedRSS2Impl::icon() const
{
    return ImagePtr(new ImageRSS2Impl(RSS2::Image(), QUrl()));
}

QList<PersonPtr> FeedRSS2Impl::authors() const
{
    return personsFromStrings(Extensions::dublinCoreCreators(m_document->element()));
}

QString FeedRSS2Impl::language() const
{
    return m_document->language();
}

QString FeedRSS2Impl::copyright() const
{
    return m_document->copyright();
}

QMultiMap<QString, QDomElement> FeedRSS2Impl::additionalElements() const
{
    // Only elements that the document reports as unhandled are listed, whereas extensionElement()
    // exposes the whole channel element.
    return elementsByQualifiedKey(m_document->unhandledElements());
}

QDateTime FeedRSS2Impl::updated() const
{
    const QDateTime lastBuild = RSS2::rfcDateOfChild(*m_document, QStringLiteral("lastBuildDate"));
    // An invalid lastBuildDate leads to the publication date, so a bad value does not hide a
    // usable one.
    return lastBuild.isValid() ? lastBuild : RSS2::pubDateOrDcDate(*m_document);
}

QUrl FeedRSS2Impl::baseUrl() const
{
    return m_document->baseUrl();
}

QDomElement FeedRSS2Impl::extensionElement() const
{
    return m_document->element();
}

QString FeedRSS2Impl::resolveExtensionUrl(const QDomElement &at, const QString &url) const
{
    // The base depends on the element holding the URL, since an xml:base may be in scope there.
    // The lambda captures by reference, which relies on resolvedUrl() calling it before this
    // method returns.
    return resolvedUrl(url, [&] { return baseOf(at, m_document->documentUrl(), RSS2::channelLinkBase(*m_document)); });
}

} // namespace Orvane
