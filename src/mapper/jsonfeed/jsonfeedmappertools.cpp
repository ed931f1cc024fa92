#include "jsonfeedmappertools_p.h"

#include <Orvane/personimpl.h>

namespace Orvane {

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
        if (url.startsWith(mailto, Qt::CaseInsensitive))
            email = url.mid(mailto.size());
        else
            uri = resolvedUrl(url, base);
        persons.append(PersonPtr(new PersonImpl(name.isEmpty() ? QString() : name, uri,
                                                email.isEmpty() ? QString() : email)));
    }
    return persons;
}

} // namespace Orvane
