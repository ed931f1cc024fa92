/*
 * Supplies the namespace URIs by which feed elements and attributes are told apart, each as a
 * fixed string without shared state. XML compares namespace names character by character, so case,
 * scheme and a trailing "/" or "#" all count.
 */
#include <Orvane/constants.h>

namespace Orvane {

// The namespace XML binds to the reserved prefix "xml", as in xml:lang and xml:base, without a
// declaration.
QString xmlNamespace()
{
    return QStringLiteral("http://www.w3.org/XML/1998/namespace");
}

QString xhtmlNamespace()
{
    return QStringLiteral("http://www.w3.org/1999/xhtml");
}

QString contentNameSpace()
{
    return QStringLiteral("http://purl.org/rss/1.0/modules/content/");
}

QString dublinCoreNamespace()
{
    return QStringLiteral("http://purl.org/dc/elements/1.1/");
}

QString itunesNamespace()
{
    return QStringLiteral("http://www.itunes.com/dtds/podcast-1.0.dtd");
}

QString commentApiNamespace()
{
    return QStringLiteral("http://wellformedweb.org/CommentAPI/");
}

QString slashNamespace()
{
    return QStringLiteral("http://purl.org/rss/1.0/modules/slash/");
}

QString dublinCoreTermsNamespace()
{
    return QStringLiteral("http://purl.org/dc/terms/");
}

QString mediaRssNamespace()
{
    return QStringLiteral("http://search.yahoo.com/mrss/");
}

// The "https" is part of the name; spelled with "http" it would be another namespace.
QString podcastNamespace()
{
    return QStringLiteral("https://podcastindex.org/namespace/1.0");
}

QString syndicationNamespace()
{
    return QStringLiteral("http://purl.org/rss/1.0/modules/syndication/");
}

QString threadingNamespace()
{
    return QStringLiteral("http://purl.org/syndication/thread/1.0");
}

QString geoRssNamespace()
{
    return QStringLiteral("http://www.georss.org/georss");
}

namespace Atom {

QString atom1Namespace()
{
    return QStringLiteral("http://www.w3.org/2005/Atom");
}

// Elements found here are moved to the Atom 1.0 namespace by the upgrade.
QString atom0_3Namespace()
{
    return QStringLiteral("http://purl.org/atom/ns#");
}

} // namespace Atom

} // namespace Orvane
