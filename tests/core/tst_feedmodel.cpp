/*
 * Fills model objects in memory and compares their debugInfo() dumps, character by character, with
 * the expected text. A dump is a begin line, one "name: #value#" line for each field that is
 * present, the dumps of nested objects, and an end line. No feed is parsed; the Test types have
 * members the tests set directly, and PersonImpl takes its values in the constructor. Since whole
 * dumps are compared, the order and spelling of the lines are fixed too.
 */
#include <Orvane/orvane.h>

#include "valuemodel.h"

#include <QtTest>

using namespace Orvane;
using namespace ValueModel;

namespace {

// These two lines are the entire dump of a person without fields, and persons() builds its
// expected texts around them.
const char personHead[] = "# Person begin ####################\n";
const char personFoot[] = "# Person end ######################\n";

} // namespace

class tst_FeedModel : public QObject
{
    Q_OBJECT

private slots:
    // Fields that were not set must leave no line at all, not even an empty one.
    void feedWithTitleOnly()
    {
        TestFeed feed;
        feed.t = QStringLiteral("T");
        QCOMPARE(feed.debugInfo(), QStringLiteral("# Feed begin ######################\n"
                                                  "title: #T#\n"
                                                  "# Feed end ########################\n"));
    }

    // Nested objects follow the feed's own fields in a fixed order: persons, categories, image,
    // items. The order of the assignments below has no bearing on it.
    void fullFeed()
    {
        TestFeed feed;
        feed.t = QStringLiteral("T");
        feed.l = QStringLiteral("L");
        feed.d = QString(""); // empty but present: written
        feed.copy = QStringLiteral("C");
        feed.lang = QStringLiteral("en");
        // The null URI and e-mail strings add no lines, so this person is dumped with its name
        // only.
        feed.people << PersonPtr(new PersonImpl(QStringLiteral("N"), QString(), QString()));
        auto *category = new TestCategory;
        category->te = QStringLiteral("cat");
        feed.cats << CategoryPtr(category);
        auto *image = new TestImage;
        image->u = QStringLiteral("I");
        feed.img = ImagePtr(image);
        auto *item = new TestItem;
        item->t = QStringLiteral("IT");
        feed.entries << ItemPtr(item);

        QCOMPARE(feed.debugInfo(), QStringLiteral(
            "# Feed begin ######################\n"
            "title: #T#\nlink: #L#\ndescription: ##\ncopyright: #C#\nlanguage: #en#\n"
            "# Person begin ####################\nname: #N#\n# Person end ######################\n"
            "# Category begin ##################\nterm: #cat#\n# Category end ####################\n"
            "# Image begin #####################\nurl: #I#\n# Image end #######################\n"
            "# Item begin ######################\ntitle: #IT#\n# Item end ########################\n"
            "# Feed end ########################\n"));
    }

    void itemDump()
    {
        // The expected dates contain English day and month names. QLocale counts days from Monday
        // as 1, so day 6 is Saturday, and the test is skipped where the system locale abbreviates
        // it in another way.
        if (QLocale::system().dayName(6, QLocale::ShortFormat) != QLatin1String("Sat"))
            QSKIP("day names here are not English");
        TestItem item;
        item.i = QStringLiteral("id1");
        item.t = QStringLiteral("t");
        item.l = QStringLiteral("l");
        item.d = QStringLiteral("d");
        item.c = QStringLiteral("c");
        // Dates are seconds since the start of 1970. This one is 13 December 2003, 18:30:02 in
        // UTC, and the dump must show that hour whatever the local time zone.
        item.published = 1071340202;
        item.updated = 1;
        item.lang = QStringLiteral("de");
        // Zero is a real count and is written as "commentsCount: #0#". An item on which no count
        // was set has no such line, as itemWithoutCommentCount() checks.
        item.comments = 0;
        item.cl = QStringLiteral("cl");
        item.cf = QStringLiteral("cf");
        item.cp = QStringLiteral("cp");
        // A person without any values still appears, as a begin and an end line with nothing
        // between them.
        item.people << PersonPtr(new PersonImpl);
        auto *enclosure = new TestEnclosure;
        enclosure->u = QStringLiteral("u");
        item.files << EnclosurePtr(enclosure);
        QCOMPARE(item.debugInfo(), QStringLiteral(
            "# Item begin ######################\n"
            "id: #id1#\ntitle: #t#\nlink: #l#\ndescription: #d#\ncontent: #c#\n"
            "datePublished: #Sat Dec 13 18:30:02 2003#\ndateUpdated: #Thu Jan 1 00:00:01 1970#\n"
            "language: #de#\n"
            "# Person begin ####################\n# Person end ######################\n"
            "# Enclosure begin #################\nurl: #u#\n# Enclosure end ###################\n"
            "commentsCount: #0#\ncommentsLink: #cl#\ncommentsFeed: #cf#\ncommentPostUri: #cp#\n"
            "# Item end ########################\n"));
    }

    // Nothing is set here, so the defaults for dates and comment count must also be read as
    // absent.
    void itemWithoutCommentCount()
    {
        TestItem item;
        QCOMPARE(item.debugInfo(), QStringLiteral("# Item begin ######################\n"
                                                  "# Item end ########################\n"));
    }

    // The duration is shown in seconds and again as hours, minutes and seconds without padding:
    // 3725 is 3600 + 2 * 60 + 5, hence 1:2:5. A duration of 0 means none is known, so the expected
    // line is empty.
    void enclosureDuration_data()
    {
        QTest::addColumn<uint>("duration");
        QTest::addColumn<QString>("line");
        QTest::newRow("hours") << 3725u << QStringLiteral("duration: #3725 (1:2:5)#\n");
        QTest::newRow("seconds") << 59u << QStringLiteral("duration: #59 (0:0:59)#\n");
        QTest::newRow("none") << 0u << QString();
    }

    void enclosureDuration()
    {
        QFETCH(uint, duration);
        QFETCH(QString, line);
        TestEnclosure enclosure;
        enclosure.u = QStringLiteral("u");
        enclosure.ty = QStringLiteral("audio/mpeg");
        enclosure.len = 1234;
        enclosure.dur = duration;
        // The duration is the last field before the end line, so the row's line can be inserted
        // there, and a null string leaves the rest of the dump untouched.
        QCOMPARE(enclosure.debugInfo(), QStringLiteral("# Enclosure begin #################\n"
                                                       "url: #u#\ntype: #audio/mpeg#\nlength: #1234#\n")
                     + line + QStringLiteral("# Enclosure end ###################\n"));
    }

    // Height is written before width, although the test sets them the other way round.
    void imageSizes()
    {
        TestImage image;
        image.u = QStringLiteral("u");
        image.w = 88;
        image.h = 31;
        QCOMPARE(image.debugInfo(), QStringLiteral("# Image begin #####################\nurl: #u#\n"
                                                   "height: #31#\nwidth: #88#\n"
                                                   "# Image end #######################\n"));
        // A size of 0 counts as unknown and loses its line. The same object is dumped again, so
        // the dump has to follow the current values.
        image.w = image.h = 0;
        QCOMPARE(image.debugInfo(), QStringLiteral("# Image begin #####################\nurl: #u#\n"
                                                   "# Image end #######################\n"));
    }

    void categoryDump()
    {
        TestCategory category;
        category.te = QStringLiteral("t");
        category.s = QStringLiteral("s");
        category.l = QStringLiteral("l");
        QCOMPARE(category.debugInfo(), QStringLiteral("# Category begin ##################\n"
                                                      "term: #t#\nscheme: #s#\nlabel: #l#\n"
                                                      "# Category end ####################\n"));
    }

    // A person is null when built without values. Three empty strings make one that is not null,
    // and its dump then shows each field with nothing between the marks.
    void persons()
    {
        const PersonImpl null;
        QVERIFY(null.isNull());
        QVERIFY(null.name().isNull() && null.uri().isNull() && null.email().isNull());
        QCOMPARE(null.debugInfo(), QLatin1String(personHead) + QLatin1String(personFoot));

        const PersonImpl empty(QStringLiteral(""), QStringLiteral(""), QStringLiteral(""));
        QVERIFY(!empty.isNull());
        QCOMPARE(empty.debugInfo(), QLatin1String(personHead) + QStringLiteral("name: ##\nuri: ##\nemail: ##\n")
                     + QLatin1String(personFoot));
        // The fields of one are null and those of the other empty, which QString compares as
        // equal.
        QVERIFY(null == empty); // isNull() is not compared

        // The first two persons differ only in a null against an empty URI and must be equal. The
        // third differs from the first in its e-mail alone, which must be enough to make them
        // unequal.
        const PersonImpl nullUri(QStringLiteral("A"), QString(), QStringLiteral("a@example.org"));
        const PersonImpl emptyUri(QStringLiteral("A"), QStringLiteral(""), QStringLiteral("a@example.org"));
        const PersonImpl otherMail(QStringLiteral("A"), QString(), QStringLiteral("b@example.org"));
        QVERIFY(nullUri == emptyUri);
        QVERIFY(!(nullUri == otherMail));
    }
};

QTEST_GUILESS_MAIN(tst_FeedModel)
#include "tst_feedmodel.moc"
