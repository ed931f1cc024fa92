/*
 * Runs small inline documents through the parser and checks what the feed and item accessors
 * return for media, podcast, threading, Dublin Core, hub and picture data. A row's snippet goes
 * through rss() or atom() and parse(), and the result is flattened by a summary helper into one
 * string that is compared with the row's expected text. The podcast tests also let a row name the
 * accessor to read, looked up in episodeReaders() or channelReaders(). The test object has no data
 * members, so no slot prepares anything for another. Changing a summary's format means changing
 * the rows that spell it out.
 */
#include "extensionfixture.h"

#include <Orvane/category.h>
#include <Orvane/enclosure.h>
#include <Orvane/image.h>
#include <Orvane/mediacontent.h>
#include <Orvane/person.h>
#include <Orvane/podcast.h>
#include <Orvane/threading.h>

#include <QtTest>

#include <functional>

using namespace Orvane;
using namespace ExtensionFixture;

namespace {

// Makes a null string visible in a summary. A null and an empty QString compare equal, so without
// the marker a row could not tell an absent value from one that is present but empty.
QString orNull(const QString &text)
{
    return text.isNull() ? QStringLiteral("<null>") : text;
}

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// here when PodcastFlag grows. Unknown leaves the switch and shares the final return with values
// outside the enumeration.
QString flagText(PodcastFlag flag)
{
    switch (flag) {
    case PodcastFlag::Yes:
        return QStringLiteral("yes");
    case PodcastFlag::No:
        return QStringLiteral("no");
    case PodcastFlag::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

// One line per media object: url type medium size duration WxH "title" "description"
// thumbnails credits keywords player group.
QString mediaSummary(const QList<MediaContentPtr> &media)
{
    // An empty list ends as an empty string, which is what rows expecting no media compare with.
    QStringList lines;
    for (const MediaContentPtr &content : media) {
        QStringList thumbnails;
        for (const MediaThumbnail &thumbnail : content->thumbnails())
            thumbnails << QStringLiteral("%1@%2x%3").arg(thumbnail.url()).arg(thumbnail.width()).arg(thumbnail.height());
        QStringList credits;
        for (const MediaCredit &credit : content->credits())
            credits << orNull(credit.role()) + QLatin1Char(':') + credit.name();
        // The fields have fixed positions, so an absent one still prints something: the null
        // marker for a string, 0 for a size or length, empty brackets for a list and -1 for a
        // content outside any group. Titles may contain spaces, so the line is fit for comparing
        // but not for splitting again.
        lines << QStringList{orNull(content->url()), orNull(content->type()), orNull(content->medium()),
                             QString::number(content->fileSize()), QString::number(content->duration()),
                             QStringLiteral("%1x%2").arg(content->width()).arg(content->height()),
                             orNull(content->title()), orNull(content->description()),
                             QLatin1Char('[') + thumbnails.join(QLatin1Char(',')) + QLatin1Char(']'),
                             QLatin1Char('[') + credits.join(QLatin1Char(',')) + QLatin1Char(']'),
                             QLatin1Char('[') + content->keywords().join(QLatin1Char(',')) + QLatin1Char(']'),
                             orNull(content->player()), QString::number(content->group())}
                     .join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n'));
}

// Writes a person as name|role|group|href|img and separates persons with commas. The name goes in
// without orNull(), so a nameless person would begin with a bare bar. Kim with the role author in
// the group writing gives "Kim|author|writing" followed by two null markers.
QString personsSummary(const QList<PodcastPerson> &persons)
{
    QStringList parts;
    for (const PodcastPerson &person : persons)
        parts << QStringList{person.name(), orNull(person.role()), orNull(person.group()), orNull(person.href()), orNull(person.img())}
                     .join(QLatin1Char('|'));
    return parts.join(QLatin1Char(','));
}

using ItemReader = std::function<QString(const Item &)>;

// Maps the accessor name in a podcastEpisode() row to a function that reads that value as text.
// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The readers dereference podcast() without a check, relying on an item without
// podcast data returning a valid pointer to a null value. A new name is usable in rows as soon as
// it is added here.
const QHash<QString, ItemReader> &episodeReaders()
{
    static const QHash<QString, ItemReader> readers = {
        {QStringLiteral("isNull"), [](const Item &i) { return QString::number(i.podcast()->isNull()); }},
        {QStringLiteral("episode"), [](const Item &i) { return QString::number(i.podcast()->episode()); }},
        {QStringLiteral("episodeDisplay"), [](const Item &i) { return orNull(i.podcast()->episodeDisplay()); }},
        {QStringLiteral("season"), [](const Item &i) { return QStringLiteral("%1 %2").arg(i.podcast()->season()).arg(orNull(i.podcast()->seasonName())); }},
        {QStringLiteral("episodeType"), [](const Item &i) { return orNull(i.podcast()->episodeType()); }},
        {QStringLiteral("explicit"), [](const Item &i) { return flagText(i.podcast()->explicitContent()); }},
        {QStringLiteral("block"), [](const Item &i) { return flagText(i.podcast()->block()); }},
        {QStringLiteral("duration"), [](const Item &i) { return QString::number(i.podcast()->duration()); }},
        {QStringLiteral("image"), [](const Item &i) { return orNull(i.podcast()->image()); }},
        {QStringLiteral("texts"), [](const Item &i) { return orNull(i.podcast()->subtitle()) + QLatin1Char('|') + orNull(i.podcast()->summary()); }},
        {QStringLiteral("transcripts"), [](const Item &i) {
             QStringList parts;
             for (const PodcastTranscript &t : i.podcast()->transcripts())
                 parts << QStringList{t.url(), orNull(t.type()), orNull(t.language()), orNull(t.rel())}.join(QLatin1Char('|'));
             return parts.join(QLatin1Char(','));
         }},
        {QStringLiteral("chapters"), [](const Item &i) { return orNull(i.podcast()->chapters().url()) + QLatin1Char('|') + orNull(i.podcast()->chapters().text()); }},
        {QStringLiteral("persons"), [](const Item &i) { return personsSummary(i.podcast()->persons()); }},
        {QStringLiteral("soundbites"), [](const Item &i) {
             // Numbers print without trailing zeros, so a start of 73.0 and a duration of 60.5
             // become "73+60.5", followed by the title.
             QStringList parts;
             for (const PodcastSoundbite &s : i.podcast()->soundbites())
                 parts << QStringLiteral("%1+%2 %3").arg(s.startTime()).arg(s.duration()).arg(orNull(s.title()));
             return parts.join(QLatin1Char(','));
         }},
        {QStringLiteral("enclosureDuration"), [](const Item &i) {
             // The word "none" separates an item without an enclosure from an enclosure whose
             // duration is 0.
             const QList<EnclosurePtr> enclosures = i.enclosures();
             return enclosures.isEmpty() ? QStringLiteral("none") : QString::number(enclosures.first()->duration());
         }},
    };
    return readers;
}

using FeedReader = std::function<QString(const Feed &)>;

// The channel counterpart of episodeReaders(), used by podcastChannel() and built the same way on
// first use. It relies on the same rule, that Feed::podcast() points to a value even when the
// channel has no podcast data.
const QHash<QString, FeedReader> &channelReaders()
{
    static const QHash<QString, FeedReader> readers = {
        {QStringLiteral("isNull"), [](const Feed &f) { return QString::number(f.podcast()->isNull()); }},
        {QStringLiteral("author"), [](const Feed &f) { return orNull(f.podcast()->author()); }},
        {QStringLiteral("owner"), [](const Feed &f) { return orNull(f.podcast()->ownerName()) + QLatin1Char('|') + orNull(f.podcast()->ownerEmail()); }},
        {QStringLiteral("flags"), [](const Feed &f) {
             // The order is explicit, block, complete, locked. Rows give four words in that order,
             // so a swap here would change their meaning.
             const PodcastChannelPtr p = f.podcast();
             return QStringList{flagText(p->explicitContent()), flagText(p->block()), flagText(p->complete()), flagText(p->locked())}.join(QLatin1Char(' '));
         }},
        {QStringLiteral("type"), [](const Feed &f) { return orNull(f.podcast()->type()); }},
        {QStringLiteral("newFeedUrl"), [](const Feed &f) { return orNull(f.podcast()->newFeedUrl()); }},
        {QStringLiteral("categories"), [](const Feed &f) {
             // A path is joined with ">" and the paths with commas, so the child Documentary below
             // "Society & Culture" reads "Society & Culture>Documentary".
             QStringList paths;
             for (const QStringList &path : f.podcast()->categories())
                 paths << path.join(QLatin1Char('>'));
             return paths.join(QLatin1Char(','));
         }},
        {QStringLiteral("keywords"), [](const Feed &f) { return f.podcast()->keywords().join(QLatin1Char(',')); }},
        {QStringLiteral("image"), [](const Feed &f) { return orNull(f.podcast()->image()); }},
        {QStringLiteral("guid"), [](const Feed &f) { return orNull(f.podcast()->guid()); }},
        {QStringLiteral("funding"), [](const Feed &f) {
             QStringList parts;
             for (const PodcastLink &link : f.podcast()->funding())
                 parts << link.url() + QLatin1Char('|') + orNull(link.text());
             return parts.join(QLatin1Char(','));
         }},
        {QStringLiteral("persons"), [](const Feed &f) { return personsSummary(f.podcast()->persons()); }},
    };
    return readers;
}

// Keeps two kinds of absence apart: a missing pointer, which no row expects, and a valid pointer
// to a null image, written "none". An image of unknown size prints 0x0.
QString imageSummary(const ImagePtr &image)
{
    if (!image)
        return QStringLiteral("<null pointer>");
    if (image->isNull())
        return QStringLiteral("none");
    return QStringLiteral("%1 %2x%3").arg(image->url()).arg(image->width()).arg(image->height());
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data, runs the data slot first and
// then the test once per row. The slots without a partner run once. A row is reported under the
// name given to newRow(), so names should stay distinct within one table.
class tst_Extensions : public QObject
{
    Q_OBJECT

private slots:
    void namespaceVariants_data();
    void namespaceVariants();
    void media_data();
    void media();
    void podcastEpisode_data();
    void podcastEpisode();
    void podcastChannel_data();
    void podcastChannel();
    void itemPicture_data();
    void itemPicture();
    void feedPicture_data();
    void feedPicture();
    void threading_data();
    void threading();
    void hubsAndSelf_data();
    void hubsAndSelf();
    void dublinCoreInRss2();
    void undeclaredPrefixes_data();
    void undeclaredPrefixes();
    void additionalElementsOfRdfAndJson();
    void familiesWithoutExtensions();
};

// A namespace written in a variant reads exactly as its canonical URI; a URI that is not one of
// its spellings does not.
void tst_Extensions::namespaceVariants_data()
{
    QTest::addColumn<QByteArray>("declaration");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("expected");

    // The expected column has the form probe=value, and namespaceVariants() takes from the probe
    // which accessor to read. An empty value after the sign means that nothing was read, which is
    // how the foreign namespaces at the end are expressed.
    const QString encoded = QStringLiteral("<content:encoded>body</content:encoded>");
    QTest::newRow("content, canonical") << QByteArray("xmlns:content='http://purl.org/rss/1.0/modules/content/'") << encoded << "content=body";
    QTest::newRow("content under https") << QByteArray("xmlns:content='https://purl.org/rss/1.0/modules/content/'") << encoded << "content=body";
    QTest::newRow("content without slash") << QByteArray("xmlns:content='http://purl.org/rss/1.0/modules/content'") << encoded << "content=body";
    const QString duration = QStringLiteral("<itunes:duration>1:00</itunes:duration>");
    QTest::newRow("itunes, canonical") << QByteArray("xmlns:itunes='http://www.itunes.com/dtds/podcast-1.0.dtd'") << duration << "duration=60";
    // The declaration differs from the canonical URI in letter case alone, and "1:00" still has to
    // come out as 60 seconds.
    QTest::newRow("itunes as found in the wild") << QByteArray("xmlns:itunes='http://www.itunes.com/DTDs/Podcast-1.0.dtd'") << duration << "duration=60";
    QTest::newRow("itunes under https") << QByteArray("xmlns:itunes='https://www.itunes.com/dtds/podcast-1.0.dtd'") << duration << "duration=60";
    const QString thumbnail = QStringLiteral("<media:content url='http://x/v.mp4'/>");
    QTest::newRow("media without slash") << QByteArray("xmlns:media='http://search.yahoo.com/mrss'") << thumbnail << "media=http://x/v.mp4";
    QTest::newRow("media, other case") << QByteArray("xmlns:media='http://search.yahoo.com/MRSS/'") << thumbnail << "media=http://x/v.mp4";
    const QString episode = QStringLiteral("<podcast:episode>3</podcast:episode>");
    QTest::newRow("podcast, canonical") << QByteArray("xmlns:podcast='https://podcastindex.org/namespace/1.0'") << episode << "episode=3";
    // The podcast namespace has a second address that differs in host and path as well, so reading
    // it takes more than ignoring case, scheme or a final slash.
    QTest::newRow("podcast, its document's second URI")
        << QByteArray("xmlns:podcast='https://github.com/Podcastindex-org/podcast-namespace/blob/main/docs/1.0.md'") << episode << "episode=3";
    const QString creator = QStringLiteral("<dc:creator>Ann</dc:creator>");
    QTest::newRow("dc without slash") << QByteArray("xmlns:dc='http://purl.org/dc/elements/1.1'") << creator << "authors=Ann";
    QTest::newRow("dc in capitals") << QByteArray("xmlns:dc='HTTP://PURL.ORG/DC/ELEMENTS/1.1/'") << creator << "authors=Ann";
    // Not spellings of the namespace: read as foreign elements.
    QTest::newRow("another path is another namespace") << QByteArray("xmlns:media='http://search.yahoo.com/mrss/extra/'") << thumbnail << "media=";
    // Version 1.2 differs from 1.1 in one character. Matching has to stay exact apart from the
    // tolerated spellings, or a creator from an unrelated vocabulary would become an author.
    QTest::newRow("another version is another namespace") << QByteArray("xmlns:dc='http://purl.org/dc/elements/1.2/'") << creator << "authors=";
}

void tst_Extensions::namespaceVariants()
{
    QFETCH(QByteArray, declaration);
    QFETCH(QString, item);
    QFETCH(QString, expected);
    // The row's declaration replaces the canonical ones, so no other extension prefix is bound.
    // The leading space is needed because rss() appends the text directly after the quoted value
    // of the atom declaration, and two attributes without a space between them are not
    // well-formed.
    const ItemPtr entry = firstItem(parse(rss(QString(), item, ' ' + declaration)));
    QVERIFY(entry);
    const QString probe = expected.section(QLatin1Char('='), 0, 0);
    QString actual;
    if (probe == QLatin1String("content")) {
        actual = entry->content();
    } else if (probe == QLatin1String("duration")) {
        actual = QString::number(entry->podcast()->duration());
    } else if (probe == QLatin1String("media")) {
        actual = entry->media().isEmpty() ? QString() : entry->media().first()->url();
    } else if (probe == QLatin1String("episode")) {
        actual = QString::number(entry->podcast()->episode());
    } else if (probe == QLatin1String("authors")) {
        // Names are joined without a separator, which is enough here because the rows have one
        // author or none.
        for (const PersonPtr &author : entry->authors())
            actual += author->name();
    }
    // The probe is put back in front, so a failure message shows which accessor was read. A probe
    // that none of the branches knows leaves the value empty and passes only if the row expects it
    // empty.
    QCOMPARE(probe + QLatin1Char('=') + actual, expected);
    // The key of an element left to additionalElements() is the canonical URI too.
    const QMultiMap<QString, QDomElement> extras = entry->additionalElements();
    // Looks for two telltale spellings, the mixed-case iTunes name and purl under https. Finding
    // one in a key would mean that the declared URI was kept instead of the canonical one. With no
    // additional elements the loop has nothing to check.
    for (auto it = extras.constBegin(); it != extras.constEnd(); ++it)
        QVERIFY2(!it.key().contains(QLatin1String("Podcast-1.0")) && !it.key().startsWith(QLatin1String("https://purl")), qPrintable(it.key()));
}

// The expected text is what mediaSummary() writes, one line per content in document order.
void tst_Extensions::media_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("expected");

    // The size of 5000000000 does not fit in 32 bits, so this row fails if the size is narrowed on
    // the way. The keywords "a, b ,,c" come out trimmed and without the empty entry. The isDefault
    // attribute is not part of the summary; itemPicture() covers its effect.
    QTest::newRow("one content with every attribute")
        << "<media:content url='http://x/a.mp4' type='video/mp4' medium='video' fileSize='5000000000' duration='125'"
           " width='1280' height='720' isDefault='true'><media:title>T</media:title><media:description>D</media:description>"
           "<media:thumbnail url='http://x/t.jpg' width='160' height='90'/><media:credit role='producer'>Pat</media:credit>"
           "<media:keywords>a, b ,,c</media:keywords></media:content>"
        << "http://x/a.mp4 video/mp4 video 5000000000 125 1280x720 T D [http://x/t.jpg@160x90] [producer:Pat] [a,b,c] <null> -1";
    // Values are looked up from the inside out: content, then group, then item. hi.mp4 has no
    // title and takes the item's, while lo.mp4 keeps "Low"; both get the group's description and
    // credit and the item's thumbnail. solo.mp3 stands outside the group, so it gets the item's
    // title and thumbnail but no description or credit, and its group is -1 instead of 0.
    QTest::newRow("group and item give what contents leave out")
        << "<media:title>Item title</media:title><media:thumbnail url='http://x/item.jpg'/>"
           "<media:group><media:description>Group text</media:description><media:credit>Lee</media:credit>"
           "<media:content url='http://x/hi.mp4' width='1920'/><media:content url='http://x/lo.mp4'><media:title>Low</media:title></media:content>"
           "</media:group><media:content url='http://x/solo.mp3'/>"
        << "http://x/hi.mp4 <null> <null> 0 0 1920x0 Item title Group text [http://x/item.jpg@0x0] [<null>:Lee] [] <null> 0\n"
           "http://x/lo.mp4 <null> <null> 0 0 0x0 Low Group text [http://x/item.jpg@0x0] [<null>:Lee] [] <null> 0\n"
           "http://x/solo.mp3 <null> <null> 0 0 0x0 Item title <null> [http://x/item.jpg@0x0] [] [] <null> -1";
    // A player page is enough to make a content usable, so the url is null and the entry stays.
    // The next row has neither and yields an empty list.
    QTest::newRow("a content known only by its player is kept")
        << "<media:content medium='video'><media:player url='http://x/play?id=1'/></media:content>"
        << "<null> <null> video 0 0 0x0 <null> <null> [] [] [] http://x/play?id=1 -1";
    QTest::newRow("a content with neither url nor player is dropped") << "<media:content medium='video'/>" << "";
    // The size has twenty digits and exceeds the largest unsigned 64-bit value,
    // 18446744073709551615. It becomes 0 instead of wrapping round, and so do "1:xx", the negative
    // width and "12px", which is rejected as a whole rather than read as 12.
    QTest::newRow("malformed numbers are absent, not invented")
        << "<media:content url='http://x/a' fileSize='99999999999999999999' duration='1:xx' width='-4' height='12px'/>"
        << "http://x/a <null> <null> 0 0 0x0 <null> <null> [] [] [] <null> -1";
    QTest::newRow("a fractional duration drops its fraction") << "<media:content url='http://x/a' duration='12.75'/>"
                                                             << "http://x/a <null> <null> 0 12 0x0 <null> <null> [] [] [] <null> -1";
    QTest::newRow("relative URLs are resolved against xml:base")
        << "<media:content xml:base='http://cdn.example/v/' url='a.mp4'><media:thumbnail url='t.jpg'/></media:content>"
        << "http://cdn.example/v/a.mp4 <null> <null> 0 0 0x0 <null> <null> [http://cdn.example/v/t.jpg@0x0] [] [] <null> -1";
    QTest::newRow("no Media RSS") << "<enclosure url='http://x/a.mp3' type='audio/mpeg' length='1'/>" << "";
}

// Runs the same snippet through both builders against one expected string, so a rule that held for
// one format alone would fail here. The null checks come first because firstItem() returns a null
// pointer when parsing fails.
void tst_Extensions::media()
{
    QFETCH(QString, item);
    QFETCH(QString, expected);
    const ItemPtr rssItem = firstItem(parse(rss(QString(), item)));
    QVERIFY(rssItem);
    QCOMPARE(mediaSummary(rssItem->media()), expected);
    // Atom carries Media RSS just the same.
    const ItemPtr entry = firstItem(parse(atom(QString(), item)));
    QVERIFY(entry);
    QCOMPARE(mediaSummary(entry->media()), expected);
}

// The accessor column is a key of episodeReaders(), so a row tests one value and ignores the rest
// of the episode.
void tst_Extensions::podcastEpisode_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("accessor");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no podcast data") << "<description>d</description>" << "isNull" << "1";
    // 1 hour, 2 minutes and 5 seconds are 3600 + 120 + 5 = 3725 seconds. The row that gives plain
    // seconds arrives at the same number.
    QTest::newRow("hh:mm:ss") << "<itunes:duration>1:02:05</itunes:duration>" << "duration" << "3725";
    // The leading part may exceed 59: 90 minutes are 90 * 60 = 5400 seconds.
    QTest::newRow("minutes past 59") << "<itunes:duration>90:00</itunes:duration>" << "duration" << "5400";
    QTest::newRow("seconds") << "<itunes:duration> 3725 </itunes:duration>" << "duration" << "3725";
    // The fraction is cut off, not rounded: 61.5 gives 61.
    QTest::newRow("seconds with a fraction") << "<itunes:duration>61.5</itunes:duration>" << "duration" << "61";
    QTest::newRow("malformed duration is absent") << "<itunes:duration>1:xx</itunes:duration>" << "duration" << "0";
    QTest::newRow("four parts are no duration") << "<itunes:duration>1:2:3:4</itunes:duration>" << "duration" << "0";
    // 99999999999 is larger than an unsigned 32-bit number can hold (4294967295). The result has
    // to be 0, the value for absent, and not the remainder after wrapping.
    QTest::newRow("an overflowing duration is absent") << "<itunes:duration>99999999999</itunes:duration>" << "duration" << "0";
    // The episode keeps its duration without an enclosure, and an enclosure still gets it.
    QTest::newRow("duration without enclosure") << "<itunes:duration>42</itunes:duration>" << "duration" << "42";
    QTest::newRow("duration on the enclosure")
        << "<enclosure url='http://x/a.mp3' type='audio/mpeg'/><itunes:duration>42</itunes:duration>" << "enclosureDuration" << "42";
    // The words differ in case as well as in spelling, so the three rows also check that case is
    // ignored.
    for (const char *word : {"yes", "TRUE", "Explicit"})
        QTest::newRow(qPrintable(QStringLiteral("explicit %1").arg(QLatin1String(word))))
            << QStringLiteral("<itunes:explicit>%1</itunes:explicit>").arg(QLatin1String(word)) << "explicit" << "yes";
    for (const char *word : {"no", "False", "clean"})
        QTest::newRow(qPrintable(QStringLiteral("explicit %1").arg(QLatin1String(word))))
            << QStringLiteral("<itunes:explicit>%1</itunes:explicit>").arg(QLatin1String(word)) << "explicit" << "no";
    QTest::newRow("explicit, another word") << "<itunes:explicit>maybe</itunes:explicit>" << "explicit" << "unknown";
    // "clean" means no for the explicit flag but nothing for block, so one shared list of words
    // for both flags would break this row.
    QTest::newRow("block takes no explicit words") << "<itunes:block>clean</itunes:block>" << "block" << "unknown";
    QTest::newRow("block yes") << "<itunes:block>Yes</itunes:block>" << "block" << "yes";
    QTest::newRow("itunes episode") << "<itunes:episode>12</itunes:episode>" << "episode" << "12";
    // An episode number uses -1 for absent, unlike durations, where absent is 0.
    QTest::newRow("itunes episode overflowing") << "<itunes:episode>99999999999</itunes:episode>" << "episode" << "-1";
    // Reads isNull instead of the number: an unusable value as the sole podcast element must leave
    // the episode as empty as if the element were not there.
    QTest::newRow("itunes episode, not a number") << "<itunes:episode>twelve</itunes:episode>" << "isNull" << "1";
    // The expected 3.5 shows that the number keeps its fraction, so reading it as an integer would
    // fail. It also settles the precedence, since the iTunes element comes first in the document
    // and still loses.
    QTest::newRow("podcast episode wins, decimal")
        << "<itunes:episode>3</itunes:episode><podcast:episode display='Ch. 3.5'>3.5</podcast:episode>" << "episode" << "3.5";
    QTest::newRow("podcast episode display")
        << "<podcast:episode display='Ch. 3.5'>3.5</podcast:episode>" << "episodeDisplay" << "Ch. 3.5";
    // Precedence goes to a podcast value that can be read. "3.5.1" is no number, so the iTunes 3
    // stays in place.
    QTest::newRow("a malformed podcast episode leaves the itunes one")
        << "<itunes:episode>3</itunes:episode><podcast:episode>3.5.1</podcast:episode>" << "episode" << "3";
    // The number and the name both come from the podcast element; the iTunes season 1 is not mixed
    // in.
    QTest::newRow("season with a name")
        << "<itunes:season>1</itunes:season><podcast:season name='Origins'>2</podcast:season>" << "season" << "2 Origins";
    QTest::newRow("itunes season alone") << "<itunes:season>4</itunes:season>" << "season" << "4 <null>";
    QTest::newRow("episode type") << "<itunes:episodeType>trailer</itunes:episodeType>" << "episodeType" << "trailer";
    QTest::newRow("itunes image") << "<itunes:image href='http://x/e.jpg'/>" << "image" << "http://x/e.jpg";
    QTest::newRow("podcast image wins") << "<itunes:image href='http://x/e.jpg'/><podcast:image href='http://x/p.jpg'/>"
                                        << "image" << "http://x/p.jpg";
    QTest::newRow("subtitle and summary") << "<itunes:subtitle>S</itunes:subtitle><itunes:summary> Long </itunes:summary>"
                                          << "texts" << "S|Long";
    // The third transcript has no url and is dropped. The second has neither language nor rel,
    // which show as null markers.
    QTest::newRow("transcripts")
        << "<podcast:transcript url='http://x/t.vtt' type='text/vtt' language='en' rel='captions'/>"
           "<podcast:transcript url='http://x/t.json' type='application/json'/><podcast:transcript type='text/html'/>"
        << "transcripts" << "http://x/t.vtt|text/vtt|en|captions,http://x/t.json|application/json|<null>|<null>";
    QTest::newRow("chapters") << "<podcast:chapters url='http://x/c.json' type='application/json+chapters'/>"
                              << "chapters" << "http://x/c.json|application/json+chapters";
    // A name of blanks counts as no name, so the host is dropped although a role is given. Bob has
    // a name alone and is kept with four null markers.
    QTest::newRow("persons")
        << "<podcast:person role='guest' href='http://x/ann' img='http://x/ann.jpg'>Ann</podcast:person>"
           "<podcast:person>Bob</podcast:person><podcast:person role='host'> </podcast:person>"
        << "persons" << "Ann|guest|<null>|http://x/ann|http://x/ann.jpg,Bob|<null>|<null>|<null>|<null>";
    // The second has a start that is no number and the third a duration of 0, so one soundbite of
    // three is left.
    QTest::newRow("soundbites, malformed ones left out")
        << "<podcast:soundbite startTime='73.0' duration='60.5'>Best bit</podcast:soundbite>"
           "<podcast:soundbite startTime='x' duration='10'/><podcast:soundbite startTime='5' duration='0'/>"
        << "soundbites" << "73+60.5 Best bit";
}

void tst_Extensions::podcastEpisode()
{
    QFETCH(QString, item);
    QFETCH(QString, accessor);
    QFETCH(QString, expected);
    // Looking up an unknown key with value() would return an empty function, and calling that
    // throws. Checking first turns a misspelt accessor into an ordinary test failure.
    QVERIFY(episodeReaders().contains(accessor));
    const ItemPtr rssItem = firstItem(parse(rss(QString(), item)));
    QVERIFY(rssItem);
    QCOMPARE(episodeReaders().value(accessor)(*rssItem), expected);
}

// Works like the episode table, with the snippet placed in the channel and the accessor naming a
// key of channelReaders().
void tst_Extensions::podcastChannel_data()
{
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("accessor");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no podcast data") << "<description>d</description>" << "isNull" << "1";
    QTest::newRow("author") << "<itunes:author>Studio</itunes:author>" << "author" << "Studio";
    QTest::newRow("owner")
        << "<itunes:owner><itunes:name>Pat</itunes:name><itunes:email>pat@x</itunes:email></itunes:owner>" << "owner" << "Pat|pat@x";
    // Read in the order the reader prints them: "clean" gives no for explicit, then block no,
    // complete yes and locked yes. "Yes" with a capital is accepted here too.
    QTest::newRow("flags")
        << "<itunes:explicit>clean</itunes:explicit><itunes:block>no</itunes:block><itunes:complete>Yes</itunes:complete>"
           "<podcast:locked owner='pat@x'>yes</podcast:locked>"
        << "flags" << "no no yes yes";
    // The author makes the podcast data non-null, so the four unknowns come from a channel that
    // has data but no readable flag. "soon" is not a word complete accepts.
    QTest::newRow("flags absent or unknown") << "<itunes:complete>soon</itunes:complete><itunes:author>A</itunes:author>"
                                             << "flags" << "unknown unknown unknown unknown";
    QTest::newRow("type") << "<itunes:type>serial</itunes:type>" << "type" << "serial";
    QTest::newRow("new feed URL") << "<itunes:new-feed-url> http://new.example/feed </itunes:new-feed-url>" << "newFeedUrl"
                                  << "http://new.example/feed";
    // A category with children appears only through them: two paths begin with "Society & Culture"
    // and none consists of it alone. Arts has no children and is a path of one name. The last
    // category has no text and is dropped.
    QTest::newRow("category tree")
        << "<itunes:category text='Society &amp; Culture'><itunes:category text='Documentary'/><itunes:category text='History'/>"
           "</itunes:category><itunes:category text='Arts'/><itunes:category/>"
        << "categories" << "Society & Culture>Documentary,Society & Culture>History,Arts";
    QTest::newRow("keywords") << "<itunes:keywords>wood, tools,,shop </itunes:keywords>" << "keywords" << "wood,tools,shop";
    QTest::newRow("itunes image") << "<itunes:image href='http://x/show.jpg'/>" << "image" << "http://x/show.jpg";
    // The address may stand as element text instead of in the href attribute; both forms give the
    // same image.
    QTest::newRow("itunes image as text") << "<itunes:image>http://x/show.jpg</itunes:image>" << "image" << "http://x/show.jpg";
    QTest::newRow("podcast image wins") << "<itunes:image href='http://x/i.jpg'/><podcast:image href='http://x/p.jpg'/>"
                                        << "image" << "http://x/p.jpg";
    QTest::newRow("guid") << "<podcast:guid>917393e3-1b1e-5cef-ace4-edaa54e1f810</podcast:guid>" << "guid"
                          << "917393e3-1b1e-5cef-ace4-edaa54e1f810";
    // A funding entry without a url is dropped even though it has text.
    QTest::newRow("funding") << "<podcast:funding url='http://x/give'>Support us</podcast:funding><podcast:funding>no url</podcast:funding>"
                             << "funding" << "http://x/give|Support us";
    QTest::newRow("persons") << "<podcast:person group='writing' role='author'>Kim</podcast:person>" << "persons"
                             << "Kim|author|writing|<null>|<null>";
}

// The channel snippet goes in with an empty item snippet, so the values under test can come from
// the channel alone. The accessor is checked before use for the same reason as in
// podcastEpisode().
void tst_Extensions::podcastChannel()
{
    QFETCH(QString, channel);
    QFETCH(QString, accessor);
    QFETCH(QString, expected);
    QVERIFY(channelReaders().contains(accessor));
    const FeedPtr feed = parse(rss(channel, QString()));
    QVERIFY(feed);
    QCOMPARE(channelReaders().value(accessor)(*feed), expected);
}

// The order docs/extensions.md gives: episode image, image content, thumbnail, image enclosure.
void tst_Extensions::itemPicture_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("expected");

    // The snippets are combined so that stronger candidates are appended after weaker ones. The
    // winner is thus the last in the document, and the expected text gives its address and size as
    // imageSummary() prints them.
    const QString enclosure = QStringLiteral("<enclosure url='http://x/e.png' type='image/png' length='1'/>");
    const QString thumbnail = QStringLiteral("<media:thumbnail url='http://x/small.jpg' width='80' height='60'/>"
                                             "<media:thumbnail url='http://x/big.jpg' width='800' height='600'/>");
    // The first content counts as an image through its medium, the second through its type, so the
    // two ways of recognising one are both needed to find the larger, 400x300.
    const QString images = QStringLiteral("<media:content url='http://x/one.jpg' medium='image' width='100' height='100'/>"
                                          "<media:content url='http://x/two.jpg' type='image/jpeg' width='400' height='300'/>");
    const QString itunes = QStringLiteral("<itunes:image href='http://x/episode.jpg'/>");
    QTest::newRow("nothing") << "<description>d</description>" << "none";
    QTest::newRow("an audio enclosure is no picture") << "<enclosure url='http://x/a.mp3' type='audio/mpeg' length='1'/>" << "none";
    QTest::newRow("image enclosure") << enclosure << "http://x/e.png 0x0";
    // The thumbnails come small first, so taking the first one would give 80x60 instead of
    // 800x600.
    QTest::newRow("the largest thumbnail before an enclosure") << enclosure + thumbnail << "http://x/big.jpg 800x600";
    QTest::newRow("the largest image content before thumbnails") << enclosure + thumbnail + images << "http://x/two.jpg 400x300";
    // isDefault outranks size: the 10x10 image wins over the 400x300 one.
    QTest::newRow("the default image content before a larger one")
        << images + "<media:content url='http://x/default.jpg' medium='image' isDefault='true' width='10' height='10'/>"
        << "http://x/default.jpg 10x10";
    // The video's address must not be returned as a picture, but the thumbnail nested in it is
    // still a candidate.
    QTest::newRow("a video content is no picture, its thumbnail is")
        << "<media:content url='http://x/v.mp4' medium='video'><media:thumbnail url='http://x/v.jpg'/></media:content>"
        << "http://x/v.jpg 0x0";
    // The iTunes image carries no size, so it prints 0x0 and wins all the same; size decides
    // within a kind, not between kinds.
    QTest::newRow("the episode image before all") << enclosure + thumbnail + images + itunes << "http://x/episode.jpg 0x0";
}

void tst_Extensions::itemPicture()
{
    QFETCH(QString, item);
    QFETCH(QString, expected);
    QCOMPARE(imageSummary(firstItem(parse(rss(QString(), item)))->image()), expected);
}

// The column holds whole documents, because the rows mix RSS and Atom and one snippet would not
// fit both builders.
void tst_Extensions::feedPicture_data()
{
    QTest::addColumn<QByteArray>("feed");
    QTest::addColumn<QString>("expected");

    const QString itunes = QStringLiteral("<itunes:image href='http://x/show.jpg'/>");
    // The channel's own image wins over the iTunes one and brings its declared size of 144x144
    // with it.
    QTest::newRow("RSS image wins") << rss("<image><url>http://x/rss.png</url><title>C</title><link>http://x/</link>"
                                           "<width>144</width><height>144</height></image>" + itunes, QString())
                                    << "http://x/rss.png 144x144";
    QTest::newRow("RSS without image: the podcast picture, size unknown") << rss(itunes, QString()) << "http://x/show.jpg 0x0";
    // With neither an RSS image nor a podcast picture, a thumbnail on the channel is used together
    // with its size.
    QTest::newRow("RSS channel thumbnail") << rss("<media:thumbnail url='http://x/t.jpg' width='50' height='40'/>", QString())
                                           << "http://x/t.jpg 50x40";
    QTest::newRow("RSS without any") << rss(QString(), QString()) << "none";
    // An Atom logo has no size attributes, so the winner prints 0x0; the address tells it apart
    // from the podcast picture.
    QTest::newRow("Atom logo wins") << atom("<logo>http://x/logo.png</logo>" + itunes, QString()) << "http://x/logo.png 0x0";
    QTest::newRow("Atom without logo: the podcast picture") << atom(itunes, QString()) << "http://x/show.jpg 0x0";
}

// The parse is checked on its own first, so a broken document is not mistaken for a missing
// picture.
void tst_Extensions::feedPicture()
{
    QFETCH(QByteArray, feed);
    QFETCH(QString, expected);
    const FeedPtr parsed = parse(feed);
    QVERIFY(parsed);
    QCOMPARE(imageSummary(parsed->image()), expected);
}

// The expected text reads: total, then references as ref|href in brackets, then replies as
// url|count in brackets. A total or count that is absent or unreadable is -1.
void tst_Extensions::threading_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("expected");

    QTest::newRow("none") << "<summary>s</summary>" << "null";
    QTest::newRow("total") << "<thr:total>7</thr:total>" << "7 [] []";
    // The total cannot be read, yet the threading value is not null, because the reference alone
    // is enough to fill it.
    QTest::newRow("total, not a number") << "<thr:total>seven</thr:total><thr:in-reply-to ref='urn:a'/>" << "-1 [urn:a|<null>] []";
    QTest::newRow("in reply to, resolved")
        << "<thr:in-reply-to ref='tag:x,2026:1' href='/posts/1' type='text/html'/><thr:in-reply-to href='no-ref'/>"
        << "-1 [tag:x,2026:1|http://x.example/posts/1] []";
    // A replies link whose count is "many" is kept with -1, since its address is still useful. The
    // alternate link is no reply and does not appear.
    QTest::newRow("replies link with its count")
        << "<link rel='replies' href='http://x.example/1/comments.atom' type='application/atom+xml' thr:count='5'/>"
           "<link rel='replies' href='http://x.example/1/c2' thr:count='many'/><link rel='alternate' href='http://x.example/1'/>"
        << "-1 [] [http://x.example/1/comments.atom|5,http://x.example/1/c2|-1]";
}

void tst_Extensions::threading()
{
    QFETCH(QString, entry);
    QFETCH(QString, expected);
    // atom() writes an entry start tag without attributes, and the replacement gives it an
    // xml:base for the relative links of the rows. The search text must match what the fixture
    // writes, or the base is silently missing. The base on the content element covers that element
    // alone.
    const FeedPtr feed = parse(atom(QString(), QStringLiteral("<content xml:base='http://x.example/'/>") + entry)
                                   .replace("<entry>", "<entry xml:base='http://x.example/'>"));
    QVERIFY(feed);
    const ThreadingPtr threading = firstItem(feed)->threading();
    QVERIFY(threading);
    // A null value has no fields worth formatting, so it is compared as the word "null". A row
    // that expected values fails at this comparison.
    if (threading->isNull()) {
        QCOMPARE(QStringLiteral("null"), expected);
        return;
    }
    QStringList references;
    for (const ThreadReference &reference : threading->inReplyTo())
        references << reference.ref() + QLatin1Char('|') + orNull(reference.href());
    QStringList replies;
    for (const ThreadReplies &reply : threading->replies())
        replies << reply.url() + QLatin1Char('|') + QString::number(reply.count());
    // The two lists go in through one arg() call, which substitutes both at once, so a percent
    // sign inside an address is not taken for a placeholder.
    QCOMPARE(QStringLiteral("%1 [%2] [%3]").arg(threading->total()).arg(references.join(QLatin1Char(',')), replies.join(QLatin1Char(','))),
             expected);
}

// Hubs are expected in document order, separated by spaces; self is a single address or the null
// marker.
void tst_Extensions::hubsAndSelf_data()
{
    QTest::addColumn<QByteArray>("feed");
    QTest::addColumn<QString>("hubs");
    QTest::addColumn<QString>("self");

    // The last hub link has no href and must not add an empty entry to the list. The self link
    // stands between the hubs, so the links are sorted by rel and not by position.
    const QString links = QStringLiteral("<atom:link rel='hub' href='https://pubsubhubbub.appspot.com/'/>"
                                         "<atom:link rel='self' href='http://x/feed.xml' type='application/rss+xml'/>"
                                         "<atom:link rel='hub' href='https://hub.example/'/><atom:link rel='hub'/>");
    QTest::newRow("RSS 2 with atom:link") << rss(links, QString()) << "https://pubsubhubbub.appspot.com/ https://hub.example/"
                                          << "http://x/feed.xml";
    QTest::newRow("RSS 2 without") << rss(QString(), QString()) << "" << "<null>";
    // The third link has no rel, which Atom defines as alternate, so it must not be taken for the
    // self link.
    QTest::newRow("Atom")
        << atom("<link rel='self' href='http://x/atom.xml'/><link rel='hub' href='https://hub.example/'/><link href='http://x/'/>", QString())
        << "https://hub.example/" << "http://x/atom.xml";
    // JSON Feed has no links of this kind. The self address comes from feed_url and the hub from
    // the url member of an object in the hubs array.
    QTest::newRow("JSON Feed")
        << QByteArray("{\"version\": \"https://jsonfeed.org/version/1.1\", \"title\": \"J\", \"feed_url\": \"https://j.example/feed.json\","
                      " \"hubs\": [{\"type\": \"WebSub\", \"url\": \"https://hub.example/\"}], \"items\": []}")
        << "https://hub.example/" << "https://j.example/feed.json";
}

void tst_Extensions::hubsAndSelf()
{
    QFETCH(QByteArray, feed);
    QFETCH(QString, hubs);
    QFETCH(QString, self);
    const FeedPtr parsed = parse(feed);
    QVERIFY(parsed);
    // A feed without hubs joins to an empty string, which the plain RSS row expects. Self goes
    // through orNull() instead, because there a null has to be told from an empty address.
    QCOMPARE(parsed->hubs().join(QLatin1Char(' ')), hubs);
    QCOMPARE(orNull(parsed->selfUrl()), self);
}

void tst_Extensions::dublinCoreInRss2()
{
    // The fixed RSS titles are replaced by dc:title in the channel and in the item. An RSS title
    // wins when it is present, so leaving it in would hide the Dublin Core value.
    const FeedPtr feed = parse(rss("<dc:creator>Ann &lt;ann@x&gt;</dc:creator><dc:creator>Bob</dc:creator><dc:subject>Woodwork</dc:subject>",
                                   "<dc:creator>Cy</dc:creator><dc:creator> </dc:creator><dc:creator>Dee</dc:creator>"
                                   "<category domain='d'>Tools</category><dc:subject>Saws</dc:subject>"
                                   "<pubDate>Fri, 18 Dec 2026 06:00:00 GMT</pubDate><dcterms:modified>2026-12-19T10:00:00Z</dcterms:modified>")
                                   .replace("<title>C</title>", "<dc:title>DC channel</dc:title>")
                                   .replace("<title>I</title>", "<dc:title>DC item</dc:title>"));
    QVERIFY(feed);
    QStringList feedAuthors;
    for (const PersonPtr &author : feed->authors())
        feedAuthors << author->name() + QLatin1Char('|') + orNull(author->email());
    // "Ann <ann@x>" is split into a name and an address, while Bob has a name alone and a null
    // address.
    QCOMPARE(feedAuthors.join(QLatin1Char(',')), QStringLiteral("Ann|ann@x,Bob|<null>"));
    QCOMPARE(feed->categories().size(), 1);
    QCOMPARE(feed->categories().first()->term(), QStringLiteral("Woodwork"));
    QCOMPARE(feed->title(), QStringLiteral("DC channel"));

    const ItemPtr item = firstItem(feed);
    QStringList itemAuthors;
    for (const PersonPtr &author : item->authors())
        itemAuthors << author->name();
    // Each dc:creator is a person; the first no longer stands alone for all.
    QCOMPARE(itemAuthors.join(QLatin1Char(',')), QStringLiteral("Cy,Dee"));
    QStringList categories;
    for (const CategoryPtr &category : item->categories())
        categories << category->term() + QLatin1Char('|') + orNull(category->scheme());
    // The RSS category comes before the dc:subject, and its domain becomes the scheme. A
    // dc:subject has no such attribute, so its scheme is null.
    QCOMPARE(categories.join(QLatin1Char(',')), QStringLiteral("Tools|d,Saws|<null>"));
    QCOMPARE(item->title(), QStringLiteral("DC item"));
    // The item has a publication date of 18 December and a modified date of 19 December; the
    // update date has to come from the latter.
    QCOMPARE(QDateTime::fromSecsSinceEpoch(item->dateUpdated(), Qt::UTC), QDateTime(QDate(2026, 12, 19), QTime(10, 0), Qt::UTC));

    // The family's own elements win over Dublin Core.
    const ItemPtr own = firstItem(parse(rss(QString(), "<dc:title>DC</dc:title><atom:updated>2026-12-20T00:00:00Z</atom:updated>"
                                                       "<dcterms:modified>2026-12-19T10:00:00Z</dcterms:modified>")));
    // "I" is the title rss() writes into each item, so here the item has both titles and the RSS
    // one is kept.
    QCOMPARE(own->title(), QStringLiteral("I"));
    QCOMPARE(QDateTime::fromSecsSinceEpoch(own->dateUpdated(), Qt::UTC), QDateTime(QDate(2026, 12, 20), QTime(0, 0), Qt::UTC));
    // An RSS title that is present but empty still wins, so the Dublin Core title is not used as a
    // fallback. The comparison accepts a null string as well as an empty one.
    const ItemPtr emptyTitle = firstItem(parse(rss(QString(), "<dc:title>DC</dc:title>").replace("<title>I</title>", "<title></title>")));
    QCOMPARE(emptyTitle->title(), QString());
}

// The key is the namespace URI followed directly by the local name, with nothing between: a URI
// ending in "podcast-1.0.dtd" plus "duration" ends in "dtdduration". The repair column is the
// message that lenient reading records on the source.
void tst_Extensions::undeclaredPrefixes_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("repair");
    QTest::addColumn<QString>("key");

    QTest::newRow("content") << "<content:encoded>body</content:encoded>"
                             << "undeclared prefix content: bound to http://purl.org/rss/1.0/modules/content/"
                             << "http://purl.org/rss/1.0/modules/content/encoded";
    QTest::newRow("itunes") << "<itunes:duration>60</itunes:duration>"
                            << "undeclared prefix itunes: bound to http://www.itunes.com/dtds/podcast-1.0.dtd"
                            << "http://www.itunes.com/dtds/podcast-1.0.dtdduration";
    // A prefix that belongs to no known vocabulary is bound to a made-up URN containing the
    // prefix, so its elements stay distinguishable by key. The undeclared prefix on the attribute
    // is in the snippet too, but the row names the repair for foo alone.
    QTest::newRow("any other prefix") << "<foo:bar baz:qux='1'>x</foo:bar>" << "undeclared prefix foo: bound to urn:x-orvane:undeclared:foo"
                                      << "urn:x-orvane:undeclared:foobar";
}

void tst_Extensions::undeclaredPrefixes()
{
    QFETCH(QString, item);
    QFETCH(QString, repair);
    QFETCH(QString, key);
    // Passing empty declarations overrides the default argument, so the extension prefix in the
    // snippet has no binding. The atom prefix is still declared by rss().
    const QByteArray bytes = rss(QString(), item, QByteArray());

    // Strictly, the document is not namespace-well-formed, on either Qt.
    DocumentSource strict(bytes, QString());
    QVERIFY(!Orvane::parse(strict));
    // The error code is asked from the collection and the message from the source, so both have to
    // be read while the strict attempt is the latest parse.
    QCOMPARE(parserCollection()->lastError(), MalformedXml);
    QVERIFY2(strict.errorString().startsWith(QLatin1String("undeclared namespace prefix")), qPrintable(strict.errorString()));

    DocumentSource lenient(bytes, QString());
    // A second source is built from the same bytes, so the repairs listed below come from this
    // lenient reading alone.
    lenient.setLenient(true);
    const FeedPtr feed = Orvane::parse(lenient);
    QVERIFY(feed);
    QVERIFY2(lenient.repairs().contains(repair), qPrintable(lenient.repairs().join(QLatin1Char('\n'))));
    const ItemPtr entry = firstItem(feed);
    // The row's key also decides which mapped value is checked. Content and iTunes elements must
    // work as if their prefix had been declared, while the unknown prefix must leave podcast and
    // media empty.
    if (key.startsWith(QLatin1String("http://purl.org/rss/1.0/modules/content/")))
        QCOMPARE(entry->content(), QStringLiteral("body"));
    else if (key.contains(QLatin1String("itunes")))
        QCOMPARE(entry->podcast()->duration(), 60u);
    else
        QVERIFY(entry->podcast()->isNull() && entry->media().isEmpty());
    // content:encoded is used up by content() and so is left out of the additional elements. The
    // itunes element is expected there even though its duration was also read.
    if (!key.startsWith(QLatin1String("http://purl.org/rss/1.0/modules/content/")))
        QVERIFY2(entry->additionalElements().contains(key), qPrintable(entry->additionalElements().keys().join(QLatin1Char(' '))));
}

void tst_Extensions::additionalElementsOfRdfAndJson()
{
    // The iTunes namespace is declared in its mixed-case spelling, so the key checks below also
    // cover the canonical form in RSS 1.0.
    const FeedPtr rdf = parse("<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' xmlns='http://purl.org/rss/1.0/'"
                              " xmlns:dc='http://purl.org/dc/elements/1.1/' xmlns:itunes='http://www.itunes.com/DTDs/Podcast-1.0.dtd'"
                              " xmlns:x='urn:x:' xmlns:slash='http://purl.org/rss/1.0/modules/slash/'>"
                              "<channel rdf:about='http://r/'><title>R</title><link>http://r/</link><description>d</description>"
                              "<x:mood>calm</x:mood><items><rdf:Seq><rdf:li rdf:resource='http://r/1'/></rdf:Seq></items></channel>"
                              "<item rdf:about='http://r/1'><title>One</title><link>http://r/1</link><dc:subject>s</dc:subject>"
                              "<slash:comments>3</slash:comments><itunes:duration>2:00</itunes:duration>"
                              "<x:seeAlso rdf:resource='http://r/other'/></item></rdf:RDF>");
    QVERIFY(rdf);
    const QMultiMap<QString, QDomElement> channelExtras = rdf->additionalElements();
    // The full list of keys is compared, so the channel's title, link, description and items must
    // not show up beside x:mood.
    QCOMPARE(channelExtras.keys(), QStringList{QStringLiteral("urn:x:mood")});
    QCOMPARE(channelExtras.value(QStringLiteral("urn:x:mood")).text(), QStringLiteral("calm"));
    const ItemPtr item = firstItem(rdf);
    const QMultiMap<QString, QDomElement> itemExtras = item->additionalElements();
    // What the mapping reads (the vocabularies, Dublin Core, slash:comments) is no additional element.
    QCOMPARE(itemExtras.keys(), (QStringList{QStringLiteral("http://www.itunes.com/dtds/podcast-1.0.dtdduration"),
                                             QStringLiteral("urn:x:seeAlso")}));
    // The element keeps its attributes with their namespaces, so a client can read rdf:resource
    // from it.
    QCOMPARE(itemExtras.value(QStringLiteral("urn:x:seeAlso")).attributeNS(QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#"),
                                                                          QStringLiteral("resource")),
             QStringLiteral("http://r/other"));
    QCOMPARE(item->commentsCount(), 3);
    // Extensions reach RSS 1.0 as properties.
    QCOMPARE(item->podcast()->duration(), 120u);

    // Members whose names begin with an underscore are the extensions of a JSON feed. They come
    // back as DOM elements, so clients read them through the same additionalElements() as XML
    // ones.
    const FeedPtr json = parse("{\"version\": \"https://jsonfeed.org/version/1.1\", \"title\": \"J\","
                               " \"_podcast\": {\"about\": \"a\", \"tags\": [\"t1\", \"t2\"], \"explicit\": false, \"n\": 1.5},"
                               " \"items\": [{\"id\": \"1\", \"content_text\": \"c\", \"image\": \"/i.png\", \"_geo\": [1, null]}]}");
    QVERIFY(json);
    const QMultiMap<QString, QDomElement> feedExtras = json->additionalElements();
    QCOMPARE(feedExtras.keys(), QStringList{QStringLiteral("_podcast")});
    const QDomElement podcast = feedExtras.value(QStringLiteral("_podcast"));
    QCOMPARE(podcast.firstChildElement(QStringLiteral("about")).text(), QStringLiteral("a"));
    // An array inside an object becomes repeated elements under the array's name, so "tags" with
    // two entries gives two elements.
    QCOMPARE(podcast.elementsByTagName(QStringLiteral("tags")).size(), 2);
    QCOMPARE(podcast.firstChildElement(QStringLiteral("explicit")).text(), QStringLiteral("false"));
    QCOMPARE(podcast.firstChildElement(QStringLiteral("n")).text(), QStringLiteral("1.5"));
    const ItemPtr jsonItem = firstItem(json);
    const QDomElement geo = jsonItem->additionalElements().value(QStringLiteral("_geo"));
    // The array [1, null] stands directly under the extension name and gives two children; the
    // null keeps its place instead of being dropped.
    QCOMPARE(geo.childNodes().size(), 2);
    QCOMPARE(geo.firstChildElement().text(), QStringLiteral("1"));
    // The item's image /i.png is resolved against the address the fixture's parse() passes in, and
    // JSON gives no size, hence 0x0.
    QCOMPARE(imageSummary(jsonItem->image()), QStringLiteral("http://example.org/i.png 0x0"));
}

// A family with no elements, and a client's own Item, get null values without overriding anything.
void tst_Extensions::familiesWithoutExtensions()
{
    const FeedPtr json = parse("{\"version\": \"https://jsonfeed.org/version/1.1\", \"title\": \"J\", \"items\": [{\"id\": \"1\", \"content_text\": \"c\"}]}");
    QVERIFY(json);
    // The pointer and the value are checked separately: the accessors must return an object even
    // without data, so that callers can go on to podcast()->isNull() without testing the pointer.
    QVERIFY(json->podcast() && json->podcast()->isNull());
    const ItemPtr item = firstItem(json);
    // Media is a list, so absence is an empty list and not a null object.
    QVERIFY(item->media().isEmpty());
    QVERIFY(item->podcast() && item->podcast()->isNull());
    QVERIFY(item->threading() && item->threading()->isNull());
    QVERIFY(item->image() && item->image()->isNull());
}

// Provides a main() without a GUI application, so the test runs where there is no display. The moc
// output is included below because the class with Q_OBJECT is declared in a source file and must
// be visible to that generated code.
QTEST_GUILESS_MAIN(tst_Extensions)
#include "tst_extensions.moc"
