#include "textconstruct_p.h"

#include <Orvane/atom/content.h>
#include <Orvane/constants.h>
#include <Orvane/texttools.h>

namespace Orvane {
namespace Atom {

namespace {

enum class TextKind { Text, Html, Xhtml };

// The three types a text construct names, exactly; any other is read as content reads its
// type (any "...html" as HTML, XML types as XHTML, the rest as text), so that a title written
// type="text/html" or type="HTML" is not lost.
TextKind textKind(const QString &type)
{
    if (type == QLatin1String("text"))
        return TextKind::Text;
    if (type == QLatin1String("html"))
        return TextKind::Html;
    if (type.compare(QLatin1String("xhtml"), Qt::CaseInsensitive) == 0)
        return TextKind::Xhtml;
    if (type.endsWith(QLatin1String("html"), Qt::CaseInsensitive))
        return TextKind::Html;
    switch (Content::mapTypeToFormat(type, QString())) {
    case Content::EscapedHTML:
        return TextKind::Html;
    case Content::XML:
        return TextKind::Xhtml;
    case Content::PlainText:
    case Content::Binary:
        break;
    }
    return TextKind::Text;
}

} // namespace

QString textConstructAsHtml(const ElementWrapper &parent, const QString &localName)
{
    const QDomElement element = parent.firstElementByTagNameNS(atom1Namespace(), localName);
    if (element.isNull())
        return QString();

    const bool isCDATA = element.firstChild().isCDATASection();
    switch (textKind(element.attribute(QStringLiteral("type"), QStringLiteral("text")))) {
    case TextKind::Html:
        return element.text().trimmed();
    case TextKind::Xhtml:
        return ElementWrapper::childNodesAsXML(element).trimmed();
    case TextKind::Text:
        break;
    }
    QString text = parent.extractElementTextNS(atom1Namespace(), localName).trimmed();
    // The XML parser leaves references inside CDATA as they were written.
    if (isCDATA)
        text = resolveEntities(text);
    return escapeSpecialCharacters(text);
}

} // namespace Atom
} // namespace Orvane
