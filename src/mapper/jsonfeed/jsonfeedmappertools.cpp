/*
 * Resolves JSON Feed URLs against a base and turns author entries into persons; toPersons sends
 * each URL that is not a "mailto:" one through resolvedUrl.
 */
#include "jsonfeedmappertools_p.h"

#include <Orvane/personimpl.h>

namespace Orvane {

QString resolvedUrl(const QUrl &base, const QString &url)
{
    if (url.isEmpty())
        return QString();
    const QUrl parsed(url, QUrl::TolerantMode);
    // Without a base there is nothing to resolve against, so a relative url comes back unchanged.
    if (!parsed.isRelative() || base.isEmpty())
        return url;
    const QUrl resolved = base.resolved(parsed);
    // If resolving fails, the caller still gets the text as written.
    return resolved.isValid() ? resolved.toString() : url;
}

QList<PersonPtr> toPersons(const QList<JSONFeed::Author> &authors, const QUrl &base)
{
    static const QLatin1String mailto("mailto:");
    QList<PersonPtr> persons;
    for (const JSONFeed::Author &author : authors) {
        const QString name = author.name();
        const QString url = author.url();
        if (name.isEmpty() && url.isEmpty())
            continue;
        QString uri;
        QString email;
        // The scheme matches in any letter case, and mid() then drops its seven characters.
        if (url.startsWith(mailto, Qt::CaseInsensitive))
            email = url.mid(mailto.size());
        else
            uri = resolvedUrl(base, url);
        persons.append(PersonPtr(new PersonImpl(name.isEmpty() ? QString() : name, uri,
                                                email.isEmpty() ? QString() : email)));
    }
    return persons;
}

} // namespace Orvane
