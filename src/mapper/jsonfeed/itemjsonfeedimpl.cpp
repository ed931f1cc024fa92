/*
 * Answers the questions of the general item model from one JSON Feed item, computing each result
 * when asked. Where the item lacks a value, a second source steps in: another member of the item,
 * the document for authors and language, or a content digest for the id. The shared base completes
 * relative URLs, and plain texts are turned into HTML on the way out.
 */
#include "itemjsonfeedimpl_p.h"

#include "../../dates/datetools_p.h"

#include "categoryjsonfeedimpl_p.h"
#include "enclosurejsonfeedimpl_p.h"
#include "jsonfeedmappertools_p.h"
#include "../common/imageurlimpl_p.h"
#include <Orvane/texttools.h>
#include "../common/mappinghelpers_p.h"

#include <QJsonObject>

namespace Orvane {

ItemJSONFeedImpl::ItemJSONFeedImpl(const JSONFeed::Item &item, const QSharedPointer<JSONFeed::Document> &document,
                                   const QUrl &base)
    : m_item(item)
    , m_document(document)
    , m_base(base)
{
}

SpecificItemPtr ItemJSONFeedImpl::specificItem() const
{
    // Each call returns a new object copied from m_item, so pointers from two calls differ.
    return SpecificItemPtr(new JSONFeed::Item(m_item));
}

QString ItemJSONFeedImpl::title() const
{
    return escapeSpecialCharacters(m_item.title());
}

QString ItemJSONFeedImpl::link() const
{
    // The choice is made on the raw values, before resolving: external_url counts only when url is
    // empty.
    const QString url = m_item.url();
    return resolvedUrl(url.isEmpty() ? m_item.externalUrl() : url, m_base);
}

QString ItemJSONFeedImpl::description() const
{
    return plainTextToHtml(m_item.summary());
}

QString ItemJSONFeedImpl::content() const
{
    // Emptiness is tested before trimming, so HTML made only of white space still wins over
    // content_text and comes out empty.
    const QString html = m_item.contentHtml();
    if (!html.isEmpty())
        return html.trimmed();
    return plainTextToHtml(m_item.contentText());
}

time_t ItemJSONFeedImpl::datePublished() const
{
    // Goes through published(), so the fallback to the modification date holds for the seconds as
    // well; dateUpdated() mirrors this with updated().
    return dateSeconds(published());
}

time_t ItemJSONFeedImpl::dateUpdated() const
{
    return dateSeconds(updated());
}

QDateTime ItemJSONFeedImpl::published() const
{
    const QDateTime published = m_item.published();
    // With neither date valid the result is an invalid QDateTime, which callers must expect; the
    // same goes for updated().
    return published.isValid() ? published : m_item.modified();
}

QDateTime ItemJSONFeedImpl::updated() const
{
    const QDateTime modified = m_item.modified();
    return modified.isValid() ? modified : m_item.published();
}

QUrl ItemJSONFeedImpl::baseUrl() const
{
    return m_base;
}

// The digest is taken through this object's own title(), description(), link() and content(), that
// is, from the converted HTML and the resolved link. Changing how any of them converts, or the
// base, therefore changes the ids of items without one. contentHashId() must not call id(), or the
// two would recurse without end.
QString ItemJSONFeedImpl::id() const
{
    const QString itemId = m_item.id();
    if (!itemId.isEmpty())
        return itemId;
    // Without any text, the dump stands for the item's markup: every member with its value.
    return contentHashId(*this, [this] { return m_item.debugInfo(); });
}

QList<PersonPtr> ItemJSONFeedImpl::authors() const
{
    // The fallback looks at the converted list. toPersons() drops authors with neither name nor
    // URL, so an item listing only such authors gets the feed's.
    const QList<PersonPtr> own = toPersons(m_item.authors(), m_base);
    return own.isEmpty() ? toPersons(m_document->authors(), m_base) : own;
}

QString ItemJSONFeedImpl::language() const
{
    const QString language = m_item.language();
    // Only a null language falls back to the document's; one that is empty but not null is kept.
    return language.isNull() ? m_document->language() : language;
}

QList<EnclosurePtr> ItemJSONFeedImpl::enclosures() const
{
    QList<EnclosurePtr> enclosures;
    const QList<JSONFeed::Attachment> attachments = m_item.attachments();
    for (const JSONFeed::Attachment &attachment : attachments) {
        if (!attachment.url().isEmpty())
            enclosures.append(EnclosurePtr(new EnclosureJSONFeedImpl(attachment, m_base)));
    }
    // The image is image() too; as an enclosure it stays where clients that read only
    // enclosures have always found it.
    const QString image = m_item.image();
    if (!image.isEmpty()) {
        // Wrapping the URL in an attachment of its own lets the image share the enclosure class
        // and its URL resolution. It goes in last and is not compared with the attachments, so the
        // same URL can occur twice.
        const JSONFeed::Attachment imageOnly(QJsonObject{{QStringLiteral("url"), image}});
        enclosures.append(EnclosurePtr(new EnclosureJSONFeedImpl(imageOnly, m_base)));
    }
    return enclosures;
}

QList<CategoryPtr> ItemJSONFeedImpl::categories() const
{
    QStringList tags = m_item.tags();
    // In Qt a null string equals an empty one, so this removes both kinds.
    tags.removeAll(QString());
    return mapEach<Category, CategoryJSONFeedImpl>(tags);
}

int ItemJSONFeedImpl::commentsCount() const
{
    return -1;
}

QString ItemJSONFeedImpl::commentsLink() const
{
    return QString();
}

QString ItemJSONFeedImpl::commentsFeed() const
{
    return QString();
}

QString ItemJSONFeedImpl::commentPostUri() const
{
    return QString();
}

QMultiMap<QString, QDomElement> ItemJSONFeedImpl::additionalElements() const
{
    return extensionElements(m_item.extensionKeys(), [this](const QString &key) { return m_item.extension(key); });
}

ImagePtr ItemJSONFeedImpl::image() const
{
    // Here the fallback depends on the resolved URL, while enclosures() tests the raw one. The
    // pointer is never null, even when neither image exists.
    const QString image = resolvedUrl(m_item.image(), m_base);
    if (!image.isEmpty())
        return ImagePtr(new ImageUrlImpl(image));
    return ImagePtr(new ImageUrlImpl(resolvedUrl(m_item.bannerImage(), m_base)));
}

} // namespace Orvane
