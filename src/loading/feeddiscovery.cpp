#include "feeddiscovery_p.h"

#include "core/qtcompat_p.h"
#include "linkresolution_p.h"
#include "pagereading_p.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace Orvane {

namespace {

// The three patterns search the whole page unanchored, and the second one backtracks
// catastrophically on hostile text (a page of repeated "rel=alternate type=" phrases takes
// minutes). A match can only begin at "rel" or at "<a ", so each pattern is tried anchored at
// every such occurrence, inside a window of this many characters, and only where that window
// holds the words the pattern needs. A link element or anchor of a real page fits in the window
// with room to spare, and a captured address that runs into its edge is completed by hand, so
// the results are those of the unbounded search while the work stays linear in the page size.
constexpr int MatchWindow = 512;

// A link element with an alternate (or service.feed) relation and the given media type, which
// is a regular expression fragment.
QRegularExpression typedLinkPattern(const QString &mediaType)
{
    return QRegularExpression(
        QStringLiteral(R"(\G(?:REL)[^=]*=[^sAa]*(?:service.feed|ALTERNATE)[^sAa]*[\s]*type[^=]*="%1"[^s][^s](?:[^>]*)[\s]*[\s]*[^s]*(?:HREF)[^=]*=[^A-Z0-9-_~,./$]*([^'">\s]*))")
            .arg(mediaType),
        QRegularExpression::CaseInsensitiveOption);
}

const QRegularExpression &linkWithTypePattern()
{
    static const QRegularExpression pattern = typedLinkPattern(QStringLiteral(R"(application/rss\+xml)"));
    return pattern;
}

// The same for JSON Feed links, tried after RSS ones: application/feed+json, and plain
// application/json, which the pattern accepts on alternate relations only, like every other.
const QRegularExpression &jsonLinkWithTypePattern()
{
    static const QRegularExpression pattern = typedLinkPattern(QStringLiteral(R"(application/(?:feed\+)?json)"));
    return pattern;
}

const QRegularExpression &linkPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(\G(?:REL)[^=]*=[^sAa]*(?:service.feed|ALTERNATE)[\s]*[^s][^s](?:[^>]*)(?:HREF)[^=]*=[^A-Z0-9-_~,./$]*([^'">\s]*))"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression &anchorPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(\G(?:<A )[^H]*(?:HREF)[^=]*=[^A-Z0-9-_~,./]*([^'">\s]*))"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// The characters that end a capture: [^'">\s] in the patterns.
bool endsCapture(QChar c)
{
    switch (c.unicode()) {
    case '\'': case '"': case '>':
    case ' ': case '\t': case '\n': case '\v': case '\f': case '\r':
        return true;
    default:
        return false;
    }
}

// The characters skipped between "=" and the capture: [^A-Z0-9-_~,./$] (the anchor pattern has
// no "$"), letters of either case excluded.
bool skippedBeforeCapture(QChar c, bool dollarEnds)
{
    const ushort u = c.unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
        return false;
    switch (u) {
    case '-': case '_': case '~': case ',': case '.': case '/':
        return false;
    case '$':
        return !dollarEnds;
    default:
        return true;
    }
}

struct WindowMatch
{
    bool found = false;
    QString link;
    int end = 0;
    // The attribute's value is empty or only a fragment: it names the page, which is no feed.
    bool namesThePage = false;
};

// Whether the characters skipped between "=" and the capture open a value that is empty ("" or
// '') or starts a fragment: the capture is then text after the value, not the value.
bool skippedEmptyOrFragment(QStringView skipped)
{
    if (skipped.contains(QLatin1Char('#')))
        return true;
    const QStringView value = skipped.trimmed();
    return value.size() >= 2 && (value.at(0) == QLatin1Char('"') || value.at(0) == QLatin1Char('\''))
        && value.indexOf(value.at(0), 1) > 0;
}

// Every pattern ends in "=", the skipped characters and the capture, so a match that runs into
// the edge of its window is completed by hand as the greedy search would go on in the whole text.
WindowMatch matchAt(const QRegularExpression &pattern, const QString &text, int start, bool dollarEnds)
{
    WindowMatch result;
    const int length = qMin(MatchWindow, text.size() - start);
    const QRegularExpressionMatch match = QtCompat::matchWithin(pattern, text, start, length);
    if (!match.hasMatch())
        return result;
    result.found = true;
    result.link = match.captured(1);
    result.end = start + match.capturedEnd(1);
    if (match.capturedEnd(1) == length) {
        int end = result.end;
        if (result.link.isEmpty()) {
            while (end < text.size() && skippedBeforeCapture(text.at(end), dollarEnds))
                ++end;
        }
        const int captureStart = result.link.isEmpty() ? end : result.end;
        while (end < text.size() && !endsCapture(text.at(end)))
            ++end;
        result.link.append(text.constData() + captureStart, end - captureStart);
        result.end = end;
    }
    const int captureStart = result.end - int(result.link.size());
    const int equals = text.lastIndexOf(QLatin1Char('='), captureStart - 1);
    result.namesThePage = skippedEmptyOrFragment(QStringView(text).mid(equals + 1, captureStart - equals - 1));
    return result;
}

// The next occurrence of a word at or after a position, found lazily: starts only move forward,
// so each word is looked for across the text once.
class WordScanner
{
public:
    WordScanner(const QString &text, QLatin1String word)
        : m_text(text), m_word(word)
    {
    }

    // Whether the word starts at or after start and ends before limit.
    bool foundWithin(int start, int limit)
    {
        if (m_next != -1 && m_next < start)
            m_next = m_text.indexOf(m_word, start, Qt::CaseInsensitive);
        return m_next >= 0 && m_next + m_word.size() <= limit;
    }

private:
    const QString &m_text;
    QLatin1String m_word;
    int m_next = -2;
};

// The capture of the first match of one of the two link patterns, or a null string.
QString firstLinkMatch(const QRegularExpression &pattern, const QString &text)
{
    const QLatin1String rel("rel");
    WordScanner href(text, QLatin1String("href"));
    WordScanner alternate(text, QLatin1String("alternate"));
    WordScanner service(text, QLatin1String("service"));
    for (int start = text.indexOf(rel, 0, Qt::CaseInsensitive); start >= 0;
         start = text.indexOf(rel, start + 1, Qt::CaseInsensitive)) {
        const int limit = qMin(text.size(), start + MatchWindow);
        if (!href.foundWithin(start, limit)
            || !(alternate.foundWithin(start, limit) || service.foundWithin(start, limit)))
            continue;
        const WindowMatch match = matchAt(pattern, text, start, true);
        if (match.found && !match.namesThePage)
            return match.link;
    }
    return QString();
}

QStringList anchorLinks(const QString &text)
{
    QStringList links;
    const QLatin1String anchor("<a ");
    WordScanner href(text, QLatin1String("href"));
    int from = 0;
    for (int start = text.indexOf(anchor, from, Qt::CaseInsensitive); start >= 0;
         start = text.indexOf(anchor, from, Qt::CaseInsensitive)) {
        from = start + 1;
        if (!href.foundWithin(start, qMin(text.size(), start + MatchWindow)))
            continue;
        const WindowMatch match = matchAt(anchorPattern(), text, start, false);
        if (match.found) {
            if (!match.namesThePage)
                links.append(match.link);
            from = match.end;
        }
    }
    return links;
}

bool looksLikeFeed(const QString &link)
{
    return link.endsWith(QLatin1String(".rdf")) || link.endsWith(QLatin1String(".rss"))
        || link.endsWith(QLatin1String(".xml"));
}

} // namespace

QUrl findFeedLink(const QByteArray &data, const QUrl &pageUrl, const QByteArray &charset)
{
    const QString decoded = decodePage(data, charset);
    if (beginsAsFeed(decoded))
        return QUrl();
    const QString text = decoded.left(decoded.indexOf(QChar(0))).simplified();

    QString link = firstLinkMatch(linkWithTypePattern(), text);
    if (link.isNull())
        link = firstLinkMatch(jsonLinkWithTypePattern(), text);
    if (link.isNull())
        link = firstLinkMatch(linkPattern(), text);

    if (link.isNull()) {
        const QString pageHost = pageUrl.host(QUrl::FullyDecoded);
        const QStringList anchors = anchorLinks(text);
        for (const QString &candidate : anchors) {
            if (looksLikeFeed(candidate)
                && QUrl(candidate, QUrl::TolerantMode).host(QUrl::FullyDecoded) == pageHost) {
                link = candidate;
                break;
            }
        }
        // Anchors that lead only elsewhere, or to things that are not feeds, give nothing: a
        // blogroll entry or a stray "/about" link is not this page's feed, and loading one
        // instead would surprise more than reporting that the page names no feed.
    }

    // The capture is the attribute as written, so "&amp;" in a query is still a reference. An
    // empty or fragment-only link names the page itself, which is no feed.
    if (link.isEmpty() || link.startsWith(QLatin1Char('#')))
        return QUrl();
    return resolveLink(decodeAttributeReferences(link), pageUrl);
}

} // namespace Orvane
