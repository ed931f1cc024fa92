#include <Orvane/texttools.h>

#include "entities/tesselcharsets.h"
#include <Orvane/personimpl.h>
#include "texttools_p.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace Orvane {

QString resolveEntities(const QString &str)
{
    return TesselCharsets::resolveEntities(str);
}

QString escapeSpecialCharacters(const QString &str)
{
    if (str.isNull())
        return QString();
    QString escaped = str;
    escaped.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    escaped.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    escaped.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    escaped.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    escaped.replace(QLatin1Char('\''), QLatin1String("&apos;"));
    return escaped.trimmed();
}

QString convertNewlines(const QString &str)
{
    if (str.isNull())
        return QString();
    QString converted = str;
    converted.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    return converted;
}

QString plainTextToHtml(const QString &str)
{
    if (str.isNull())
        return QString();
    QString html = str;
    html.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    html.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    html.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    html.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    return html.trimmed();
}

QString htmlToPlainText(const QString &str)
{
    if (str.isNull())
        return QString();
    static const QRegularExpression tag(QStringLiteral("<[^>]*?>"));
    QString plain = str;
    plain.remove(tag);
    return resolveEntities(plain).trimmed();
}

bool stringContainsMarkup(const QString &str)
{
    static const QRegularExpression reference(QStringLiteral("&[a-zA-Z0-9#]+;"));
    if (str.contains(reference))
        return true;
    if (!str.contains(QLatin1Char('<')))
        return false;
    static const QRegularExpression openingTag(QStringLiteral("<\\w+.*/?>"));
    return str.contains(openingTag);
}

bool isHtml(const QString &str)
{
    return stringContainsMarkup(str);
}

QString normalize(const QString &str)
{
    if (str.isNull())
        return QString();
    return isHtml(str) ? str.trimmed() : plainTextToHtml(str);
}

QString normalize(const QString &str, bool isCDATA, bool containsMarkup)
{
    if (str.isNull())
        return QString();
    if (containsMarkup)
        return str.trimmed();
    if (isCDATA)
        return convertNewlines(escapeSpecialCharacters(resolveEntities(str))).trimmed();
    return escapeSpecialCharacters(str);
}

PersonPtr personFromString(const QString &str)
{
    QString s = str.trimmed();
    if (s.isEmpty())
        return PersonPtr(new PersonImpl);
    s = resolveEntities(s);

    QString name;
    QString email;
    QString uri;

    static const QRegularExpression address(QStringLiteral("<?([^@\\s<]+@[^>\\s]+)>?"));
    const QRegularExpressionMatch match = address.match(s);
    if (match.hasMatch()) {
        email = match.captured(1);
        s.remove(match.captured(0));
    }
    email.remove(QStringLiteral("mailto:"));
    email.remove(QLatin1Char('('));
    email.remove(QLatin1Char(')'));

    name = s.simplified();
    static const QRegularExpression parenthesised(QStringLiteral("^\\(([^)]*)\\)"));
    const QRegularExpressionMatch nameMatch = parenthesised.match(name);
    if (nameMatch.hasMatch() && nameMatch.capturedLength(0) == name.length())
        name = nameMatch.captured(1);

    if (name.isEmpty())
        name = QString();
    if (email.isEmpty())
        email = QString();
    if (uri.isEmpty())
        uri = QString();

    if (name.isNull() && email.isNull() && uri.isNull())
        return PersonPtr(new PersonImpl);
    return PersonPtr(new PersonImpl(name, uri, email));
}

// No hasher is kept: the static hash() builds its own, so digests run on any number of threads.
QString md5HexDigest(const QString &str)
{
    return QString::fromLatin1(QCryptographicHash::hash(str.toUtf8(), QCryptographicHash::Md5).toHex());
}

} // namespace Orvane
