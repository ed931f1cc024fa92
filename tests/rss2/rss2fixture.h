/*
 * Turns a fragment of channel children into a complete RSS 2 feed, and that feed into a parsed
 * document, so that a test spells out only the elements it is about.
 */
#ifndef RSS2FIXTURE_H
#define RSS2FIXTURE_H

#include <Orvane/documentsource.h>
#include <Orvane/rss2/document.h>

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Small inline feeds for the RSS 2 tests: channel children wrapped in an rss root that
// declares the module prefixes the tests use.
namespace Rss2Fixture {

// The fragment is inserted as it stands: callers escape their own text, and a prefix not declared
// here would be unbound.
inline QByteArray feed(const QString &channelChildren)
{
    return QByteArray("<rss version='2.0'"
                      " xmlns:dc='http://purl.org/dc/elements/1.1/'"
                      " xmlns:content='http://purl.org/rss/1.0/modules/content/'"
                      " xmlns:xhtml='http://www.w3.org/1999/xhtml'"
                      " xmlns:slash='http://purl.org/rss/1.0/modules/slash/'"
                      " xmlns:wfw='http://wellformedweb.org/CommentAPI/'"
                      " xmlns:itunes='http://www.itunes.com/dtds/podcast-1.0.dtd'"
                      " xmlns:atom='http://www.w3.org/2005/Atom'"
                      " xmlns:x='urn:example:other'><channel>")
        + channelChildren.toUtf8() + QByteArray("</channel></rss>");
}

// Goes straight from the DOM to the document, without the parser's accept() check.
inline Orvane::RSS2::Document document(const QString &channelChildren)
{
    const Orvane::DocumentSource source(feed(channelChildren), QString());
    return Orvane::RSS2::Document::fromXML(source.asDomDocument());
}

// Qt::UTC keeps the expected value independent of the time zone of the machine running the tests.
inline time_t utc(int year, int month, int day, int hour, int minute, int second = 0)
{
    return time_t(QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC).toSecsSinceEpoch());
}

} // namespace Rss2Fixture

#endif
