/*
 * Reads an Atom content element and decides how its body is to be taken: as plain text, escaped
 * HTML, XML or base64 data. The type attribute and the presence of src are mapped to a Format,
 * which is then cached in the private object. The string and byte accessors both branch on that
 * Format, so at most one of them has data for a given element.
 */
#include <Orvane/atom/content.h>

#include "atomtools_p.h"
#include "content_p.h"
#include "../core/modelhelpers_p.h"
#include <Orvane/texttools.h>

#include <QSet>

namespace Orvane {
namespace Atom {

Content::Content()
    : d(new ContentPrivate)
{
}

Content::Content(const QDomElement &element)
    : ElementWrapper(element)
    , d(new ContentPrivate)
{
}

Content::Content(const Content &other) = default;
Content &Content::operator=(const Content &other) = default;
Content::~Content() = default;

QString Content::type() const
{
    return attribute(QStringLiteral("type"));
}

QString Content::src() const
{
    return resolvedURI(*this, attribute(QStringLiteral("src")));
}

// The order of the tests matters: the exact HTML names come before the text/ prefix, or text/html
// would end as PlainText.
Content::Format Content::mapTypeToFormat(const QString &typeAttribute, const QString &src)
{
    static const QSet<QString> xmlTypes = {
        QStringLiteral("xhtml"),
        QStringLiteral("application/xhtml+xml"),
        QStringLiteral("text/xml"),
        QStringLiteral("application/xml"),
        QStringLiteral("text/xml-external-parsed-entity"),
        QStringLiteral("application/xml-external-parsed-entity"),
        QStringLiteral("application/xml-dtd"),
    };

    // Without type and src the content is text; a src without type tells nothing, so it falls
    // through to binary.
    QString type = typeAttribute;
    if (type.isNull() && src.isEmpty())
        type = QStringLiteral("text");

    if (type == QLatin1String("html") || type == QLatin1String("text/html"))
        return EscapedHTML;
    if (type == QLatin1String("text"))
        return PlainText;
    // text/css is PlainText here, while text/xml-external-parsed-entity is held back by its prefix
    // and found in the set below.
    if (type.startsWith(QLatin1String("text/"), Qt::CaseInsensitive)
        && !type.startsWith(QLatin1String("text/xml"), Qt::CaseInsensitive))
        return PlainText;
    if (xmlTypes.contains(type))
        return XML;
    // Catches XML types the set does not list: image/svg+xml is XML, image/png goes on to Binary.
    if (type.endsWith(QLatin1String("+xml"), Qt::CaseInsensitive)
        || type.endsWith(QLatin1String("/xml"), Qt::CaseInsensitive))
        return XML;
    return Binary;
}

Content::Format Content::format() const
{
    // The flag is needed because the cache's initial PlainText is also a possible result.
    if (!d->formatIdentified) {
        d->cachedFormat = mapTypeToFormat(type(), src());
        d->formatIdentified = true;
    }
    return d->cachedFormat;
}

bool Content::isPlainText() const
{
    return format() == PlainText;
}

bool Content::isEscapedHTML() const
{
    return format() == EscapedHTML;
}

bool Content::isXML() const
{
    return format() == XML;
}

bool Content::isBinary() const
{
    return format() == Binary;
}

bool Content::isContained() const
{
    // An absent src stays null in resolvedURI instead of becoming the base, so inline content is
    // recognised.
    return src().isEmpty();
}

QString Content::asString() const
{
    switch (format()) {
    case PlainText:
        return plainTextToHtml(text()).trimmed();
    case EscapedHTML:
        return text().trimmed();
    case XML:
        return childNodesAsXML().trimmed();
    // Binary content has no string form; the result is a null string.
    case Binary:
        break;
    }
    return QString();
}

QByteArray Content::asByteArray() const
{
    if (format() != Binary)
        return QByteArray();
    return QByteArray::fromBase64(text().trimmed().toLatin1());
}

QString Content::debugInfo() const
{
    QString dump = QStringLiteral("### Content: ###################\n");
    appendDumpLineAlways(dump, "type: #", type());
    appendDumpLine(dump, "src: #", src());
    // Binary data is dumped as its decoded size: the text AAEC gives 3, not 4.
    if (format() == Binary)
        appendDumpLineAlways(dump, "binary length: #", QString::number(asByteArray().size()));
    else
        appendDumpLineAlways(dump, "content: #", asString());
    dump += QLatin1String("### Content end ################\n");
    return dump;
}

} // namespace Atom
} // namespace Orvane
