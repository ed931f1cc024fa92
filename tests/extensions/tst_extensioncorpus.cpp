/*
 * Parses each corpus file twice, strictly and leniently, and checks that the extension values read
 * from it can be found in the source document. haystackOf() flattens the document to one
 * searchable string, and checkFeed() and checkItem() pass the accessor values to a Checker, which
 * collects faults instead of stopping at the first. corpus() then fails once with the joined list,
 * so one run shows what is wrong in that file for that mode.
 */
#include <Orvane/documentsource.h>
#include <Orvane/feed.h>
#include <Orvane/image.h>
#include <Orvane/item.h>
#include <Orvane/mediacontent.h>
#include <Orvane/parsercollection.h>
#include <Orvane/podcast.h>
#include <Orvane/threading.h>

#include "corpus.h"

#include <QDomNamedNodeMap>
#include <QFile>
#include <QUrl>
#include <QtTest>

using namespace Orvane;

// Every file of the shared corpus, read strictly and leniently: the extension values of the
// feed and of every item are read without a crash, and every text they hold is in the feed.
namespace {

// All text and attribute values of the document, simplified, one after the other; the bytes
// themselves for JSON.
QString haystackOf(const DocumentSource &source)
{
    // A source that yields no DOM document falls back to its raw bytes. Both branches end in
    // simplified(), because Checker searches for text whose whitespace has been collapsed the same
    // way.
    const QDomDocument dom = source.asDomDocument();
    if (dom.isNull())
        return QString::fromUtf8(source.asByteArray()).simplified();
    QString text;
    // A depth-first walk in a loop instead of recursion, so nesting depth costs no stack. Values
    // are separated by a newline, which keeps the end of one and the start of the next from
    // joining into a word that is in neither.
    QDomNode node = dom.documentElement();
    while (!node.isNull()) {
        if (node.isElement()) {
            const QDomNamedNodeMap attributes = node.attributes();
            for (int i = 0; i < attributes.count(); ++i)
                text += attributes.item(i).nodeValue() + QLatin1Char('\n');
        } else if (node.isCharacterData()) {
            text += node.nodeValue() + QLatin1Char('\n');
        }
        if (!node.firstChild().isNull()) {
            node = node.firstChild();
            continue;
        }
        // With no child to enter, climb until a node has a next sibling. Climbing past the
        // document gives a null node, which ends both loops.
        while (!node.isNull() && node.nextSibling().isNull())
            node = node.parentNode();
        if (!node.isNull())
            node = node.nextSibling();
    }
    return text.simplified();
}

// Holds one document's haystack and the faults found against it. An instance serves one document
// in one parse mode, since faults accumulate and are not cleared.
class Checker
{
public:
    explicit Checker(const QString &haystack) : m_haystack(haystack) {}

    void text(const char *what, const QString &value)
    {
        // An empty value means the feed gave nothing and is no fault. The value is simplified
        // before the search, so a line break inside a title matches the single space in the
        // haystack.
        if (!value.isEmpty() && !m_haystack.contains(value.simplified()))
            m_faults << QStringLiteral("%1 \"%2\" is not in the feed").arg(QLatin1String(what), value);
    }

    // A resolved URL need not be written as it is; its last path segment (or its host) is.
    void url(const char *what, const QString &value)
    {
        if (value.isEmpty() || m_haystack.contains(value))
            return;
        const QUrl url(value);
        const QString part = url.fileName().isEmpty() ? url.host() : url.fileName();
        if (part.isEmpty() || (!m_haystack.contains(part) && !m_haystack.contains(QString::fromUtf8(QUrl::toPercentEncoding(part)))
                               && !m_haystack.contains(url.fileName(QUrl::FullyEncoded))))
            m_faults << QStringLiteral("%1 %2 is not in the feed").arg(QLatin1String(what), value);
    }

    void persons(const QList<PodcastPerson> &persons)
    {
        for (const PodcastPerson &person : persons) {
            text("person", person.name());
            text("person role", person.role());
            url("person href", person.href());
            url("person img", person.img());
        }
    }

    QStringList faults() const { return m_faults; }

private:
    QString m_haystack;
    QStringList m_faults;
};

// Qt Test macros return from the function they stand in, so a failed QVERIFY here ends this helper
// and marks the test failed, while corpus() goes on with the next item.
void checkItem(Checker &check, const Item &item)
{
    const ImagePtr image = item.image();
    QVERIFY(image);
    check.url("item image", image->url());
    for (const MediaContentPtr &content : item.media()) {
        // A content in the list has to carry data; a null one fails here before its values are
        // read.
        QVERIFY(content && !content->isNull());
        check.url("media url", content->url());
        check.url("media player", content->player());
        check.text("media title", content->title());
        check.text("media type", content->type());
        for (const MediaThumbnail &thumbnail : content->thumbnails())
            check.url("thumbnail", thumbnail.url());
        for (const MediaCredit &credit : content->credits())
            check.text("credit", credit.name());
    }
    const PodcastEpisodePtr episode = item.podcast();
    QVERIFY(episode);
    check.text("episode type", episode->episodeType());
    check.text("subtitle", episode->subtitle());
    check.text("summary", episode->summary());
    check.url("episode image", episode->image());
    // A negative season means none was given, so there is no number to look for. The same holds
    // for the thread total below.
    if (episode->season() >= 0)
        check.text("season", QString::number(episode->season()));
    for (const PodcastTranscript &transcript : episode->transcripts())
        check.url("transcript", transcript.url());
    check.url("chapters", episode->chapters().url());
    check.persons(episode->persons());
    const ThreadingPtr threading = item.threading();
    QVERIFY(threading);
    for (const ThreadReference &reference : threading->inReplyTo())
        check.text("in-reply-to", reference.ref());
    if (threading->total() >= 0)
        check.text("thr:total", QString::number(threading->total()));
}

// The channel-level counterpart of checkItem(), with the same rule about QVERIFY. The podcast
// pointer has to be valid even for a feed without podcast data, where its values are empty and
// pass.
void checkFeed(Checker &check, const Feed &feed)
{
    const PodcastChannelPtr show = feed.podcast();
    QVERIFY(show);
    check.text("podcast author", show->author());
    check.text("owner", show->ownerName());
    check.text("owner email", show->ownerEmail());
    check.text("podcast type", show->type());
    check.url("new feed URL", show->newFeedUrl());
    check.url("show image", show->image());
    check.text("guid", show->guid());
    // A category is a path from parent to child. Its names are searched one by one, because the
    // joined path is not written anywhere in the feed.
    for (const QStringList &path : show->categories()) {
        for (const QString &name : path)
            check.text("category", name);
    }
    for (const QString &keyword : show->keywords())
        check.text("keyword", keyword);
    for (const PodcastLink &funding : show->funding())
        check.url("funding", funding.url());
    check.persons(show->persons());
    for (const QString &hub : feed.hubs())
        check.url("hub", hub);
    check.url("self", feed.selfUrl());
    check.url("feed image", feed.image()->url());
}

} // namespace

class tst_ExtensionCorpus : public QObject
{
    Q_OBJECT

private slots:
    void corpus_data()
    {
        // The predicate accepts whatever file it is handed, so this test does not narrow the
        // corpus.
        ORVANE_CORPUS_DATA({}, [](const CorpusFile &) { return true; }, "file");
    }

    void corpus()
    {
        QFETCH(QString, path);
        QFile file(CorpusManifest::filePath(path));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
        const QByteArray bytes = file.readAll();
        for (const bool lenient : {false, true}) {
            DocumentSource source(bytes, QStringLiteral("http://corpus.invalid/") + path);
            source.setLenient(lenient);
            const FeedPtr feed = Orvane::parse(source);
            // A file that does not parse in this mode is no failure here; there are no values to
            // check.
            if (!feed)
                continue;
            // The haystack comes from the source that was just parsed, with the same lenient
            // setting, so a lenient reading is compared with the document as that source presents
            // it.
            Checker check(haystackOf(source));
            checkFeed(check, *feed);
            const QList<ItemPtr> items = feed->items();
            for (const ItemPtr &item : items)
                checkItem(check, *item);
            QVERIFY2(check.faults().isEmpty(), qPrintable(check.faults().join(QLatin1Char('\n'))));
        }
    }
};

QTEST_GUILESS_MAIN(tst_ExtensionCorpus)
#include "tst_extensioncorpus.moc"
