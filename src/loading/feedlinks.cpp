/*
 * Collects the feeds an HTML page announces in its link elements, in page order and without
 * repeats. The decoded text goes once through HtmlTagScanner, which yields the document's base and
 * the raw href of each accepted link. Addresses are resolved in a second loop, because a base
 * element may come after links it governs. A document that begins as a feed gives an empty list.
 */
#include <Orvane/feedlinks.h>

#include "htmltags_p.h"
#include "pagereading_p.h"
#include "../core/urlresolution_p.h"

#include <QSet>
#include <QStringList>

namespace Orvane {

// Type and title count too, so one address under two titles makes unequal links, while
// findFeedLinks() drops repeats by address alone.
bool FeedLink::operator==(const FeedLink &other) const
{
    return url == other.url && type == other.type && title == other.title;
}

namespace {

QStringList relTokens(const QString &rel)
{
    QStringList tokens;
    int i = 0;
    while (i < rel.size()) {
        while (i < rel.size() && isHtmlSpace(rel.at(i)))
            ++i;
        const int start = i;
        while (i < rel.size() && !isHtmlSpace(rel.at(i)))
            ++i;
        if (i > start)
            tokens.append(rel.mid(start, i - start).toLower());
    }
    return tokens;
}

// "Application/RSS+XML; charset=utf-8" -> "application/rss+xml".
QString mediaType(const QString &type)
{
    return type.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
}

bool isFeedType(const QString &type)
{
    static const QSet<QString> feedTypes = {QStringLiteral("application/rss+xml"), QStringLiteral("application/atom+xml"),
                                            QStringLiteral("application/rdf+xml"), QStringLiteral("application/feed+json")};
    return feedTypes.contains(type);
}

// Whether a link element names a feed; its media type goes to type.
bool isFeedLink(const HtmlTag &tag, QString *type)
{
    const QStringList rel = relTokens(tag.attributes.value(QStringLiteral("rel")));
    *type = mediaType(tag.attributes.value(QStringLiteral("type")));
    // An alternate style sheet carries "alternate" as well, so this test comes before the two that
    // accept.
    if (rel.contains(QLatin1String("stylesheet")))
        return false;
    // With "feed" the type may be missing. "alternate" by itself also marks things like
    // translations, so it needs a feed type: "alternate" with text/html is refused.
    if (rel.contains(QLatin1String("feed")) && (type->isEmpty() || isFeedType(*type)))
        return true;
    return rel.contains(QLatin1String("alternate")) && isFeedType(*type);
}

// Leading and trailing ASCII white space, which browsers strip from URLs.
QString strippedUrl(const QString &href)
{
    int start = 0;
    int end = href.size();
    while (start < end && isHtmlSpace(href.at(start)))
        ++start;
    while (end > start && isHtmlSpace(href.at(end - 1)))
        --end;
    return href.mid(start, end - start);
}

} // namespace

QList<FeedLink> findFeedLinks(const QByteArray &page, const QUrl &pageUrl, const QByteArray &charset)
{
    const QString text = decodePage(page, charset);
    if (beginsAsFeed(text))
        return {};
    // The scanner holds a reference to text, not a copy, so text must outlive it and stay
    // unchanged.
    HtmlTagScanner scanner(text);
    HtmlTag tag;
    QUrl base = pageUrl;
    bool baseSeen = false;
    struct Found
    {
        QString href;
        FeedLink link;
    };
    QList<Found> found;
    while (scanner.next(&tag)) {
        if (tag.name == QLatin1String("base") && !baseSeen && tag.attributes.contains(QStringLiteral("href"))) {
            // The first base with an href is the document's base, for the links before it too.
            baseSeen = true;
            base = resolveLink(strippedUrl(tag.attributes.value(QStringLiteral("href"))), pageUrl);
        } else if (tag.name == QLatin1String("link")) {
            QString type;
            const QString href = strippedUrl(tag.attributes.value(QStringLiteral("href")));
            // An empty or fragment-only href names the page itself, which is no feed.
            if (href.isEmpty() || href.startsWith(QLatin1Char('#')) || !isFeedLink(tag, &type))
                continue;
            const auto title = tag.attributes.constFind(QStringLiteral("title"));
            found.append({href, FeedLink{QUrl(), type, title == tag.attributes.constEnd() ? QString() : title.value()}});
        }
    }

    QList<FeedLink> links;
    QSet<QUrl> seen;
    for (Found &candidate : found) {
        candidate.link.url = resolveLink(candidate.href, base);
        // Repeats are judged on the resolved address, so a relative and an absolute href to one
        // feed count once, and the first one's type and title stay.
        if (!candidate.link.url.isValid() || seen.contains(candidate.link.url))
            continue;
        seen.insert(candidate.link.url);
        links.append(candidate.link);
    }
    return links;
}

} // namespace Orvane
