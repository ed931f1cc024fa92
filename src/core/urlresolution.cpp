/*
 * Turns links into absolute or relative URLs and works out the xml:base they are resolved against.
 * The base functions climb from an element through its parents, then apply the xml:base values
 * from the outermost inwards, because each one may be relative to the one outside it. An empty
 * QUrl stands for "no base" throughout, and no state is kept between calls.
 */
#include "urlresolution_p.h"

#include <Orvane/constants.h>

#include <QStringList>

namespace Orvane {

namespace {

bool isAsciiAlpha(char16_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

bool hasUrlScheme(QStringView link)
{
    if (link.isEmpty() || !isAsciiAlpha(link.at(0).unicode()))
        return false;
    for (qsizetype i = 1; i < link.size(); ++i) {
        const char16_t c = link.at(i).unicode();
        if (c == ':')
            return true;
        if (!isAsciiAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return false;
    }
    // No colon was met, so a bare word such as "feed" is a relative path.
    return false;
}

QString resolvedUrl(const QString &link, const QUrl &base)
{
    if (link.isEmpty())
        return QString();
    // Blanks around a link are no part of it (RFC 3986 appendix C), though one with a scheme
    // is handed out as written.
    const QString trimmed = link.trimmed();
    if (hasUrlScheme(trimmed) || base.isEmpty())
        return link;
    // A first segment with a colon ("2024:recap") is a path, not a scheme, once it starts
    // with "./" (RFC 3986 section 4.2).
    bool colonInFirstSegment = false;
    // Only a colon before the first '/', '?' or '#' needs the prefix: "2024:recap" becomes
    // "./2024:recap", while "a/b:c" stays as it is.
    for (const QChar c : trimmed) {
        if (c == QLatin1Char('/') || c == QLatin1Char('?') || c == QLatin1Char('#'))
            break;
        if (c == QLatin1Char(':')) {
            colonInFirstSegment = true;
            break;
        }
    }
    const QUrl reference(colonInFirstSegment ? QStringLiteral("./") + trimmed : trimmed, QUrl::TolerantMode);
    if (!reference.isValid())
        return link;
    const QUrl resolved = base.resolved(reference);
    // Spaces stay encoded, so that the text is a URL again; other characters Qt shows decoded.
    return resolved.isValid() ? resolved.toString(QUrl::EncodeSpaces) : link;
}

QUrl resolveLink(const QString &link, const QUrl &base)
{
    // An empty link arrives here as a null string and gives an empty QUrl.
    return QUrl(resolvedUrl(link, base), QUrl::TolerantMode);
}

QUrl xmlBaseInScope(const QDomElement &element, const QUrl &documentUrl)
{
    const QString xml = xmlNamespace();
    const QString base = QStringLiteral("base");
    QStringList bases;
    for (QDomNode node = element; node.isElement(); node = node.parentNode()) {
        const QDomElement current = node.toElement();
        if (current.hasAttributeNS(xml, base))
            bases.append(current.attributeNS(xml, base).trimmed());
    }
    // The result is empty even when documentUrl is set; baseOf() relies on this to choose its
    // fallback.
    if (bases.isEmpty())
        return QUrl();
    QUrl accumulated = documentUrl;
    // The list runs from the element outwards, so it is read backwards: "/blog/" outside and
    // "2024/" inside give "/blog/2024/".
    for (auto entry = bases.crbegin(); entry != bases.crend(); ++entry) {
        const QUrl next(*entry, QUrl::TolerantMode);
        accumulated = accumulated.isEmpty() ? next : accumulated.resolved(next);
    }
    return accumulated;
}

QUrl withOwnXmlBase(const QDomElement &element, const QUrl &parentBase)
{
    const QString own = element.attributeNS(xmlNamespace(), QStringLiteral("base")).trimmed();
    // A missing attribute and a blank one both leave the parent's base in force.
    if (own.isEmpty())
        return parentBase;
    const QUrl reference(own, QUrl::TolerantMode);
    return parentBase.isEmpty() ? reference : parentBase.resolved(reference);
}

QUrl baseWithin(const QDomElement &element, const QDomElement &scope, const QUrl &scopeBase)
{
    QList<QDomElement> path;
    // Prepending puts the outermost element first, the order in which the bases must be applied.
    // When element is scope itself, the path is empty and scopeBase comes back unchanged.
    for (QDomNode node = element; node.isElement() && node != scope; node = node.parentNode())
        path.prepend(node.toElement());
    QUrl base = scopeBase;
    for (const QDomElement &on : qAsConst(path))
        base = withOwnXmlBase(on, base);
    return base;
}

QUrl baseOf(const QDomElement &element, const QUrl &documentUrl, const QUrl &fallback)
{
    const QUrl inScope = xmlBaseInScope(element, documentUrl);
    return inScope.isEmpty() ? fallback : inScope;
}

} // namespace Orvane
