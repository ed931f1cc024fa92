/*
 * Builds a fixed two-item feed from plain value structs, changes one thing at a time and checks
 * what the traversal reports: counts, faults and a checksum. makeFeed() builds a new feed on every
 * call, so a test can alter one copy and compare it with an untouched one. The mutation table
 * pairs a row name with a function on the feed, and the test body applies that function to a feed
 * of its own. The as(), item() and enclosure() helpers cast the model's pointers back to the value
 * structs, so they hold only for objects built from those structs.
 */
#include <Orvane/orvane.h>

#include "feedtraversal.h"
#include "valuemodel.h"

#include <QtTest>

#include <functional>

using namespace Orvane;

using namespace ValueModel;

namespace {

// Elements for additionalElements(); the document stays alive with the elements.
QDomElement element(const QString &ns, const QString &name)
{
    // One document creates the elements of all calls. They are never appended to a tree, so each
    // has just its namespace and name, the two things the additional-element rows vary.
    static QDomDocument document;
    return document.createElementNS(ns, name);
}

PersonPtr person(const QString &suffix)
{
    auto *p = new TestPerson;
    p->n = QStringLiteral("Name ") + suffix;
    p->u = QStringLiteral("https://example.org/") + suffix;
    p->e = suffix + QStringLiteral("@example.org");
    return PersonPtr(p);
}

CategoryPtr category(const QString &suffix)
{
    // The three texts start with different words, so a value read through the wrong accessor also
    // changes what is read.
    auto *c = new TestCategory;
    c->te = QStringLiteral("term ") + suffix;
    c->s = QStringLiteral("scheme ") + suffix;
    c->l = QStringLiteral("label ") + suffix;
    return CategoryPtr(c);
}

ImagePtr image(const QString &suffix)
{
    auto *i = new TestImage;
    i->u = QStringLiteral("https://example.org/") + suffix + QStringLiteral(".png");
    i->t = QStringLiteral("image ") + suffix;
    i->l = QStringLiteral("https://example.org/");
    i->d = QStringLiteral("description ") + suffix;
    // Width and height must differ, or the row that swaps them would change nothing.
    i->w = 88;
    i->h = 31;
    return ImagePtr(i);
}

// The number goes into the texts, the dates and the comment count, so that two items differ:
// makeItem(2) has the id "id2", 5 comments and a published time of 1071340204. The language and
// the enclosure's type, length and duration are the same for each item.
ItemPtr makeItem(int n)
{
    const QString s = QString::number(n);
    auto *item = new TestItem;
    item->i = QStringLiteral("id") + s;
    item->t = QStringLiteral("title ") + s;
    item->l = QStringLiteral("https://example.org/item") + s;
    item->d = QStringLiteral("<p>description ") + s + QStringLiteral("</p>");
    item->c = QStringLiteral("<p>content ") + s + QStringLiteral("</p>");
    item->lang = QStringLiteral("en");
    item->published = 1071340202 + n;
    // One hour (3600 s) after the published time, so that swapping the two dates is a real change.
    item->updated = 1071343802 + n;
    item->comments = 3 + n;
    item->cl = QStringLiteral("https://example.org/item") + s + QStringLiteral("#comments");
    item->cf = QStringLiteral("https://example.org/item") + s + QStringLiteral("/feed");
    item->cp = QStringLiteral("https://example.org/item") + s + QStringLiteral("/post");
    item->people << person(QStringLiteral("item") + s);
    auto *enclosure = new TestEnclosure;
    enclosure->u = QStringLiteral("https://example.org/episode") + s + QStringLiteral(".mp3");
    enclosure->t = QStringLiteral("episode ") + s;
    enclosure->ty = QStringLiteral("audio/mpeg");
    enclosure->len = 123456;
    enclosure->dur = 3725;
    item->files << EnclosurePtr(enclosure);
    item->cats << category(QStringLiteral("item") + s);
    // The map key is set apart from the element's own namespace and name, which lets a row change
    // one of the three alone.
    item->extra.insert(QStringLiteral("urn:xlocal"), element(QStringLiteral("urn:x"), QStringLiteral("local")));
    return ItemPtr(item);
}

// Returns the concrete TestFeed, since the tests write to its fields. The person, category and
// additional element added here come on top of those each item brings.
QSharedPointer<TestFeed> makeFeed()
{
    QSharedPointer<TestFeed> feed(new TestFeed);
    feed->t = QStringLiteral("Feed title");
    feed->l = QStringLiteral("https://example.org/");
    feed->d = QStringLiteral("<p>Feed description</p>");
    feed->lang = QStringLiteral("en");
    feed->copy = QStringLiteral("(c) Example");
    feed->img = image(QStringLiteral("logo"));
    feed->ico = image(QStringLiteral("icon"));
    feed->people << person(QStringLiteral("feed"));
    feed->cats << category(QStringLiteral("feed"));
    feed->extra.insert(QStringLiteral("urn:ygenerator"), element(QStringLiteral("urn:y"), QStringLiteral("generator")));
    feed->entries << makeItem(1) << makeItem(2);
    return feed;
}

// A static_cast checks nothing at run time: T must be the struct that was really put behind the
// pointer. A null pointer stays null.
template <class T, class P>
T *as(const P &pointer)
{
    return static_cast<T *>(pointer.data());
}

// The index counts null entries too, so inserting one shifts the items after it.
TestItem *item(TestFeed &feed, int i) { return as<TestItem>(feed.entries.at(i)); }
TestEnclosure *enclosure(TestFeed &feed) { return as<TestEnclosure>(item(feed, 0)->files.at(0)); }

// One std::function type lets lambdas of different types share a single data column.
typedef std::function<void(TestFeed &)> Mutation;

} // namespace

// Test data columns keep their values in QVariant, which needs the type declared, and the macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(Mutation)

class tst_FeedTraversal : public QObject
{
    Q_OBJECT

private slots:
    void readsEverything()
    {
        // The temporary feed is gone after this statement, so what is compared below has to be
        // held by the result itself.
        const FeedTraversal first = FeedTraversal::of(*makeFeed());
        QVERIFY2(first.faults.isEmpty(), qPrintable(first.faults.join(QLatin1Char('\n'))));
        QCOMPARE(first.items, 2);
        QCOMPARE(first.enclosures, 2);
        // One category on the feed and one on each of the two items make 3; persons and additional
        // elements add up the same way.
        QCOMPARE(first.categories, 3);
        QCOMPARE(first.persons, 3);
        QCOMPARE(first.images, 2);
        QCOMPARE(first.additionalElements, 3);
        // Equal feeds built apart read alike.
        QCOMPARE(FeedTraversal::of(*makeFeed()).checksum, first.checksum);
    }

    void checksumFollowsEveryField_data()
    {
        QTest::addColumn<Mutation>("mutation");
        // Taking the lambda as a Mutation converts it to the column's type before it is streamed
        // into the row.
        auto row = [](const char *name, Mutation m) { QTest::newRow(name) << m; };

        // The new title is as long as the old one, so a checksum over lengths alone would not
        // pass.
        row("feed title", [](TestFeed &f) { f.t = QStringLiteral("Feed titlf"); });
        row("feed link", [](TestFeed &f) { f.l += QLatin1Char('x'); });
        row("feed description", [](TestFeed &f) { f.d = QString(); });
        row("feed language", [](TestFeed &f) { f.lang = QStringLiteral("de"); });
        row("feed copyright", [](TestFeed &f) { f.copy += QStringLiteral(" 2024"); });
        // Both texts are still present after the swap; the checksum has to depend on which field
        // holds which.
        row("feed title and link swapped", [](TestFeed &f) { std::swap(f.t, f.l); });
        // Flips the flag alone. The image keeps its texts and sizes, so the checksum has to take
        // in isNull() itself.
        row("image null", [](TestFeed &f) { as<TestImage>(f.img)->null = true; });
        row("image url", [](TestFeed &f) { as<TestImage>(f.img)->u = QString(); });
        row("image title", [](TestFeed &f) { as<TestImage>(f.img)->t += QLatin1Char('x'); });
        row("image link", [](TestFeed &f) { as<TestImage>(f.img)->l += QLatin1Char('x'); });
        row("image description", [](TestFeed &f) { as<TestImage>(f.img)->d += QLatin1Char('x'); });
        row("image width", [](TestFeed &f) { as<TestImage>(f.img)->w = 89; });
        row("image height", [](TestFeed &f) { as<TestImage>(f.img)->h = 0; });
        row("image width and height swapped", [](TestFeed &f) { std::swap(as<TestImage>(f.img)->w, as<TestImage>(f.img)->h); });
        row("icon url", [](TestFeed &f) { as<TestImage>(f.ico)->u += QLatin1Char('x'); });
        row("icon null", [](TestFeed &f) { as<TestImage>(f.ico)->null = true; });
        row("feed author null", [](TestFeed &f) { as<TestPerson>(f.people.at(0))->null = true; });
        row("feed author name", [](TestFeed &f) { as<TestPerson>(f.people.at(0))->n += QLatin1Char('x'); });
        row("feed author uri", [](TestFeed &f) { as<TestPerson>(f.people.at(0))->u += QLatin1Char('x'); });
        row("feed author email", [](TestFeed &f) { as<TestPerson>(f.people.at(0))->e = QString(); });
        row("feed author added", [](TestFeed &f) { f.people << PersonPtr(new TestPerson); });
        row("feed category null", [](TestFeed &f) { as<TestCategory>(f.cats.at(0))->null = true; });
        row("feed category term", [](TestFeed &f) { as<TestCategory>(f.cats.at(0))->te += QLatin1Char('x'); });
        row("feed category scheme", [](TestFeed &f) { as<TestCategory>(f.cats.at(0))->s = QString(); });
        row("feed category label", [](TestFeed &f) { as<TestCategory>(f.cats.at(0))->l += QLatin1Char('x'); });
        // This row and the next two change the key, the namespace and the local name in turn and
        // keep the other two. The map is a multimap, so without clear() the insert would add a
        // second entry instead of replacing the first.
        row("feed additional key", [](TestFeed &f) {
            f.extra.clear();
            f.extra.insert(QStringLiteral("urn:ygenerators"), element(QStringLiteral("urn:y"), QStringLiteral("generator")));
        });
        row("feed additional element", [](TestFeed &f) {
            f.extra.clear();
            f.extra.insert(QStringLiteral("urn:ygenerator"), element(QStringLiteral("urn:z"), QStringLiteral("generator")));
        });
        row("feed additional element name", [](TestFeed &f) {
            f.extra.clear();
            f.extra.insert(QStringLiteral("urn:ygenerator"), element(QStringLiteral("urn:y"), QStringLiteral("generatos")));
        });

        row("item added", [](TestFeed &f) { f.entries << ItemPtr(new TestItem); });
        // Same items, other order: the checksum must depend on position.
        row("items reordered", [](TestFeed &f) { f.entries.swapItemsAt(0, 1); });
        row("item title", [](TestFeed &f) { item(f, 0)->t += QLatin1Char('x'); });
        row("second item title", [](TestFeed &f) { item(f, 1)->t = QStringLiteral("title 3"); });
        row("item link", [](TestFeed &f) { item(f, 0)->l += QLatin1Char('x'); });
        row("item description", [](TestFeed &f) { item(f, 0)->d = QString(); });
        row("item content", [](TestFeed &f) { item(f, 0)->c += QStringLiteral("<p>more</p>"); });
        row("item published", [](TestFeed &f) { item(f, 0)->published += 1; });
        row("item updated", [](TestFeed &f) { item(f, 0)->updated = 0; });
        row("item dates swapped", [](TestFeed &f) { std::swap(item(f, 0)->published, item(f, 0)->updated); });
        row("item id", [](TestFeed &f) { item(f, 0)->i = QStringLiteral("id3"); });
        row("item language", [](TestFeed &f) { item(f, 0)->lang = QString(); });
        row("item comments count", [](TestFeed &f) { item(f, 0)->comments = -1; });
        row("item comments link", [](TestFeed &f) { item(f, 0)->cl += QLatin1Char('x'); });
        row("item comments feed", [](TestFeed &f) { item(f, 0)->cf += QLatin1Char('x'); });
        row("item comment post uri", [](TestFeed &f) { item(f, 0)->cp += QLatin1Char('x'); });
        row("item author email", [](TestFeed &f) { as<TestPerson>(item(f, 0)->people.at(0))->e += QLatin1Char('x'); });
        row("item author removed", [](TestFeed &f) { item(f, 0)->people.clear(); });
        row("item category label", [](TestFeed &f) { as<TestCategory>(item(f, 0)->cats.at(0))->l = QString(); });
        // The total stays at 3 categories; only the owner changes, from the first item to the
        // feed.
        row("item category moved to feed", [](TestFeed &f) { f.cats << item(f, 0)->cats.takeFirst(); });
        row("item additional element", [](TestFeed &f) {
            item(f, 0)->extra.insert(QStringLiteral("urn:xother"), element(QStringLiteral("urn:x"), QStringLiteral("other")));
        });
        row("enclosure null", [](TestFeed &f) { enclosure(f)->null = true; });
        row("enclosure url", [](TestFeed &f) { enclosure(f)->u += QLatin1Char('x'); });
        row("enclosure title", [](TestFeed &f) { enclosure(f)->t = QString(); });
        row("enclosure type", [](TestFeed &f) { enclosure(f)->ty = QStringLiteral("audio/mpega"); });
        row("enclosure length", [](TestFeed &f) { enclosure(f)->len = 0; });
        row("enclosure duration", [](TestFeed &f) { enclosure(f)->dur = 3726; });
        row("enclosure removed", [](TestFeed &f) { item(f, 0)->files.clear(); });
    }

    void checksumFollowsEveryField()
    {
        // Each row compares two separately built feeds. That works because equal feeds give equal
        // checksums, which readsEverything() checks.
        QFETCH(Mutation, mutation);
        const quint64 before = FeedTraversal::of(*makeFeed()).checksum;
        const QSharedPointer<TestFeed> changed = makeFeed();
        mutation(*changed);
        QVERIFY(FeedTraversal::of(*changed).checksum != before);
    }

    void nullDiffersFromEmpty()
    {
        const QSharedPointer<TestFeed> null = makeFeed();
        const QSharedPointer<TestFeed> empty = makeFeed();
        item(*null, 0)->lang = QString();
        // An empty string that is not null. QString's == calls it equal to QString(), so only a
        // traversal that looks at isNull() can tell the two feeds apart.
        item(*empty, 0)->lang = QString("");
        QVERIFY(FeedTraversal::of(*null).checksum != FeedTraversal::of(*empty).checksum);
    }

    void dumpsAreReadOnRequest()
    {
        const QSharedPointer<TestFeed> feed = makeFeed();
        const FeedTraversal plain = FeedTraversal::of(*feed);
        const FeedTraversal dumped = FeedTraversal::of(*feed, FeedTraversal::WithDumps);
        QVERIFY(dumped.checksum != plain.checksum);

        // A change that only the format document's dump shows.
        as<TestDocument>(feed->document)->dump = QStringLiteral("other dump\n");
        // Without WithDumps the checksum must not move, which shows that the dump is not read
        // unless it is asked for.
        QCOMPARE(FeedTraversal::of(*feed).checksum, plain.checksum);
        QVERIFY(FeedTraversal::of(*feed, FeedTraversal::WithDumps).checksum != dumped.checksum);
    }

    void brokenPromisesAreFaultsNotCrashes()
    {
        const QSharedPointer<TestFeed> feed = makeFeed();
        feed->document.reset();
        feed->img.reset();
        feed->ico.reset();
        feed->people << PersonPtr();
        // The null entry takes index 1 and pushes the former second item to index 2, which is why
        // the category below goes to item 2.
        feed->entries.insert(1, ItemPtr());
        item(*feed, 0)->specific.reset();
        item(*feed, 0)->files << EnclosurePtr();
        item(*feed, 2)->cats << CategoryPtr();

        const FeedTraversal t = FeedTraversal::of(*feed, FeedTraversal::WithDumps);
        // The lists are compared in order: the feed's own faults first, then the items by their
        // index in the list, with the null entry counted.
        QCOMPARE(t.faults, QStringList({
            QStringLiteral("feed: null specificDocument()"),
            QStringLiteral("feed: null image()"),
            QStringLiteral("feed: null icon()"),
            QStringLiteral("feed: null person in authors()"),
            QStringLiteral("item 0: null specificItem()"),
            QStringLiteral("item 0: null enclosure in enclosures()"),
            QStringLiteral("item 1: null item in items()"),
            QStringLiteral("item 2: null category in categories()"),
        }));
        // The list has three entries, but the null one is not counted as an item.
        QCOMPARE(t.items, 2);
        // The dumps were skipped: they would follow the null pointers.
        QCOMPARE(t.checksum, FeedTraversal::of(*feed).checksum);
    }
};

QTEST_GUILESS_MAIN(tst_FeedTraversal)
#include "tst_feedtraversal.moc"
