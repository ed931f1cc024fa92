/*
 * Lays out a parsed feed as wrapped, optionally coloured text for a terminal. readableFeed writes
 * the heading, sorts the items and passes them one by one to writeItem; both add to a single Page,
 * which gathers the text until it is returned. HTML fields are reduced by plainText first, and
 * Page then makes text terminal-safe, wraps it and paints it, in that order, so that the colour
 * codes are neither stripped nor counted as width. Helpers return an empty string for a missing
 * value, and Page::facts drops it.
 */
#include "readableview.h"

#include "console.h"
#include "feedfacts.h"

#include <Orvane/category.h>
#include <Orvane/enclosure.h>
#include <Orvane/image.h>
#include <Orvane/feed.h>
#include <Orvane/item.h>
#include <Orvane/person.h>
#include <Orvane/safehtml.h>
#include <Orvane/texttools.h>

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

using namespace Orvane;

namespace {

const int Indent = 2;
const int SummaryLines = 4;
const QChar Separator(0x00b7);   // the middle dot between facts on one line

// The values index the code table in painted, so both must keep the same order.
enum class Tone { Plain, Title, Link, Meta };

// Plain tone and empty text come back unchanged, which avoids stray escape sequences. Otherwise
// the text stands between a start code and a reset: Tone::Link has index 2 and so starts with code
// 36.
QString painted(const QString &text, Tone tone, bool colour)
{
    if (!colour || tone == Tone::Plain || text.isEmpty())
        return text;
    static const char *const codes[] = {"", "1", "36", "2"};
    // The text is appended and not passed through arg(), so a %1 inside a feed title stays as it
    // is.
    return QStringLiteral("\033[%1m").arg(QLatin1String(codes[int(tone)])) + text + QStringLiteral("\033[0m");
}

// Collects the view as one string. Feed text should enter through paragraph or facts, because that
// is where control characters are dealt with.
class Page
{
public:
    explicit Page(const ViewStyle &style) : m_style(style) {}

    // One paragraph of feed text, made terminal-safe, wrapped and painted; at most maxLines.
    void paragraph(const QString &text, Tone tone, int indent = 0, int maxLines = -1)
    {
        const QString safe = terminalSafe(text, Layout::SingleLine);
        // The indent is taken off the width: 80 columns with an indent of 2 leave 78. The floor of
        // 20 keeps very narrow terminals from breaking text into scraps, at the price of lines
        // wider than the screen.
        QStringList lines = wrapToWidth(safe, std::max(20, m_style.width - indent));
        // A negative maxLines means no limit. With a limit of 4, a text of six lines keeps the
        // first four, and the ellipsis on the fourth shows that there was more.
        if (maxLines >= 0 && lines.size() > maxLines) {
            lines = lines.mid(0, maxLines);
            lines.last() += QChar(0x2026);
        }
        // Lines are painted one at a time, after the indent, so that colour is reset before the
        // line ends and the margin stays unpainted.
        for (const QString &line : lines)
            m_text += QString(indent, QLatin1Char(' ')) + painted(line, tone, m_style.colour) + QLatin1Char('\n');
    }

    // Short facts on one line, joined by a middle dot; a line breaks between facts, not inside one.
    void facts(const QStringList &parts, Tone tone, int indent = 0)
    {
        const QString separator = QStringLiteral(" %1 ").arg(Separator);
        const int width = std::max(20, m_style.width - indent);
        QString line;
        for (const QString &part : parts) {
            const QString fact = terminalSafe(part, Layout::SingleLine).simplified();
            // Callers pass empty strings for facts the feed lacks; skipping them here avoids
            // doubled separators.
            if (fact.isEmpty())
                continue;
            // The separator takes three columns. At width 20, facts of 8 and 9 columns fit, as 8 +
            // 3 + 9 = 20; a further one of 5 would make 28, so the line is written out and the
            // fact starts a new one. A fact too long by itself is left to paragraph to wrap.
            if (!line.isEmpty() && displayWidth(line + separator + fact) > width) {
                paragraph(line, tone, indent);
                line.clear();
            }
            line += (line.isEmpty() ? QString() : separator) + fact;
        }
        if (!line.isEmpty())
            paragraph(line, tone, indent);
    }

    void blank() { m_text += QLatin1Char('\n'); }
    QString text() const { return m_text; }

private:
    ViewStyle m_style;
    QString m_text;
};

// Gives the name with the address in angle brackets, or whichever of the two exists. The URI is
// used only when both are missing, so the result is empty only if all three are.
QString personText(const PersonPtr &person)
{
    QString text = person->name().trimmed();
    const QString email = person->email().trimmed();
    if (!email.isEmpty())
        text += text.isEmpty() ? email : QStringLiteral(" <%1>").arg(email);
    if (text.isEmpty())
        text = person->uri().trimmed();
    return text;
}

QString authorsText(const QList<PersonPtr> &authors)
{
    QStringList names;
    for (const PersonPtr &person : authors) {
        const QString name = personText(person);
        if (!name.isEmpty())
            names << name;
    }
    // The prefix is added only when a name was found; otherwise the line would show a bare "by".
    return names.isEmpty() ? QString() : QStringLiteral("by ") + names.join(QStringLiteral(", "));
}

QString categoriesText(const QList<CategoryPtr> &categories)
{
    QStringList terms;
    for (const CategoryPtr &category : categories) {
        // A label of nothing but spaces counts as missing, and the term takes its place.
        const QString term = category->label().trimmed().isEmpty() ? category->term() : category->label();
        if (!term.trimmed().isEmpty())
            terms << term.trimmed();
    }
    return terms.join(QStringLiteral(", "));
}

QStringList enclosureFacts(const EnclosurePtr &enclosure)
{
    // The address last: on a narrow terminal it is what moves to a line of its own.
    return {enclosure->type(), enclosure->length() > 0 ? humanSize(enclosure->length()) : QString(),
            enclosure->duration() > 0 ? humanDuration(enclosure->duration()) : QString(), enclosure->url()};
}

// The episode, its playing time (unless an enclosure shows it already) and its picture, as far
// as the feed gives them.
QStringList episodeFacts(const ItemPtr &item)
{
    const PodcastEpisodePtr episode = item->podcast();
    unsigned int duration = episode->duration();
    for (const EnclosurePtr &enclosure : item->enclosures()) {
        // Only an equal duration is dropped: 1800 seconds in both places is shown once, with the
        // enclosure, while 1800 against 1795 is shown twice.
        if (enclosure->duration() == duration)
            duration = 0;
    }
    QString number = episode->episodeDisplay();
    // The feed's own wording for the episode goes before its number. Negative numbers mean not
    // given, so an episode or season 0 is shown.
    if (number.isEmpty() && episode->episode() >= 0)
        number = QStringLiteral("episode %1").arg(episode->episode());
    // Season 2 with episode 5 gives "season 2, episode 5"; without an episode it gives "season 2"
    // with no trailing comma.
    if (episode->season() >= 0)
        number = QStringLiteral("season %1").arg(episode->season()) + (number.isEmpty() ? QString() : QStringLiteral(", ") + number);
    const ImagePtr image = item->image();
    return {number, duration > 0 ? humanDuration(duration) : QString(),
            image->isNull() ? QString() : QStringLiteral("image ") + image->url()};
}

// Publication goes first, so an old item that was edited later does not move to the top. If
// neither date is valid the result is invalid, which sorts last and prints as nothing.
QDateTime itemDate(const ItemPtr &item)
{
    const QDateTime published = item->published();
    return published.isValid() ? published : item->updated();
}

// Newest first; items without a date keep their document order, after the dated ones.
QList<ItemPtr> newestFirst(QList<ItemPtr> items)
{
    // When one date is missing, only the dated item can come first; two undated items compare as
    // equal. The list is a parameter by value, so the feed's own order is not changed.
    std::stable_sort(items.begin(), items.end(), [](const ItemPtr &a, const ItemPtr &b) {
        const QDateTime left = itemDate(a);
        const QDateTime right = itemDate(b);
        if (!left.isValid() || !right.isValid())
            return left.isValid() && !right.isValid();
        return left > right;
    });
    return items;
}

void writeItem(Page &page, const ItemPtr &item)
{
    const QString title = plainText(item->title());
    page.paragraph(title.isEmpty() ? QStringLiteral("(untitled)") : title, Tone::Title);
    const QDateTime date = itemDate(item);
    QString comments;
    if (item->commentsCount() > 0)
        comments = item->commentsCount() == 1 ? QStringLiteral("1 comment")
                                              : QStringLiteral("%1 comments").arg(item->commentsCount());
    page.facts({localDate(date), authorsText(item->authors()), categoriesText(item->categories()),
                comments},
               Tone::Meta, Indent);
    if (!item->link().trimmed().isEmpty())
        page.paragraph(item->link().trimmed(), Tone::Link, Indent);
    page.facts(episodeFacts(item), Tone::Plain, Indent);
    for (const EnclosurePtr &enclosure : item->enclosures())
        page.facts(enclosureFacts(enclosure), Tone::Plain, Indent);
    // The full content stands in only when the description is empty. A summary that repeats the
    // title is left out; both went through plainText, so differences in markup or spacing do not
    // hide the match.
    const QString summary = plainText(item->description().isEmpty() ? item->content() : item->description());
    if (!summary.isEmpty() && summary != title)
        page.paragraph(summary, Tone::Plain, Indent, SummaryLines);
    // Ends the last item as well, so the view of a feed with items closes with a blank line.
    page.blank();
}

QString formatName(const QString &format)
{
    if (format == QLatin1String("rss2"))
        return QStringLiteral("RSS");
    if (format == QLatin1String("rdf"))
        return QStringLiteral("RSS 1.0 (RDF)");
    if (format == QLatin1String("atom"))
        return QStringLiteral("Atom");
    if (format == QLatin1String("json"))
        return QStringLiteral("JSON Feed");
    // A format without a case is shown under its own name.
    return format;
}

} // namespace

QString plainText(const QString &html)
{
    // Block ends become spaces before the tags go, so that paragraphs do not run together.
    static const QRegularExpression blockEnd(
        QStringLiteral("<\\s*(br|/p|/div|/li|/h[1-6]|/tr|/blockquote)\\b[^>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    // Sanitised first: what a script, style sheet or comment holds is no text to read, and the
    // markup left is well-formed, so that the patterns below read it as a browser would.
    QString text = sanitizeHtml(html);
    // For two paragraphs One and Two, the closing tags turn into spaces, the remaining tags are
    // then removed, and simplified() trims the ends, which leaves "One Two" on a single line.
    text.replace(blockEnd, QStringLiteral(" "));
    return htmlToPlainText(text).simplified();
}

QString humanSize(qint64 bytes)
{
    // The C locale keeps the figures the same on every system: 1536 bytes give "1.5 KiB".
    return QLocale::c().formattedDataSize(bytes, 1);
}

// Minutes are padded to two digits only after an hour, seconds in both forms: 3725 seconds are 1
// hour, 62 % 60 = 2 minutes and 5 seconds, so "1:02:05", while 125 gives "2:05" and 45 gives
// "0:45".
QString humanDuration(unsigned int seconds)
{
    const unsigned int hours = seconds / 3600;
    const unsigned int minutes = seconds / 60 % 60;
    const QString rest = QStringLiteral("%1:%2").arg(minutes, hours ? 2 : 1, 10, QLatin1Char('0'))
                             .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return hours ? QStringLiteral("%1:").arg(hours) + rest : rest;
}

QString localDate(const QDateTime &date)
{
    if (!date.isValid())
        return QString();
    // Converting keeps the instant. The next call keeps the clock time and swaps local time for
    // the offset valid at that very moment, so the instant still stands, in summer and winter
    // alike.
    QDateTime local = date.toLocalTime();
    // A fixed offset makes the ISO form carry it ("+01:00"); local time alone would not.
    local.setOffsetFromUtc(local.offsetFromUtc());
    return local.toString(Qt::ISODate);
}

QString readableFeed(const FeedPtr &feed, const ViewStyle &style)
{
    Page page(style);
    const FeedFacts facts = feedFacts(feed);
    // An RSS channel title is text as written; every other title is HTML.
    const QString title = facts.format == QLatin1String("rss2") ? feed->title().simplified() : plainText(feed->title());
    page.paragraph(title.isEmpty() ? QStringLiteral("(untitled feed)") : title, Tone::Title);
    if (!feed->link().trimmed().isEmpty())
        page.paragraph(feed->link().trimmed(), Tone::Link);
    const QString description = plainText(feed->description());
    // Many feeds repeat the title as their description, which is then not printed twice.
    if (!description.isEmpty() && description != title)
        page.paragraph(description, Tone::Plain);

    const QList<ItemPtr> items = newestFirst(feed->items());
    const QString count = items.size() == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 items").arg(items.size());
    // Values the feed lacks arrive as empty strings and vanish from the line; the format and the
    // count remain even for a feed without items.
    page.facts({formatName(facts.format), count,
                feed->updated().isValid() ? QStringLiteral("updated ") + localDate(feed->updated()) : QString(),
                authorsText(feed->authors()), feed->language(), plainText(feed->copyright())},
               Tone::Meta);
    page.blank();
    for (const ItemPtr &item : items)
        writeItem(page, item);
    return page.text();
}
