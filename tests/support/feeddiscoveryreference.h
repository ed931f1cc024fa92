#ifndef ORVANE_TESTS_FEEDDISCOVERYREFERENCE_H
#define ORVANE_TESTS_FEEDDISCOVERYREFERENCE_H

#include "loading/linkresolution_p.h"
#include "loading/pagereading_p.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QUrl>

// The discovery written plainly, with each pattern searched over the whole page: slow on hostile
// pages but the reference that the bounded search must agree with.
inline QUrl unboundedFeedLink(const QByteArray &data, const QUrl &pageUrl)
{
    const QRegularExpression::PatternOptions ci = QRegularExpression::CaseInsensitiveOption;
    const QRegularExpression a(QStringLiteral(R"((?:REL)[^=]*=[^sAa]*(?:service.feed|ALTERNATE)[^sAa]*[\s]*type[^=]*="application/rss\+xml"[^s][^s](?:[^>]*)[\s]*[\s]*[^s]*(?:HREF)[^=]*=[^A-Z0-9-_~,./$]*([^'">\s]*))"), ci);
    const QRegularExpression json(QStringLiteral(R"((?:REL)[^=]*=[^sAa]*(?:service.feed|ALTERNATE)[^sAa]*[\s]*type[^=]*="application/(?:feed\+)?json"[^s][^s](?:[^>]*)[\s]*[\s]*[^s]*(?:HREF)[^=]*=[^A-Z0-9-_~,./$]*([^'">\s]*))"), ci);
    const QRegularExpression b(QStringLiteral(R"((?:REL)[^=]*=[^sAa]*(?:service.feed|ALTERNATE)[\s]*[^s][^s](?:[^>]*)(?:HREF)[^=]*=[^A-Z0-9-_~,./$]*([^'">\s]*))"), ci);
    const QRegularExpression anchor(QStringLiteral(R"((?:<A )[^H]*(?:HREF)[^=]*=[^A-Z0-9-_~,./]*([^'">\s]*))"), ci);

    // Decoding and the feed test have tests of their own; here only the search is the reference.
    const QString decoded = Orvane::decodePage(data);
    if (Orvane::beginsAsFeed(decoded))
        return QUrl();
    const QString text = decoded.left(decoded.indexOf(QChar(0))).simplified();
    QString link;
    QRegularExpressionMatch match = a.match(text);
    if (!match.hasMatch())
        match = json.match(text);
    if (!match.hasMatch())
        match = b.match(text);
    if (match.hasMatch()) {
        link = match.captured(1);
    } else {
        QRegularExpressionMatchIterator it = anchor.globalMatch(text);
        while (it.hasNext() && link.isNull()) {
            const QString candidate = it.next().captured(1);
            if ((candidate.endsWith(QLatin1String(".rss")) || candidate.endsWith(QLatin1String(".rdf"))
                 || candidate.endsWith(QLatin1String(".xml")))
                && QUrl(candidate, QUrl::TolerantMode).host(QUrl::FullyDecoded) == pageUrl.host(QUrl::FullyDecoded))
                link = candidate;
        }
    }
    // Resolution has tests of its own; here only the search is the reference.
    return link.isNull() ? QUrl() : Orvane::resolveLink(Orvane::decodeAttributeReferences(link), pageUrl);
}

#endif
