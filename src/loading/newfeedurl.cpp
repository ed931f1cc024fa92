#include <Orvane/newfeedurl.h>

#include <Orvane/constants.h>
#include <Orvane/documentvisitor.h>
#include <Orvane/rss2/document.h>
#include <Orvane/specificdocument.h>

namespace Orvane {

namespace {

class NewFeedUrlReader : public DocumentVisitor
{
public:
    QUrl url;

    bool visitRSS2Document(RSS2::Document *document) override
    {
        const QString text = document->extractElementTextNS(itunesNamespace(), QStringLiteral("new-feed-url"));
        if (text.isEmpty())
            return true;
        const QUrl declared(document->completeURI(text));
        const QString scheme = declared.scheme().toLower();
        if (declared.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
            url = declared;
        return true;
    }
};

} // namespace

QUrl newFeedUrl(const FeedPtr &feed)
{
    NewFeedUrlReader reader;
    if (feed && feed->specificDocument())
        feed->specificDocument()->accept(&reader);
    return reader.url;
}

} // namespace Orvane
