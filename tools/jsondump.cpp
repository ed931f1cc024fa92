#include "jsondump.h"

#include <Orvane/category.h>
#include <Orvane/enclosure.h>
#include <Orvane/feed.h>
#include <Orvane/image.h>
#include <Orvane/item.h>
#include <Orvane/person.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Orvane;

namespace {

QJsonValue text(const QString &value)
{
    return value.isNull() ? QJsonValue() : QJsonValue(value);
}

// 0 stands for "not given" in the model's numbers.
QJsonValue number(qint64 value)
{
    return value == 0 ? QJsonValue() : QJsonValue(value);
}

void addDate(QJsonObject &object, const QString &key, time_t seconds)
{
    if (seconds == 0) {
        object.insert(key, QJsonValue());
        object.insert(key + QLatin1String("Unix"), QJsonValue());
        return;
    }
    object.insert(key, QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC).toString(Qt::ISODate));
    object.insert(key + QLatin1String("Unix"), qint64(seconds));
}

QJsonArray persons(const QList<PersonPtr> &list)
{
    QJsonArray array;
    for (const PersonPtr &person : list)
        array.append(QJsonObject{{QStringLiteral("name"), text(person->name())},
                                 {QStringLiteral("email"), text(person->email())},
                                 {QStringLiteral("uri"), text(person->uri())}});
    return array;
}

QJsonArray categories(const QList<CategoryPtr> &list)
{
    QJsonArray array;
    for (const CategoryPtr &category : list)
        array.append(QJsonObject{{QStringLiteral("term"), text(category->term())},
                                 {QStringLiteral("scheme"), text(category->scheme())},
                                 {QStringLiteral("label"), text(category->label())}});
    return array;
}

QJsonValue image(const ImagePtr &image)
{
    if (!image || image->isNull())
        return QJsonValue();
    return QJsonObject{{QStringLiteral("url"), text(image->url())},
                       {QStringLiteral("title"), text(image->title())},
                       {QStringLiteral("link"), text(image->link())},
                       {QStringLiteral("description"), text(image->description())},
                       {QStringLiteral("width"), number(image->width())},
                       {QStringLiteral("height"), number(image->height())}};
}

QJsonObject item(const ItemPtr &item)
{
    QJsonArray enclosures;
    for (const EnclosurePtr &enclosure : item->enclosures())
        enclosures.append(QJsonObject{{QStringLiteral("url"), text(enclosure->url())},
                                      {QStringLiteral("title"), text(enclosure->title())},
                                      {QStringLiteral("type"), text(enclosure->type())},
                                      {QStringLiteral("length"), number(enclosure->length())},
                                      {QStringLiteral("duration"), number(enclosure->duration())}});
    QJsonObject object{{QStringLiteral("id"), text(item->id())},
                       {QStringLiteral("title"), text(item->title())},
                       {QStringLiteral("link"), text(item->link())},
                       {QStringLiteral("description"), text(item->description())},
                       {QStringLiteral("content"), text(item->content())},
                       {QStringLiteral("authors"), persons(item->authors())},
                       {QStringLiteral("language"), text(item->language())},
                       {QStringLiteral("enclosures"), enclosures},
                       {QStringLiteral("categories"), categories(item->categories())},
                       {QStringLiteral("commentsCount"),
                        item->commentsCount() < 0 ? QJsonValue() : QJsonValue(item->commentsCount())},
                       {QStringLiteral("commentsLink"), text(item->commentsLink())},
                       {QStringLiteral("commentsFeed"), text(item->commentsFeed())},
                       {QStringLiteral("commentPostUri"), text(item->commentPostUri())}};
    addDate(object, QStringLiteral("datePublished"), item->datePublished());
    addDate(object, QStringLiteral("dateUpdated"), item->dateUpdated());
    return object;
}

} // namespace

QByteArray feedToJson(const FeedPtr &feed)
{
    QJsonArray items;
    for (const ItemPtr &entry : feed->items())
        items.append(item(entry));
    const QJsonObject object{{QStringLiteral("title"), text(feed->title())},
                             {QStringLiteral("link"), text(feed->link())},
                             {QStringLiteral("description"), text(feed->description())},
                             {QStringLiteral("language"), text(feed->language())},
                             {QStringLiteral("copyright"), text(feed->copyright())},
                             {QStringLiteral("authors"), persons(feed->authors())},
                             {QStringLiteral("categories"), categories(feed->categories())},
                             {QStringLiteral("image"), image(feed->image())},
                             {QStringLiteral("icon"), image(feed->icon())},
                             {QStringLiteral("items"), items}};
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}
