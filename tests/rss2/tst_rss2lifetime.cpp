/*
 * Checks that objects obtained from a feed stay usable after everything they came from is gone.
 * One test goes through the format-independent API returned by parse(), the other through the RSS2
 * classes directly. Both work in two steps: an inner scope collects the objects and destroys their
 * origin, then the checks read values that need the DOM, the channel link or the document. The
 * order is essential, since a value read inside the scope could hide a missing reference.
 */
#include "rss2fixture.h"

#include <Orvane/category.h>
#include <Orvane/documentsource.h>
#include <Orvane/enclosure.h>
#include <Orvane/feed.h>
#include <Orvane/image.h>
#include <Orvane/item.h>
#include <Orvane/parsercollection.h>
#include <Orvane/rss2/category.h>
#include <Orvane/rss2/document.h>
#include <Orvane/rss2/enclosure.h>
#include <Orvane/rss2/image.h>
#include <Orvane/rss2/item.h>
#include <Orvane/rss2/source.h>
#include <Orvane/specificitem.h>
#include <Orvane/specificitemvisitor.h>

#include <QtTest>

using namespace Orvane;

// Everything handed out must keep alive what it reads: these tests drop the feed, the
// document and the source first and only then use what they were given. Run them under
// AddressSanitizer to see a dangling read.
namespace {

// The values are chosen to need more than the element itself. The link "one" is relative and needs
// the channel link, the title is normalised with the help of the document, and the missing guid
// forces an id computed from the item's texts.
const char *const channel =
    "<title>Life</title><link>https://example.org/</link>"
    "<category domain='d'>feed category</category>"
    "<image><url>https://example.org/i.png</url><title>I</title></image>"
    "<item><title><![CDATA[First & only]]></title><link>one</link><description>d</description>"
    "<category>item category</category><source url='s'>Src</source>"
    "<enclosure url='https://example.org/1.mp3' length='10' type='audio/mpeg'/>"
    "<itunes:duration>2:00</itunes:duration><slash:comments>3</slash:comments></item>";

// Declared outside the inner scope of the test, so that these members are what is left once the
// feed and the source have gone.
struct Handed
{
    QList<ItemPtr> items;
    QList<EnclosurePtr> enclosures;
    QList<CategoryPtr> itemCategories;
    QList<CategoryPtr> feedCategories;
    ImagePtr image;
    ImagePtr icon;
    SpecificItemPtr specificItem;
    QMultiMap<QString, QDomElement> additional;
};

// Calls title() and link() at the time of the visit, so the checks exercise the item behind the
// specific item and not strings gathered earlier.
class TitleVisitor : public SpecificItemVisitor
{
public:
    bool visitRSS2Item(RSS2::Item *item) override
    {
        title = item->title();
        link = item->link();
        return true;
    }
    QString title;
    QString link;
};

} // namespace

class tst_Rss2Lifetime : public QObject
{
    Q_OBJECT

private slots:
    void mappedObjectsOutliveFeedAndSource();
    void formatObjectsOutliveDocument();
};

void tst_Rss2Lifetime::mappedObjectsOutliveFeedAndSource()
{
    Handed handed;
    {
        // The heap objects give the test control over when each one dies. The byte array goes
        // before parsing begins, so the source can't depend on the caller's variable.
        auto *bytes = new QByteArray(Rss2Fixture::feed(QString::fromLatin1(channel)));
        auto *source = new DocumentSource(*bytes, QStringLiteral("https://example.org/feed"));
        delete bytes;
        FeedPtr feed = Orvane::parse(*source);
        QVERIFY(feed);
        // Nothing is read before the feed and the source go, so no title guess is cached yet.
        handed.items = feed->items();
        handed.feedCategories = feed->categories();
        handed.image = feed->image();
        handed.icon = feed->icon();
        handed.additional = feed->additionalElements();
        // Enclosures, categories and the specific item are taken from an item, one level below the
        // feed, and must hold on to what they need just the same.
        handed.enclosures = handed.items.value(0)->enclosures();
        handed.itemCategories = handed.items.value(0)->categories();
        handed.specificItem = handed.items.value(0)->specificItem();
        feed.reset();
        delete source;
    }

    QCOMPARE(handed.items.size(), 1);
    const ItemPtr item = handed.items.at(0);
    QCOMPARE(item->title(), QStringLiteral("First &amp; only"));
    QCOMPARE(item->link(), QStringLiteral("https://example.org/one"));
    QCOMPARE(item->commentsCount(), 3);
    // Computing the hash reads several fields of the item, all of them after the feed has been
    // released.
    QVERIFY(item->id().startsWith(QStringLiteral("hash:")));
    QVERIFY(item->debugInfo().contains(QStringLiteral("duration: #120 (0:2:0)#\n")));
    // The four are category, enclosure, itunes:duration and slash:comments; title, link,
    // description and source are handled by the item itself.
    QCOMPARE(item->additionalElements().size(), 4);

    QCOMPARE(handed.enclosures.size(), 1);
    QCOMPARE(handed.enclosures.at(0)->url(), QStringLiteral("https://example.org/1.mp3"));
    // The duration of 2:00, thus 120 seconds, is written beside the enclosure and not in it, so
    // the enclosure needs its item to answer.
    QCOMPARE(handed.enclosures.at(0)->duration(), 120u);
    QCOMPARE(handed.itemCategories.value(0)->term(), QStringLiteral("item category"));
    QCOMPARE(handed.feedCategories.value(0)->scheme(), QStringLiteral("d"));
    QCOMPARE(handed.image->url(), QStringLiteral("https://example.org/i.png"));
    // The feed has no icon, yet the pointer can be dereferenced: absence is expressed by a null
    // object.
    QVERIFY(handed.icon->isNull());
    QCOMPARE(handed.additional.value(QStringLiteral("category")).text(), QStringLiteral("feed category"));

    TitleVisitor visitor;
    QVERIFY(visitor.visit(handed.specificItem.data()));
    QCOMPARE(visitor.title, QStringLiteral("First &amp; only"));
    QCOMPARE(visitor.link, QStringLiteral("https://example.org/one"));

    // Releasing the item first must leave its enclosures, which hold the item too, intact.
    handed.items.clear();
    QVERIFY(handed.enclosures.at(0)->debugInfo().contains(QStringLiteral("length: #10#\n")));
}

// The same check without the mapping layer: the RSS2 objects are values, copied out of the
// document before it leaves the inner scope.
void tst_Rss2Lifetime::formatObjectsOutliveDocument()
{
    QList<RSS2::Item> items;
    RSS2::Image image;
    QList<RSS2::Category> categories;
    {
        const RSS2::Document document = Rss2Fixture::document(QString::fromLatin1(channel));
        items = document.items();
        image = document.image();
        categories = document.categories();
    }
    QCOMPARE(items.size(), 1);
    // Copies the item and then empties the list, so the copy alone has to keep the element and the
    // document reachable.
    const RSS2::Item item = items.at(0);
    items.clear();
    QCOMPARE(item.title(), QStringLiteral("First &amp; only"));
    QCOMPARE(item.link(), QStringLiteral("https://example.org/one"));
    QCOMPARE(item.source().source(), QStringLiteral("Src"));
    QCOMPARE(item.enclosures().value(0).length(), qint64(10));
    QVERIFY(item.debugInfo().startsWith(QStringLiteral("### Item: ###################\ntitle: #First &amp; only#\n")));
    QCOMPARE(image.title(), QStringLiteral("I"));
    QCOMPARE(categories.value(0).category(), QStringLiteral("feed category"));
}

QTEST_GUILESS_MAIN(tst_Rss2Lifetime)
#include "tst_rss2lifetime.moc"
