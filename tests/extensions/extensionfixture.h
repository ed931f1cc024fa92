/*
 * Builds minimal RSS 2.0 and Atom documents around the markup a test supplies, parses them and
 * hands back the first item. A test passes its snippets to rss() or atom(), gives the bytes to
 * parse() and takes the item with firstItem(), which turns a failed parse or a feed without items
 * into a null pointer for the test to check.
 */
#ifndef ORVANE_TESTS_EXTENSIONFIXTURE_H
#define ORVANE_TESTS_EXTENSIONFIXTURE_H

#include <Orvane/documentsource.h>
#include <Orvane/feed.h>
#include <Orvane/item.h>
#include <Orvane/parsercollection.h>

#include <QByteArray>
#include <QString>

// Small inline feeds for the extension tests, each family declaring the extension prefixes by
// their canonical URIs unless a test gives its own declarations.
namespace ExtensionFixture {

inline QByteArray canonicalDeclarations()
{
    return " xmlns:media='http://search.yahoo.com/mrss/'"
           " xmlns:itunes='http://www.itunes.com/dtds/podcast-1.0.dtd'"
           " xmlns:podcast='https://podcastindex.org/namespace/1.0'"
           " xmlns:dc='http://purl.org/dc/elements/1.1/'"
           " xmlns:dcterms='http://purl.org/dc/terms/'"
           " xmlns:content='http://purl.org/rss/1.0/modules/content/'"
           " xmlns:thr='http://purl.org/syndication/thread/1.0'"
           " xmlns:slash='http://purl.org/rss/1.0/modules/slash/'";
}

inline QByteArray rss(const QString &channel, const QString &item, const QByteArray &declarations = canonicalDeclarations())
{
    // Snippets go in unescaped, so they must be well-formed XML. The fixed titles are literal text
    // that tests replace when they need a feed with another title.
    return "<rss version='2.0' xmlns:atom='http://www.w3.org/2005/Atom'" + declarations + "><channel><title>C</title>"
        + channel.toUtf8() + "<item><title>I</title>" + item.toUtf8() + "</item></channel></rss>";
}

inline QByteArray atom(const QString &feed, const QString &entry)
{
    return "<feed xmlns='http://www.w3.org/2005/Atom'" + canonicalDeclarations() + "><title>F</title><id>urn:f</id>" + feed.toUtf8()
        + "<entry><id>urn:e</id><title>E</title>" + entry.toUtf8() + "</entry></feed>";
}

inline Orvane::FeedPtr parse(const QByteArray &bytes, bool lenient = false)
{
    Orvane::DocumentSource source(bytes, QStringLiteral("http://example.org/feed"));
    source.setLenient(lenient);
    return Orvane::parse(source);
}

inline Orvane::ItemPtr firstItem(const Orvane::FeedPtr &feed)
{
    if (!feed || feed->items().isEmpty())
        return Orvane::ItemPtr();
    return feed->items().first();
}

} // namespace ExtensionFixture

#endif
