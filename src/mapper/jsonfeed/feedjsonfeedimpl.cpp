/*
 * Answers the questions of the general feed model from a JSON Feed document, converting on each
 * call instead of storing results. Plain texts become HTML, and URLs are resolved against the one
 * base read at construction. items() passes that base and the shared document on, so items stay
 * usable after this object is gone.
 */
#include "feedjsonfeedimpl_p.h"

#include "../common/imageurlimpl_p.h"
#include "../common/mappinghelpers_p.h"
#include "itemjsonfeedimpl_p.h"
#include "jsonfeedmappertools_p.h"
#include <Orvane/texttools.h>

namespace Orvane {

// document must not be null: its base is read at once, and the other methods use it unchecked.
FeedJSONFeedImpl::FeedJSONFeedImpl(const QSharedPointer<JSONFeed::Document> &document)
    : m_document(document)
    , m_base(document->baseUrl())
{
}

SpecificDocumentPtr FeedJSONFeedImpl::specificDocument() const
{
    return m_document;
}

QList<ItemPtr> FeedJSONFeedImpl::items() const
{
    return mapEach<Item, ItemJSONFeedImpl>(m_document->items(), m_document, m_base);
}

QList<CategoryPtr> FeedJSONFeedImpl::categories() const
{
    return {};
}

QString FeedJSONFeedImpl::title() const
{
    return escapeSpecialCharacters(m_document->title());
}

QString FeedJSONFeedImpl::link() const
{
    return resolvedUrl(m_document->homePageUrl(), m_base);
}

QString FeedJSONFeedImpl::description() const
{
    return plainTextToHtml(m_document->description());
}

ImagePtr FeedJSONFeedImpl::image() const
{
    // The pointer returned is never null, here and in icon(); callers must ask the image's
    // isNull() whether there is one.
    return ImagePtr(new ImageUrlImpl(resolvedUrl(m_document->icon(), m_base)));
}

ImagePtr FeedJSONFeedImpl::icon() const
{
    return ImagePtr(new ImageUrlImpl(resolvedUrl(m_document->favicon(), m_base)));
}

QList<PersonPtr> FeedJSONFeedImpl::authors() const
{
    return toPersons(m_document->authors(), m_base);
}

QString FeedJSONFeedImpl::language() const
{
    return m_document->language();
}

QString FeedJSONFeedImpl::copyright() const
{
    return QString();
}

QMultiMap<QString, QDomElement> FeedJSONFeedImpl::additionalElements() const
{
    // The lambda may capture this because extensionElements() calls it only while running and does
    // not keep it.
    return extensionElements(m_document->extensionKeys(), [this](const QString &key) { return m_document->extension(key); });
}

QStringList FeedJSONFeedImpl::hubs() const
{
    QStringList urls;
    const QList<JSONFeed::Document::Hub> hubs = m_document->hubs();
    for (const JSONFeed::Document::Hub &hub : hubs) {
        // The test is on the resolved URL, so a hub that yields none is dropped and the list holds
        // no empty strings.
        const QString url = resolvedUrl(hub.url, m_base);
        if (!url.isEmpty())
            urls.append(url);
    }
    return urls;
}

QString FeedJSONFeedImpl::selfUrl() const
{
    return resolvedUrl(m_document->feedUrl(), m_base);
}

QUrl FeedJSONFeedImpl::baseUrl() const
{
    return m_base;
}

} // namespace Orvane
