#include "namespacetable_p.h"

#include <Orvane/constants.h>

#include <QHash>

namespace Orvane {

namespace {

struct KnownNamespace
{
    const char *prefix;
    QString (*canonical)();
    // Further URIs that are not just a spelling of the canonical one.
    const char *alias;
};

const KnownNamespace knownNamespaces[] = {
    {"content", contentNameSpace, nullptr},
    {"dc", dublinCoreNamespace, nullptr},
    {"dcterms", dublinCoreTermsNamespace, nullptr},
    {"media", mediaRssNamespace, nullptr},
    {"itunes", itunesNamespace, nullptr},
    {"podcast", podcastNamespace, "https://github.com/Podcastindex-org/podcast-namespace/blob/main/docs/1.0.md"},
    {"atom", Atom::atom1Namespace, nullptr},
    {"slash", slashNamespace, nullptr},
    {"wfw", commentApiNamespace, nullptr},
    {"sy", syndicationNamespace, nullptr},
    {"thr", threadingNamespace, nullptr},
    {"georss", geoRssNamespace, nullptr},
};

// What makes two spellings of one namespace the same: case, the scheme being http or https,
// and trailing slashes. Atom is left out: its URI decides the family of a document, and the
// Atom parser knows the one URI only.
QString spellingKey(const QString &uri)
{
    QString key = uri.trimmed().toLower();
    if (key.startsWith(QLatin1String("https://")))
        key.remove(4, 1);
    while (key.endsWith(QLatin1Char('/')))
        key.chop(1);
    return key;
}

QHash<QString, QString> buildVariants()
{
    QHash<QString, QString> variants;
    for (const KnownNamespace &known : knownNamespaces) {
        const QString canonical = known.canonical();
        if (canonical != Atom::atom1Namespace())
            variants.insert(spellingKey(canonical), canonical);
        if (known.alias)
            variants.insert(spellingKey(QLatin1String(known.alias)), canonical);
    }
    return variants;
}

} // namespace

QString canonicalNamespace(const QString &uri)
{
    // Built once and only read afterwards, so parses on several threads share it safely.
    static const QHash<QString, QString> variants = buildVariants();
    return variants.value(spellingKey(uri), uri);
}

QString knownNamespaceOf(const QString &uri)
{
    for (const KnownNamespace &known : knownNamespaces) {
        const QString canonical = known.canonical();
        if (uri.startsWith(canonical) && uri.size() > canonical.size())
            return canonical;
    }
    return QString();
}

QString wellKnownPrefixNamespace(const QString &prefix)
{
    for (const KnownNamespace &known : knownNamespaces) {
        if (prefix == QLatin1String(known.prefix))
            return known.canonical();
    }
    return QString();
}

QString undeclaredPrefixNamespace(const QString &prefix)
{
    return QStringLiteral("urn:x-orvane:undeclared:") + prefix;
}

QString wellKnownPrefix(const QString &canonicalUri)
{
    for (const KnownNamespace &known : knownNamespaces) {
        if (known.canonical() == canonicalUri)
            return QLatin1String(known.prefix);
    }
    return QString();
}

} // namespace Orvane
