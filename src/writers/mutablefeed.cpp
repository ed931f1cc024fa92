/*
 * Keeps a feed's values in memory so that a feed can be built up and handed to writeFeed. Setters
 * store what they are given and getters return it unchanged, except for the two images, where an
 * unset one is replaced by an empty object. The lists hold shared pointers, so the feed and its
 * caller refer to the same items.
 */
#include <Orvane/mutablefeed.h>

#include <Orvane/mutableimage.h>
#include <Orvane/specificdocument.h>

namespace Orvane {

class MutableFeedPrivate
{
public:
    QList<ItemPtr> items;
    QList<CategoryPtr> categories;
    QString title;
    QString link;
    QString description;
    // May be null in here; the getters do not pass that on.
    ImagePtr image;
    ImagePtr icon;
    QList<PersonPtr> authors;
    QString language;
    QString copyright;
};

namespace {

// Lets callers read the url of an image without a null check, as the writers do. Each call for an
// unset image makes a new object.
ImagePtr orNullImage(const ImagePtr &image)
{
    return image ? image : ImagePtr(new MutableImage);
}

} // namespace

MutableFeed::MutableFeed() : d(new MutableFeedPrivate) {}
MutableFeed::~MutableFeed() = default;

// Null, so the writers take the title for HTML and not for the plain text of an RSS 2.0 document.
SpecificDocumentPtr MutableFeed::specificDocument() const { return SpecificDocumentPtr(); }
QList<ItemPtr> MutableFeed::items() const { return d->items; }
void MutableFeed::setItems(const QList<ItemPtr> &items) { d->items = items; }
void MutableFeed::appendItem(const ItemPtr &item) { d->items.append(item); }
QList<CategoryPtr> MutableFeed::categories() const { return d->categories; }
void MutableFeed::setCategories(const QList<CategoryPtr> &categories) { d->categories = categories; }
QString MutableFeed::title() const { return d->title; }
void MutableFeed::setTitle(const QString &html) { d->title = html; }
QString MutableFeed::link() const { return d->link; }
void MutableFeed::setLink(const QString &link) { d->link = link; }
QString MutableFeed::description() const { return d->description; }
void MutableFeed::setDescription(const QString &html) { d->description = html; }
ImagePtr MutableFeed::image() const { return orNullImage(d->image); }
void MutableFeed::setImage(const ImagePtr &image) { d->image = image; }
ImagePtr MutableFeed::icon() const { return orNullImage(d->icon); }
void MutableFeed::setIcon(const ImagePtr &icon) { d->icon = icon; }
QList<PersonPtr> MutableFeed::authors() const { return d->authors; }
void MutableFeed::setAuthors(const QList<PersonPtr> &authors) { d->authors = authors; }
QString MutableFeed::language() const { return d->language; }
void MutableFeed::setLanguage(const QString &language) { d->language = language; }
QString MutableFeed::copyright() const { return d->copyright; }
void MutableFeed::setCopyright(const QString &copyright) { d->copyright = copyright; }
QMultiMap<QString, QDomElement> MutableFeed::additionalElements() const { return {}; }

} // namespace Orvane
