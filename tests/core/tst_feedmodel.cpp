#include <Orvane/orvane.h>

#include <QtTest>

using namespace Orvane;

namespace {

// Plain value objects behind the abstract model, so the dumps can be checked on their own.
struct TestImage : Image
{
    bool null = false;
    QString u, t, l, d;
    unsigned int w = 0, h = 0;
    bool isNull() const override { return null; }
    QString url() const override { return u; }
    QString title() const override { return t; }
    QString link() const override { return l; }
    QString description() const override { return d; }
    unsigned int width() const override { return w; }
    unsigned int height() const override { return h; }
};

struct TestEnclosure : Enclosure
{
    QString u, t, ty;
    int len = 0;
    unsigned int dur = 0;
    bool isNull() const override { return false; }
    QString url() const override { return u; }
    QString title() const override { return t; }
    QString type() const override { return ty; }
    int length() const override { return len; }
    unsigned int duration() const override { return dur; }
};

struct TestCategory : Category
{
    QString te, s, l;
    bool isNull() const override { return false; }
    QString term() const override { return te; }
    QString scheme() const override { return s; }
    QString label() const override { return l; }
};

struct TestItem : Item
{
    QString i, t, l, d, c, lang, cl, cf, cp;
    time_t published = 0, updated = 0;
    int comments = -1;
    QList<PersonPtr> people;
    QList<EnclosurePtr> files;
    QList<CategoryPtr> cats;
    SpecificItemPtr specificItem() const override { return SpecificItemPtr(); }
    QString title() const override { return t; }
    QString link() const override { return l; }
    QString description() const override { return d; }
    QString content() const override { return c; }
    time_t datePublished() const override { return published; }
    time_t dateUpdated() const override { return updated; }
    QString id() const override { return i; }
    QList<PersonPtr> authors() const override { return people; }
    QString language() const override { return lang; }
    QList<EnclosurePtr> enclosures() const override { return files; }
    QList<CategoryPtr> categories() const override { return cats; }
    int commentsCount() const override { return comments; }
    QString commentsLink() const override { return cl; }
    QString commentsFeed() const override { return cf; }
    QString commentPostUri() const override { return cp; }
    QMultiMap<QString, QDomElement> additionalElements() const override { return {}; }
};

struct TestFeed : Feed
{
    QString t, l, d, lang, copy;
    QList<ItemPtr> entries;
    QList<PersonPtr> people;
    QList<CategoryPtr> cats;
    ImagePtr img = ImagePtr(new TestImage), ico = ImagePtr(new TestImage);
    TestFeed()
    {
        img.staticCast<TestImage>()->null = true;
        ico.staticCast<TestImage>()->null = true;
    }
    SpecificDocumentPtr specificDocument() const override { return SpecificDocumentPtr(); }
    QList<ItemPtr> items() const override { return entries; }
    QList<CategoryPtr> categories() const override { return cats; }
    QString title() const override { return t; }
    QString link() const override { return l; }
    QString description() const override { return d; }
    ImagePtr image() const override { return img; }
    ImagePtr icon() const override { return ico; }
    QList<PersonPtr> authors() const override { return people; }
    QString language() const override { return lang; }
    QString copyright() const override { return copy; }
    QMultiMap<QString, QDomElement> additionalElements() const override { return {}; }
};

const char personHead[] = "# Person begin ####################\n";
const char personFoot[] = "# Person end ######################\n";

} // namespace

class tst_FeedModel : public QObject
{
    Q_OBJECT

private slots:
    void feedWithTitleOnly()
    {
        TestFeed feed;
        feed.t = QStringLiteral("T");
        QCOMPARE(feed.debugInfo(), QStringLiteral("# Feed begin ######################\n"
                                                  "title: #T#\n"
                                                  "# Feed end ########################\n"));
    }

    void fullFeed()
    {
        TestFeed feed;
        feed.t = QStringLiteral("T");
        feed.l = QStringLiteral("L");
        feed.d = QString(""); // empty but present: written
        feed.copy = QStringLiteral("C");
        feed.lang = QStringLiteral("en");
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
        if (QLocale::system().dayName(6, QLocale::ShortFormat) != QLatin1String("Sat"))
            QSKIP("day names here are not English");
        TestItem item;
        item.i = QStringLiteral("id1");
        item.t = QStringLiteral("t");
        item.l = QStringLiteral("l");
        item.d = QStringLiteral("d");
        item.c = QStringLiteral("c");
        item.published = 1071340202;
        item.updated = 1;
        item.lang = QStringLiteral("de");
        item.comments = 0;
        item.cl = QStringLiteral("cl");
        item.cf = QStringLiteral("cf");
        item.cp = QStringLiteral("cp");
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

    void itemWithoutCommentCount()
    {
        TestItem item;
        QCOMPARE(item.debugInfo(), QStringLiteral("# Item begin ######################\n"
                                                  "# Item end ########################\n"));
    }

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
        QCOMPARE(enclosure.debugInfo(), QStringLiteral("# Enclosure begin #################\n"
                                                       "url: #u#\ntype: #audio/mpeg#\nlength: #1234#\n")
                     + line + QStringLiteral("# Enclosure end ###################\n"));
    }

    void imageSizes()
    {
        TestImage image;
        image.u = QStringLiteral("u");
        image.w = 88;
        image.h = 31;
        QCOMPARE(image.debugInfo(), QStringLiteral("# Image begin #####################\nurl: #u#\n"
                                                   "height: #31#\nwidth: #88#\n"
                                                   "# Image end #######################\n"));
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
        QVERIFY(null == empty); // isNull() is not compared

        const PersonImpl nullUri(QStringLiteral("A"), QString(), QStringLiteral("a@example.org"));
        const PersonImpl emptyUri(QStringLiteral("A"), QStringLiteral(""), QStringLiteral("a@example.org"));
        const PersonImpl otherMail(QStringLiteral("A"), QString(), QStringLiteral("b@example.org"));
        QVERIFY(nullUri == emptyUri);
        QVERIFY(!(nullUri == otherMail));
    }
};

QTEST_GUILESS_MAIN(tst_FeedModel)
#include "tst_feedmodel.moc"
