// Media RSS (http://search.yahoo.com/mrss/): the media objects of an item.
#include "extensionreaders_p.h"

#include <Orvane/constants.h>

namespace Orvane {
namespace Extensions {

namespace {

// A missing or unreadable size becomes 0. In picture.cpp the area is then 0 as well, even if the
// other side is known, so a picture with both sizes given is preferred.
unsigned int dimension(const QDomElement &element, const QString &name)
{
    return wholeNumberAs<unsigned int>(element.attribute(name)).value_or(0);
}

// Thumbnails without a URL are left out. The order matters to largestThumbnail in picture.cpp,
// which keeps the earlier of two with equal areas.
QList<MediaThumbnail> thumbnailsIn(const Scope &scope, const QDomElement &parent)
{
    QList<MediaThumbnail> thumbnails;
    const QList<QDomElement> elements = childElements(parent, mediaRssNamespace(), QStringLiteral("thumbnail"));
    for (const QDomElement &element : elements) {
        const QString url = scope.urlAttribute(element, QStringLiteral("url"));
        if (!url.isEmpty())
            thumbnails.append(MediaThumbnail(url, dimension(element, QStringLiteral("width")),
                                             dimension(element, QStringLiteral("height"))));
    }
    return thumbnails;
}

// The elements that describe media objects (title, description, thumbnails, credits, keywords,
// player), which an item or a group may give for all the contents it holds: those element
// gives, each falling back to the outer one's.
MediaContent::Fields describedBy(const Scope &scope, const QDomElement &element, const MediaContent::Fields &outer)
{
    const QString ns = mediaRssNamespace();
    // Starts as a copy of the outer description; a part is replaced only when this element gives a
    // non-empty value for it. Lists are replaced whole, not merged: if the item names two credits
    // and a content names one, that content ends with one.
    MediaContent::Fields description = outer;
    const QString title = childText(element, ns, QStringLiteral("title"));
    if (!title.isEmpty())
        description.title = title;
    const QString text = childText(element, ns, QStringLiteral("description"));
    if (!text.isEmpty())
        description.description = text;
    const QList<MediaThumbnail> thumbnails = thumbnailsIn(scope, element);
    if (!thumbnails.isEmpty())
        description.thumbnails = thumbnails;
    QList<MediaCredit> credits;
    for (const QDomElement &credit : childElements(element, ns, QStringLiteral("credit"))) {
        const QString name = credit.text().trimmed();
        // A credit without a name is dropped. If no named credit is left, the outer credits stay.
        if (!name.isEmpty())
            credits.append(MediaCredit(attributeText(credit, QStringLiteral("role")), name));
    }
    if (!credits.isEmpty())
        description.credits = credits;
    const QStringList keywords = commaSeparated(childText(element, ns, QStringLiteral("keywords")));
    if (!keywords.isEmpty())
        description.keywords = keywords;
    const QDomElement player = firstChildElement(element, ns, QStringLiteral("player"));
    const QString playerUrl = scope.urlAttribute(player, QStringLiteral("url"));
    if (!playerUrl.isEmpty())
        description.player = playerUrl;
    return description;
}

// Builds one content from two sources: the descriptive parts may be inherited from outer, while
// URL, type, sizes, duration, default mark and group belong to this content alone. The result may
// be a null content, which mediaContents tests for before adding it.
MediaContentPtr contentOf(const Scope &scope, const QDomElement &element, const MediaContent::Fields &outer, int group)
{
    // This has to come first, since it fills the whole Fields value from outer; the lines after it
    // set the content's own fields on top.
    MediaContent::Fields fields = describedBy(scope, element, outer);
    fields.url = scope.urlAttribute(element, QStringLiteral("url"));
    fields.type = attributeText(element, QStringLiteral("type"));
    fields.medium = attributeText(element, QStringLiteral("medium"));
    fields.fileSize = wholeNumber(element.attribute(QStringLiteral("fileSize"))).value_or(0);
    // Media RSS gives the duration in seconds; a fraction is dropped.
    const std::optional<double> duration = decimalValue(element.attribute(QStringLiteral("duration")));
    // The bound is tested before the cast because converting a double too large for unsigned int
    // is undefined behaviour. A missing, unreadable or too large duration leaves the field as it
    // was; 90.7 becomes 90.
    if (duration && *duration < double(std::numeric_limits<unsigned int>::max()))
        fields.duration = static_cast<unsigned int>(*duration);
    fields.width = dimension(element, QStringLiteral("width"));
    fields.height = dimension(element, QStringLiteral("height"));
    // Only the word true, in either case, marks a default; "1", "yes" or no attribute give false.
    fields.isDefault = element.attribute(QStringLiteral("isDefault")).trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    fields.group = group;
    return MediaContentPtr(new MediaContent(fields));
}

} // namespace

// Lists the contents in document order, both those directly in the element and those inside its
// groups. A title or other descriptive part is looked for on the content, then on its group, then
// on the item.
QList<MediaContentPtr> mediaContents(const Scope &scope)
{
    QList<MediaContentPtr> contents;
    if (scope.isNull())
        return contents;
    const QString ns = mediaRssNamespace();
    // Most items have no Media RSS at all: nothing is described unless a media child is there.
    if (!hasChildInNamespace(scope.element(), ns))
        return contents;

    // Read before the walk, so a title or thumbnail standing after the contents in the document
    // still applies to them.
    const MediaContent::Fields itemDescription = describedBy(scope, scope.element(), MediaContent::Fields());
    int groups = 0;
    for (QDomElement child = scope.element().firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.namespaceURI() != ns)
            continue;
        if (child.localName() == QLatin1String("content")) {
            // Group -1 marks a content that stands outside any group.
            const MediaContentPtr content = contentOf(scope, child, itemDescription, -1);
            if (!content->isNull())
                contents.append(content);
        } else if (child.localName() == QLatin1String("group")) {
            // The number is used up even by a group that yields no content: if the first group is
            // empty, the contents of the second still carry group 1.
            const int group = groups++;
            const MediaContent::Fields groupDescription = describedBy(scope, child, itemDescription);
            for (const QDomElement &element : childElements(child, ns, QStringLiteral("content"))) {
                const MediaContentPtr content = contentOf(scope, element, groupDescription, group);
                if (!content->isNull())
                    contents.append(content);
            }
        }
    }
    return contents;
}

// Gives the thumbnails of the element itself, so an item with a thumbnail but no content still has
// one to offer. Those of the contents are not included; mediaPicture in picture.cpp adds them.
QList<MediaThumbnail> mediaThumbnails(const Scope &scope)
{
    if (scope.isNull())
        return QList<MediaThumbnail>();
    return thumbnailsIn(scope, scope.element());
}

} // namespace Extensions
} // namespace Orvane
