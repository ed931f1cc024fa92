/*
 * Presents the items of a feed as a flat list model and carries its rows over from one feed to the
 * next. rowsOf() gives each item a key that identifies it across refreshes, and setFeed() compares
 * old and new keys to announce removals, moves, insertions and changes instead of a reset, so that
 * views can keep their place. Reading goes through data(), which checks the index and leaves the
 * role to itemData(), which works from the item alone.
 */
#include <Orvane/feedmodel.h>

#include <Orvane/category.h>
#include <Orvane/enclosure.h>
#include <Orvane/image.h>
#include <Orvane/person.h>
#include <Orvane/texttools.h>

#include <QDateTime>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QUrl>

namespace Orvane {

namespace {

// An item's identity across refreshes: its id and which occurrence of that id it is.
using ItemKey = QPair<QString, int>;

struct Row
{
    ItemKey key;
    ItemPtr item;
};

QList<Row> rowsOf(const FeedPtr &feed)
{
    QList<Row> rows;
    // No feed means no rows, so setFeed() with a null feed empties the model.
    if (!feed)
        return rows;
    QHash<QString, int> seen;
    for (const ItemPtr &item : feed->items()) {
        const QString id = item->id();
        // The count starts at 0 and rises after use: ids a, b, a give (a,0), (b,0), (a,1). Keys
        // are thus unique within a feed even when ids repeat or are empty, which setFeed() relies
        // on.
        rows.append(Row{ItemKey(id, seen[id]++), item});
    }
    return rows;
}

QStringList authorNames(const ItemPtr &item)
{
    QStringList names;
    // A person with neither name nor email still adds an empty string, so the list matches the
    // authors one to one.
    for (const PersonPtr &person : item->authors())
        names.append(person->name().isEmpty() ? person->email() : person->name());
    return names;
}

QStringList categoryNames(const ItemPtr &item)
{
    QStringList names;
    for (const CategoryPtr &category : item->categories())
        names.append(category->label().isEmpty() ? category->term() : category->label());
    return names;
}

// Null if the item has none; the enclosure roles then answer with an empty or zero value of their
// usual type.
EnclosurePtr firstEnclosure(const ItemPtr &item)
{
    const QList<EnclosurePtr> enclosures = item->enclosures();
    return enclosures.isEmpty() ? EnclosurePtr() : enclosures.first();
}

} // namespace

class FeedModelPrivate
{
public:
    FeedPtr feed;
    QList<Row> rows;
};

FeedModel::FeedModel(QObject *parent) : QAbstractListModel(parent), d(new FeedModelPrivate) {}

FeedModel::~FeedModel() = default;

FeedPtr FeedModel::feed() const
{
    return d->feed;
}

ItemPtr FeedModel::item(int row) const
{
    return row >= 0 && row < d->rows.size() ? d->rows.at(row).item : ItemPtr();
}

int FeedModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : d->rows.size();
}

QVariant FeedModel::data(const QModelIndex &index, int role) const
{
    // Also refuses rows out of range, which makes the at() below valid.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    return itemData(d->rows.at(index.row()).item, role == Qt::DisplayRole ? TitleRole : role);
}

QVariant FeedModel::itemData(const ItemPtr &item, int role)
{
    if (!item)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return htmlToPlainText(item->title());
    case LinkRole:
        return QUrl(item->link());
    case PublishedRole:
        return item->published();
    case UpdatedRole:
        return item->updated();
    case AuthorsRole:
        return authorNames(item);
    case SummaryRole:
        // simplified() folds line breaks and runs of white space into single spaces, giving one
        // line.
        return htmlToPlainText(item->description()).simplified();
    case ContentRole:
        // Unlike title and summary, this is handed out as it stands, not turned into plain text.
        return item->content().isEmpty() ? item->description() : item->content();
    case ImageRole:
        return QUrl(item->image()->url());
    case EnclosureUrlRole: {
        const EnclosurePtr enclosure = firstEnclosure(item);
        return enclosure ? QUrl(enclosure->url()) : QUrl();
    }
    case EnclosureTypeRole: {
        const EnclosurePtr enclosure = firstEnclosure(item);
        return enclosure ? enclosure->type() : QString();
    }
    case EnclosureLengthRole: {
        const EnclosurePtr enclosure = firstEnclosure(item);
        return enclosure ? static_cast<qint64>(enclosure->length()) : qint64(0);
    }
    case EnclosureDurationRole: {
        const EnclosurePtr enclosure = firstEnclosure(item);
        return enclosure ? static_cast<int>(enclosure->duration()) : 0;
    }
    case CategoriesRole:
        return categoryNames(item);
    case IdRole:
        return item->id();
    case ItemRole:
        return QVariant::fromValue(item);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> FeedModel::roleNames() const
{
    return {{TitleRole, "title"},
            {LinkRole, "link"},
            {PublishedRole, "published"},
            {UpdatedRole, "updated"},
            {AuthorsRole, "authors"},
            {SummaryRole, "summary"},
            {ContentRole, "content"},
            {ImageRole, "image"},
            {EnclosureUrlRole, "enclosureUrl"},
            {EnclosureTypeRole, "enclosureType"},
            {EnclosureLengthRole, "enclosureLength"},
            {EnclosureDurationRole, "enclosureDuration"},
            {CategoriesRole, "categories"},
            {IdRole, "id"},
            {ItemRole, "item"}};
}

// Turns the current rows into those of the new feed in two passes. From A B C D to C A E: D and
// then B are removed, leaving A C; C moves up to row 0, A is already in place at row 1, and E is
// inserted at row 2. Slots run by the row signals already see the new feed in feed(), while the
// rows are still changing.
void FeedModel::setFeed(const FeedPtr &feed)
{
    const QList<Row> next = rowsOf(feed);
    const int countBefore = d->rows.size();
    d->feed = feed;

    // First the rows whose items are gone, from the bottom so that the rows above keep their
    // numbers, in runs so that a view hears of each block once.
    QSet<ItemKey> nextKeys;
    for (const Row &row : next)
        nextKeys.insert(row.key);
    for (int last = d->rows.size() - 1; last >= 0;) {
        if (nextKeys.contains(d->rows.at(last).key)) {
            --last;
            continue;
        }
        // Widens the run upwards while the row above is gone too, so that first to last is one
        // block.
        int first = last;
        while (first > 0 && !nextKeys.contains(d->rows.at(first - 1).key))
            --first;
        beginRemoveRows(QModelIndex(), first, last);
        d->rows.erase(d->rows.begin() + first, d->rows.begin() + last + 1);
        endRemoveRows();
        last = first - 1;
    }

    // Then, row by row, the new order: a kept item is moved up to its place and updated, a new
    // one inserted there. Every row above `row` is final.
    for (int row = 0; row < next.size(); ++row) {
        const Row &wanted = next.at(row);
        int found = -1;
        // Rows above are final, so the search starts here; if the order has not changed, the first
        // comparison hits.
        for (int i = row; i < d->rows.size(); ++i) {
            if (d->rows.at(i).key == wanted.key) {
                found = i;
                break;
            }
        }
        if (found == -1) {
            beginInsertRows(QModelIndex(), row, row);
            d->rows.insert(row, wanted);
            endInsertRows();
            continue;
        }
        if (found != row) {
            // found is always greater than row here, so the move goes upwards; beginMoveRows() and
            // QList::move() then take the same target number.
            beginMoveRows(QModelIndex(), found, found, QModelIndex(), row);
            d->rows.move(found, row);
            endMoveRows();
        }
        // The two dumps are compared before the old item is replaced, so a difference counts only
        // if debugInfo() shows it.
        const bool changed = d->rows.at(row).item->debugInfo() != wanted.item->debugInfo();
        // Replaced even when nothing changed, so that the rows hold the items of the new feed and
        // not of the old one.
        d->rows[row].item = wanted.item;
        if (changed)
            Q_EMIT dataChanged(index(row), index(row));
    }

    Q_EMIT feedChanged();
    // Compares totals only: one item removed and another inserted leaves the count as it was and
    // sends no signal.
    if (d->rows.size() != countBefore)
        Q_EMIT countChanged();
}

} // namespace Orvane
