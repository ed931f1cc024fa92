#include <Orvane/feedlinks.h>

#include <Orvane/texttools.h>
#include "../core/urlresolution_p.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace Orvane {

bool FeedLink::operator==(const FeedLink &other) const
{
    return url == other.url && type == other.type && title == other.title;
}

namespace {

bool isHtmlSpace(QChar c)
{
    const ushort u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\f' || u == '\r';
}

bool isAsciiLetter(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// UTF-8 when the bytes are UTF-8 (the replacement character appears only if they already held
// it), else Latin-1, which every byte sequence is.
QString decodePage(const QByteArray &page)
{
    // With the size given: the QByteArray overloads of Qt 5 stop at the first zero byte.
    const QString utf8 = QString::fromUtf8(page.constData(), page.size());
    if (!utf8.contains(QChar(0xfffd)) || page.contains("\xef\xbf\xbd"))
        return utf8;
    return QString::fromLatin1(page.constData(), page.size());
}

struct Tag
{
    QString name; // lower case
    QHash<QString, QString> attributes; // names in lower case, the first of each name, values read
};

// A single forward pass over the page that hands out start tags, skipping what a browser does not
// read as markup. Every search moves the position forward, so the whole pass is linear.
class TagScanner
{
public:
    explicit TagScanner(const QString &text) : m_text(text) {}

    // The next start tag, or false at the end of the page.
    bool next(Tag *tag)
    {
        while (m_pos < m_text.size()) {
            const int open = m_text.indexOf(QLatin1Char('<'), m_pos);
            if (open < 0 || open + 1 >= m_text.size())
                break;
            m_pos = open + 1;
            const QChar first = m_text.at(m_pos);
            if (first == QLatin1Char('!') && m_pos + 2 < m_text.size() && m_text.at(m_pos + 1) == QLatin1Char('-')
                && m_text.at(m_pos + 2) == QLatin1Char('-')) {
                skipPast(QLatin1String("-->"), m_pos + 3);
            } else if (first == QLatin1Char('!') || first == QLatin1Char('?') || first == QLatin1Char('/')) {
                // Declarations, processing instructions and end tags: to the next ">".
                skipPast(QLatin1String(">"), m_pos);
            } else if (isAsciiLetter(first)) {
                bool selfClosing = false;
                if (readTag(tag, &selfClosing)) {
                    if (!selfClosing)
                        skipRawText(tag->name);
                    return true;
                }
            }
        }
        m_pos = m_text.size();
        return false;
    }

private:
    void skipPast(QLatin1String end, int from)
    {
        const int found = m_text.indexOf(end, from);
        m_pos = found < 0 ? m_text.size() : found + end.size();
    }

    // Markup inside these elements is text.
    void skipRawText(const QString &name)
    {
        static const QSet<QString> rawText = {QStringLiteral("script"), QStringLiteral("style"),
                                              QStringLiteral("textarea"), QStringLiteral("title")};
        if (!rawText.contains(name))
            return;
        const QString end = QLatin1String("</") + name;
        const int found = m_text.indexOf(end, m_pos, Qt::CaseInsensitive);
        m_pos = found < 0 ? m_text.size() : found;
    }

    bool readTag(Tag *tag, bool *selfClosing)
    {
        int i = m_pos;
        while (i < m_text.size() && !isHtmlSpace(m_text.at(i)) && m_text.at(i) != QLatin1Char('/')
               && m_text.at(i) != QLatin1Char('>'))
            ++i;
        tag->name = m_text.mid(m_pos, i - m_pos).toLower();
        tag->attributes.clear();
        for (;;) {
            *selfClosing = false;
            while (i < m_text.size() && (isHtmlSpace(m_text.at(i)) || m_text.at(i) == QLatin1Char('/'))) {
                if (m_text.at(i) == QLatin1Char('/'))
                    *selfClosing = true;
                ++i;
            }
            if (i >= m_text.size()) {
                m_pos = i;
                return false; // a tag cut off by the end of the page counts for nothing
            }
            if (m_text.at(i) == QLatin1Char('>')) {
                m_pos = i + 1;
                return true;
            }
            const int nameStart = i;
            // The first character may be "=", as browsers take it into the name.
            ++i;
            while (i < m_text.size() && !isHtmlSpace(m_text.at(i)) && m_text.at(i) != QLatin1Char('/')
                   && m_text.at(i) != QLatin1Char('>') && m_text.at(i) != QLatin1Char('='))
                ++i;
            const QString name = m_text.mid(nameStart, i - nameStart).toLower();
            while (i < m_text.size() && isHtmlSpace(m_text.at(i)))
                ++i;
            QString value;
            if (i < m_text.size() && m_text.at(i) == QLatin1Char('=')) {
                ++i;
                while (i < m_text.size() && isHtmlSpace(m_text.at(i)))
                    ++i;
                if (i < m_text.size() && (m_text.at(i) == QLatin1Char('"') || m_text.at(i) == QLatin1Char('\''))) {
                    const int close = m_text.indexOf(m_text.at(i), i + 1);
                    if (close < 0) {
                        m_pos = m_text.size();
                        return false;
                    }
                    value = m_text.mid(i + 1, close - i - 1);
                    i = close + 1;
                } else {
                    const int valueStart = i;
                    while (i < m_text.size() && !isHtmlSpace(m_text.at(i)) && m_text.at(i) != QLatin1Char('>'))
                        ++i;
                    value = m_text.mid(valueStart, i - valueStart);
                }
            }
            if (!tag->attributes.contains(name))
                tag->attributes.insert(name, value.contains(QLatin1Char('&')) ? resolveEntities(value) : value);
        }
    }

    const QString &m_text;
    int m_pos = 0;
};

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
bool isFeedLink(const Tag &tag, QString *type)
{
    const QStringList rel = relTokens(tag.attributes.value(QStringLiteral("rel")));
    *type = mediaType(tag.attributes.value(QStringLiteral("type")));
    if (rel.contains(QLatin1String("stylesheet")))
        return false;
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

QList<FeedLink> findFeedLinks(const QByteArray &page, const QUrl &pageUrl)
{
    const QString text = decodePage(page);
    TagScanner scanner(text);
    Tag tag;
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
        if (!candidate.link.url.isValid() || seen.contains(candidate.link.url))
            continue;
        seen.insert(candidate.link.url);
        links.append(candidate.link);
    }
    return links;
}

} // namespace Orvane
