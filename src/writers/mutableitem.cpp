/*
 * Keeps an item's values in memory, either set one by one or taken over from another item by
 * copyOf. Setters store values as given, apart from the two dates, which are converted to UTC. The
 * writers reach the source title and URL by casting an item to MutableItem, so just items of this
 * type can carry a source into the output.
 */
#include <Orvane/mutableitem.h>

#include "../dates/datetools_p.h"

#include <Orvane/specificitem.h>

#include <limits>

namespace Orvane {

class MutableItemPrivate
{
public:
    QString title;
    QString link;
    QString description;
    QString content;
    QDateTime published;
    QDateTime updated;
    QString id;
    QList<PersonPtr> authors;
    QString language;
    QList<EnclosurePtr> enclosures;
    QList<CategoryPtr> categories;
    // -1 means unknown, as opposed to 0, a known absence of comments: the RSS writer writes a
    // count from 0 up and omits a negative one.
    int commentsCount = -1;
    QString commentsLink;
    QString commentsFeed;
    QString commentPostUri;
    QString sourceTitle;
    QString sourceUrl;
};

MutableItem::MutableItem() : d(new MutableItemPrivate) {}
MutableItem::~MutableItem() = default;

SpecificItemPtr MutableItem::specificItem() const { return SpecificItemPtr(); }
QString MutableItem::title() const { return d->title; }
void MutableItem::setTitle(const QString &html) { d->title = html; }
QString MutableItem::link() const { return d->link; }
void MutableItem::setLink(const QString &link) { d->link = link; }
QString MutableItem::description() const { return d->description; }
void MutableItem::setDescription(const QString &html) { d->description = html; }
QString MutableItem::content() const { return d->content; }
void MutableItem::setContent(const QString &html) { d->content = html; }
// Derived from the stored date on each call, so the two forms of the date cannot drift apart.
time_t MutableItem::datePublished() const { return dateSeconds(d->published); }
QDateTime MutableItem::published() const { return d->published; }
// Changes the form and not the moment: 12:00 at +02:00 is stored as 10:00 UTC.
void MutableItem::setPublished(const QDateTime &date) { d->published = date.toUTC(); }
time_t MutableItem::dateUpdated() const { return dateSeconds(d->updated); }
QDateTime MutableItem::updated() const { return d->updated; }
void MutableItem::setUpdated(const QDateTime &date) { d->updated = date.toUTC(); }
QString MutableItem::id() const { return d->id; }
void MutableItem::setId(const QString &id) { d->id = id; }
QList<PersonPtr> MutableItem::authors() const { return d->authors; }
void MutableItem::setAuthors(const QList<PersonPtr> &authors) { d->authors = authors; }
QString MutableItem::language() const { return d->language; }
void MutableItem::setLanguage(const QString &language) { d->language = language; }
QList<EnclosurePtr> MutableItem::enclosures() const { return d->enclosures; }
void MutableItem::setEnclosures(const QList<EnclosurePtr> &enclosures) { d->enclosures = enclosures; }
QList<CategoryPtr> MutableItem::categories() const { return d->categories; }
void MutableItem::setCategories(const QList<CategoryPtr> &categories) { d->categories = categories; }
int MutableItem::commentsCount() const { return d->commentsCount; }
void MutableItem::setCommentsCount(int count) { d->commentsCount = count; }
QString MutableItem::commentsLink() const { return d->commentsLink; }
void MutableItem::setCommentsLink(const QString &link) { d->commentsLink = link; }
QString MutableItem::commentsFeed() const { return d->commentsFeed; }
void MutableItem::setCommentsFeed(const QString &feed) { d->commentsFeed = feed; }
QString MutableItem::commentPostUri() const { return d->commentPostUri; }
void MutableItem::setCommentPostUri(const QString &uri) { d->commentPostUri = uri; }
QString MutableItem::sourceTitle() const { return d->sourceTitle; }
QString MutableItem::sourceUrl() const { return d->sourceUrl; }
// Sets both values together, so a new title is not left paired with the URL of an earlier source.
// The RSS and JSON writers emit a source only if its URL is usable; a title alone is not written.
void MutableItem::setSource(const QString &title, const QString &url)
{
    d->sourceTitle = title;
    d->sourceUrl = url;
}
QMultiMap<QString, QDomElement> MutableItem::additionalElements() const { return {}; }

// Copies through the public getters, so the item may be of another class, and setters called on
// the result leave the original alone. The copy is shallow: persons, enclosures and categories are
// the same shared objects in both. Its source starts empty and is filled through setSource.
QSharedPointer<MutableItem> MutableItem::copyOf(const ItemPtr &item)
{
    // A null item gives a null pointer, which the caller has to check for.
    if (!item)
        return QSharedPointer<MutableItem>();
    auto copy = QSharedPointer<MutableItem>::create();
    copy->setTitle(item->title());
    copy->setLink(item->link());
    copy->setDescription(item->description());
    copy->setContent(item->content());
    copy->setPublished(item->published());
    copy->setUpdated(item->updated());
    copy->setId(item->id());
    copy->setAuthors(item->authors());
    copy->setLanguage(item->language());
    copy->setEnclosures(item->enclosures());
    copy->setCategories(item->categories());
    copy->setCommentsCount(item->commentsCount());
    copy->setCommentsLink(item->commentsLink());
    copy->setCommentsFeed(item->commentsFeed());
    copy->setCommentPostUri(item->commentPostUri());
    return copy;
}

} // namespace Orvane
