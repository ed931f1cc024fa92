/*
 * Builds feeds and a subscription list from literal markup, puts them into FeedModel and
 * SubscriptionModel, and checks what a view would see: rows, roles, signals and persistent
 * indexes. The refresh tests call setFeed() twice on one model, the second time with a changed
 * feed, and look at how the rows got from one state to the other. rssFeed() makes both feeds from
 * short strings, and titles() reads a model or a proxy back as a list. A QAbstractItemModelTester
 * watches a model or proxy in each test, so an inconsistent signal or index fails the test even
 * where no comparison looks for it.
 */
#include <Orvane/documentsource.h>
#include <Orvane/enclosure.h>
#include <Orvane/feedmodel.h>
#include <Orvane/opml.h>
#include <Orvane/parsercollection.h>
#include <Orvane/subscriptionmodel.h>

#include <QAbstractItemModelTester>
#include <QSortFilterProxyModel>
#include <QtTest>

using namespace Orvane;

namespace {

// An RSS 2.0 feed with one item per entry of "guid:title"; an entry without a colon has no
// guid, so its id is a digest of its content.
FeedPtr rssFeed(const QStringList &entries)
{
    // Guid and title go into the markup unescaped, so entries must not contain characters such as
    // & or <.
    QByteArray items;
    for (const QString &entry : entries) {
        // Only the first colon splits: "b:B2" gives guid "b" and title "B2", while "no guid" gives
        // -1, a null guid and the whole entry as title.
        const int colon = entry.indexOf(QLatin1Char(':'));
        const QString guid = colon < 0 ? QString() : entry.left(colon);
        const QString title = colon < 0 ? entry : entry.mid(colon + 1);
        items += "<item><title>" + title.toUtf8() + "</title>";
        if (!guid.isEmpty())
            items += "<guid isPermaLink=\"false\">" + guid.toUtf8() + "</guid>";
        // The date follows the title's first letter, so an item keeps its date wherever it moves.
        const int day = title.at(0).unicode() % 9 + 1;
        // The remainder plus one lies between 1 and 9, so the fixed leading 0 always makes a
        // two-digit day. "A" is 65, 65 % 9 is 2, so day 03; "B" gives 04 and "C" 05. The title
        // must not be empty, since its first letter is read.
        items += "<pubDate>0" + QByteArray::number(day) + " Jan 2026 10:00:00 GMT</pubDate></item>";
    }
    return parse(DocumentSource("<rss version=\"2.0\"><channel><title>T</title><link>http://e.org/</link>"
                                "<description>D</description>" + items + "</channel></rss>",
                                QStringLiteral("http://e.org/feed.xml")));
}

QStringList titles(const QAbstractItemModel &model)
{
    // Reads the display role of column 0 at the top level through the base class, so the same
    // helper serves the model and a proxy over it.
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out.append(model.index(row, 0).data().toString());
    return out;
}

} // namespace

// QtTest runs the private slots in order of declaration and pairs refresh() with refresh_data() by
// the suffix, calling refresh() once per row of data. Each slot builds its own model, so no state
// passes between them.
class tst_ItemModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roles();
    void refresh_data();
    void refresh();
    void changedHashIdIsReplaced();
    void sortsAndFiltersThroughAProxy();
    void subscriptionTree();
};

void tst_ItemModels::roles()
{
    // The title is escaped twice. XML parsing leaves Caf&eacute; <b>bold</b>, which is HTML, and
    // the model must still decode the entity and drop the tags to reach "Café bold". The audio
    // enclosure comes before the picture so that the enclosure roles and the image role have
    // different answers.
    const FeedPtr feed = parse(DocumentSource(
        "<rss version=\"2.0\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><channel><title>T</title>"
        "<link>http://e.org/</link><description>D</description><item><title>Caf&amp;eacute; &lt;b&gt;bold&lt;/b&gt;</title>"
        "<link>http://e.org/1</link><guid>http://e.org/1</guid><description>&lt;p&gt;Hello&lt;/p&gt; there</description>"
        "<pubDate>Sat, 07 Sep 2002 10:00:01 GMT</pubDate><dc:creator>Ann</dc:creator><category>news</category>"
        "<enclosure url=\"http://e.org/1.mp3\" type=\"audio/mpeg\" length=\"1234\"/>"
        "<enclosure url=\"http://e.org/1.jpg\" type=\"image/jpeg\" length=\"10\"/></item></channel></rss>",
        QStringLiteral("http://e.org/feed.xml")));
    QVERIFY(feed);
    FeedModel model;
    // Attached before setFeed(), so that it also observes the signals of the first fill.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setFeed(feed);
    QCOMPARE(model.rowCount(), 1);
    const QModelIndex index = model.index(0);

    QCOMPARE(index.data(Qt::DisplayRole).toString(), QStringLiteral("Café bold"));
    QCOMPARE(index.data(FeedModel::TitleRole).toString(), QStringLiteral("Café bold"));
    QCOMPARE(index.data(FeedModel::LinkRole).toUrl(), QUrl(QStringLiteral("http://e.org/1")));
    QCOMPARE(index.data(FeedModel::PublishedRole).toDateTime(), QDateTime(QDate(2002, 9, 7), QTime(10, 0, 1), Qt::UTC));
    QCOMPARE(index.data(FeedModel::AuthorsRole).toStringList(), QStringList{QStringLiteral("Ann")});
    // The summary is the description without its markup; the content role below keeps the tags.
    QCOMPARE(index.data(FeedModel::SummaryRole).toString(), QStringLiteral("Hello there"));
    QVERIFY(index.data(FeedModel::ContentRole).toString().contains(QLatin1String("<p>Hello</p>")));
    // The item names no image of its own, so the picture comes from the enclosure of type
    // image/jpeg, although that is the second one. The enclosure roles describe the first, the
    // MP3.
    QCOMPARE(index.data(FeedModel::ImageRole).toUrl(), QUrl(QStringLiteral("http://e.org/1.jpg")));
    QCOMPARE(index.data(FeedModel::EnclosureUrlRole).toUrl(), QUrl(QStringLiteral("http://e.org/1.mp3")));
    QCOMPARE(index.data(FeedModel::EnclosureTypeRole).toString(), QStringLiteral("audio/mpeg"));
    QCOMPARE(index.data(FeedModel::EnclosureLengthRole).toLongLong(), 1234);
    QCOMPARE(index.data(FeedModel::CategoriesRole).toStringList(), QStringList{QStringLiteral("news")});
    QCOMPARE(index.data(FeedModel::IdRole).toString(), QStringLiteral("http://e.org/1"));
    QCOMPARE(index.data(FeedModel::ItemRole).value<ItemPtr>()->link(), QStringLiteral("http://e.org/1"));

    // Every role has a QML name, and none is used twice.
    const QHash<int, QByteArray> names = model.roleNames();
    QCOMPARE(names.value(FeedModel::EnclosureDurationRole), QByteArray("enclosureDuration"));
    // This counts on the role values being contiguous, with TitleRole lowest and ItemRole highest.
    // A new role belongs between them: a named one placed after ItemRole would break the sum, and
    // an unnamed one there would go unnoticed.
    QCOMPARE(names.size(), FeedModel::ItemRole - FeedModel::TitleRole + 1);
    QCOMPARE(QSet<QByteArray>(names.begin(), names.end()).size(), names.size());
}

// The third column lists the titles of rows that must report dataChanged. It is empty where items
// merely arrive, leave or move, since their content stays as it was.
void tst_ItemModels::refresh_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("changedTitles");

    const QStringList abc{QStringLiteral("a:A"), QStringLiteral("b:B"), QStringLiteral("c:C")};
    QTest::newRow("new items on top") << abc << QStringList{QStringLiteral("n:N"), QStringLiteral("a:A"), QStringLiteral("b:B"), QStringLiteral("c:C")} << QStringList();
    QTest::newRow("oldest dropped") << abc << QStringList{QStringLiteral("a:A"), QStringLiteral("b:B")} << QStringList();
    QTest::newRow("middle removed, new at end") << abc << QStringList{QStringLiteral("a:A"), QStringLiteral("c:C"), QStringLiteral("d:D")} << QStringList();
    QTest::newRow("reordered") << abc << QStringList{QStringLiteral("c:C"), QStringLiteral("a:A"), QStringLiteral("b:B")} << QStringList();
    QTest::newRow("reversed") << abc << QStringList{QStringLiteral("c:C"), QStringLiteral("b:B"), QStringLiteral("a:A")} << QStringList();
    // The guid stays "b" while the title changes, so this is the same item in the same row: one
    // data change, no removal or insertion.
    QTest::newRow("title changed in place") << abc << QStringList{QStringLiteral("a:A"), QStringLiteral("b:B2"), QStringLiteral("c:C")} << QStringList{QStringLiteral("B2")};
    // Two items share the id "x", so an id alone does not identify a row. The existing two must be
    // matched in order and the third added.
    QTest::newRow("repeated ids in order")
        << QStringList{QStringLiteral("x:X1"), QStringLiteral("x:X2")}
        << QStringList{QStringLiteral("x:X1"), QStringLiteral("x:X2"), QStringLiteral("x:X3")} << QStringList();
    QTest::newRow("all replaced") << abc << QStringList{QStringLiteral("d:D"), QStringLiteral("e:E")} << QStringList();
    QTest::newRow("emptied") << abc << QStringList() << QStringList();
}

void tst_ItemModels::refresh()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QStringList, changedTitles);

    FeedModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setFeed(rssFeed(before));

    // A persistent index per item, as a view's selection holds them.
    QHash<QString, QPersistentModelIndex> held;
    // The row number in the key keeps items with the same id apart: the repeated "x" is held as
    // "x0" and "x1".
    for (int row = 0; row < model.rowCount(); ++row)
        held.insert(model.index(row).data(FeedModel::IdRole).toString() + QString::number(row), model.index(row));

    // The spies are created after the first setFeed(), so they record the refresh alone.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    const FeedPtr next = rssFeed(after);
    model.setFeed(next);

    // A reset would invalidate the persistent indexes and so lose a view's selection and scroll
    // position; the refresh has to use row signals instead.
    QCOMPARE(resets.count(), 0);
    QStringList expectedTitles;
    for (const ItemPtr &item : next->items())
        expectedTitles.append(item->title());
    QCOMPARE(titles(model), expectedTitles);

    // Each held index still points at its item when the item stayed, and is gone when not.
    QStringList afterIds;
    for (const ItemPtr &item : next->items())
        afterIds.append(item->id());
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        // Cuts the row number off again, "b1" to "b". This works because the ids in refresh_data()
        // are one letter long.
        const QString id = it.key().left(1);
        if (it.value().isValid())
            QCOMPARE(it.value().data(FeedModel::IdRole).toString(), id);
        else
            QVERIFY2(!afterIds.contains(id), qPrintable(id));
    }
    QStringList changed;
    // The first argument of dataChanged is the top left index, so a signal spanning several rows
    // would show just its first title. The index is read after the refresh has ended, which is
    // sound while no later step shifts that row.
    for (const QList<QVariant> &signal : changes)
        changed.append(signal.first().toModelIndex().data().toString());
    QCOMPARE(changed, changedTitles);
}

// Without a guid the id is derived from the content, so an edited item looks like a different one.
// Both titles start with "n" and so have the same date; the title alone changes the id.
void tst_ItemModels::changedHashIdIsReplaced()
{
    FeedModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setFeed(rssFeed({QStringLiteral("a:A"), QStringLiteral("no guid")}));
    const QPersistentModelIndex guidless = model.index(1);
    QVERIFY(guidless.data(FeedModel::IdRole).toString().startsWith(QLatin1String("hash:")));

    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.setFeed(rssFeed({QStringLiteral("a:A"), QStringLiteral("no guid, edited")}));
    // One removal and one insertion: the item with guid "a" is left in place.
    QCOMPARE(removed.count(), 1);
    QCOMPARE(inserted.count(), 1);
    QVERIFY(!guidless.isValid());
    QCOMPARE(titles(model), (QStringList{QStringLiteral("A"), QStringLiteral("no guid, edited")}));
}

void tst_ItemModels::sortsAndFiltersThroughAProxy()
{
    FeedModel model;
    model.setFeed(rssFeed({QStringLiteral("a:Apple"), QStringLiteral("b:Banana"), QStringLiteral("c:Cherry")}));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    // Watches the proxy rather than the model, so the signals of the model are checked as the
    // proxy translates them.
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setSortRole(FeedModel::PublishedRole);
    proxy.sort(0, Qt::DescendingOrder);
    // The dates come from the first letters: Cherry is day 5, Banana 4, Apple 3, so newest first
    // gives this order.
    QCOMPARE(titles(proxy), (QStringList{QStringLiteral("Cherry"), QStringLiteral("Banana"), QStringLiteral("Apple")}));
    proxy.setFilterRole(FeedModel::TitleRole);
    proxy.setFilterFixedString(QStringLiteral("an"));
    QCOMPARE(titles(proxy), QStringList{QStringLiteral("Banana")});

    // A refresh through the proxy keeps it consistent.
    model.setFeed(rssFeed({QStringLiteral("d:Mango"), QStringLiteral("b:Banana")}));
    // Mango falls on day 6 and Banana on day 4, and both contain "an". The proxy sorts and filters
    // the new row by itself, without another call to sort().
    QCOMPARE(titles(proxy), (QStringList{QStringLiteral("Mango"), QStringLiteral("Banana")}));
}

// The list has two top-level rows, Tech and Solo. Tech holds the feed Qt and the folder Deeper,
// which holds Leaf, so indexes are followed three levels down and back up.
void tst_ItemModels::subscriptionTree()
{
    const Opml::Document list = Opml::Document::read(DocumentSource(
        "<opml version=\"2.0\"><body><outline text=\"Tech\"><outline text=\"Qt\" xmlUrl=\"https://qt.io/feed\"/>"
        "<outline text=\"Deeper\"><outline text=\"Leaf\" xmlUrl=\"http://e.org/leaf\"/></outline></outline>"
        "<outline text=\"Solo\" xmlUrl=\"http://e.org/solo\" htmlUrl=\"http://e.org/\"/></body></opml>",
        QString()));
    SubscriptionModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setDocument(list);

    QCOMPARE(model.rowCount(), 2);
    const QModelIndex tech = model.index(0, 0);
    QCOMPARE(tech.data().toString(), QStringLiteral("Tech"));
    QVERIFY(tech.data(SubscriptionModel::IsFolderRole).toBool());
    QCOMPARE(model.rowCount(tech), 2);
    // Row 1 under Tech is Deeper, and row 0 under that is Leaf.
    const QModelIndex leaf = model.index(0, 0, model.index(1, 0, tech));
    QCOMPARE(leaf.data().toString(), QStringLiteral("Leaf"));
    QCOMPARE(leaf.data(SubscriptionModel::XmlUrlRole).toUrl(), QUrl(QStringLiteral("http://e.org/leaf")));
    // Indexes compare by row, column, internal id and model, so parent() has to rebuild exactly
    // the index that index() gave for Tech.
    QCOMPARE(leaf.parent().parent(), tech);
    const QModelIndex solo = model.index(1, 0);
    QVERIFY(!solo.data(SubscriptionModel::IsFolderRole).toBool());
    QCOMPARE(solo.data(SubscriptionModel::HtmlUrlRole).toUrl(), QUrl(QStringLiteral("http://e.org/")));
    QCOMPARE(model.outline(solo).xmlUrl(), QStringLiteral("http://e.org/solo"));
    QCOMPARE(model.roleNames().value(SubscriptionModel::XmlUrlRole), QByteArray("xmlUrl"));
}

// Runs with a QCoreApplication, since item models need no window system.
QTEST_GUILESS_MAIN(tst_ItemModels)
#include "tst_itemmodels.moc"
