#ifndef ORVANE_TESTS_DOMDUMP_H
#define ORVANE_TESTS_DOMDUMP_H

#include "core/qtcompat_p.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace OrvaneTest {

// A field that tells a null string from an empty one.
inline QString field(const QString &value)
{
    return value.isNull() ? QStringLiteral("<null>") : QLatin1Char('[') + value + QLatin1Char(']');
}

inline QString nodeLine(const QDomNode &node)
{
    QString line = QString::number(node.nodeType()) + QLatin1Char(' ') + field(node.nodeName())
        + QStringLiteral(" ns=") + field(node.namespaceURI()) + QStringLiteral(" prefix=") + field(node.prefix())
        + QStringLiteral(" local=") + field(node.localName()) + QStringLiteral(" value=") + field(node.nodeValue());
    if (node.isProcessingInstruction()) {
        const QDomProcessingInstruction pi = node.toProcessingInstruction();
        line += QStringLiteral(" target=") + field(pi.target()) + QStringLiteral(" data=") + field(pi.data());
    }
    if (node.isEntity()) {
        const QDomEntity entity = node.toEntity();
        line += QStringLiteral(" public=") + field(entity.publicId()) + QStringLiteral(" system=") + field(entity.systemId())
            + QStringLiteral(" notation=") + field(entity.notationName());
    }
    if (node.isNotation()) {
        const QDomNotation notation = node.toNotation();
        line += QStringLiteral(" public=") + field(notation.publicId()) + QStringLiteral(" system=") + field(notation.systemId());
    }
    return line;
}

inline QStringList attributeLines(const QDomNode &node)
{
    QStringList lines;
    const QDomNamedNodeMap attributes = node.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        lines.append(QStringLiteral("  @") + nodeLine(attributes.item(i)));
    // Qt keeps attributes in a hash: their order is not part of the tree.
    std::sort(lines.begin(), lines.end());
    return lines;
}

/**
 * Every node of a document, one line each in document order with its depth: type, names,
 * namespace, value, attributes, and the document type with its entities and notations. Two
 * documents with equal dumps are the same tree for every reader of the DOM.
 */
inline QStringList domDump(const QDomDocument &document)
{
    QStringList lines;
    const QDomDocumentType doctype = document.doctype();
    lines.append(QStringLiteral("doctype ") + field(doctype.name()) + QLatin1Char(' ') + field(doctype.publicId())
                 + QLatin1Char(' ') + field(doctype.systemId()) + QLatin1Char(' ') + field(doctype.internalSubset()));
    for (QDomNode child = doctype.firstChild(); !child.isNull(); child = child.nextSibling())
        lines.append(QStringLiteral(" dtd ") + nodeLine(child));
    lines.append(QStringLiteral(" entities %1 notations %2").arg(doctype.entities().count()).arg(doctype.notations().count()));
    QDomNode node = document.firstChild();
    int depth = 0;
    while (!node.isNull()) {
        lines.append(QString(depth, QLatin1Char(' ')) + nodeLine(node));
        lines += attributeLines(node);
        if (node.hasChildNodes()) {
            node = node.firstChild();
            ++depth;
            continue;
        }
        while (!node.isNull() && node.nextSibling().isNull()) {
            node = node.parentNode();
            --depth;
        }
        if (!node.isNull())
            node = node.nextSibling();
    }
    return lines;
}

// The documents on which Qt 5's tree is known to be wrong, and the new reader's right.
inline QString knownQtFault(const QByteArray &bytes)
{
    // Qt truncates a reference to a character above U+FFFF to its low 16 bits.
    static const QRegularExpression reference(QStringLiteral("&#(x[0-9a-fA-F]+|[0-9]+);"));
    // The bytes as ASCII, and as the encoding a declaration names, which may write markup
    // differently (UTF-7).
    static const QRegularExpression declaration(QStringLiteral("^<\\?xml[^>]*encoding\\s*=\\s*['\"]([^'\"]+)"));
    QString text = QString::fromLatin1(bytes);
    const QRegularExpressionMatch declared = declaration.match(text);
    if (declared.hasMatch())
        text += Orvane::QtCompat::decodeText(bytes, declared.captured(1).toLatin1());
    for (auto references = reference.globalMatch(text); references.hasNext();) {
        const QString digits = references.next().captured(1);
        bool ok = false;
        const qulonglong value = digits.startsWith(QLatin1Char('x')) ? digits.mid(1).toULongLong(&ok, 16) : digits.toULongLong(&ok, 10);
        if (!ok || value > 0xFFFF)
            return QStringLiteral("a character reference above U+FFFF");
    }
    // Qt reads an encoding from a processing instruction at the start whose target begins with
    // "xml" ("<?xmlc encoding=...?>"), which is no XML declaration.
    static const QRegularExpression xmlNamedInstruction(QStringLiteral("^(\\x{EF}\\x{BB}\\x{BF})?<\\?xml[^\\s?]"));
    if (xmlNamedInstruction.match(text).hasMatch())
        return QStringLiteral("a processing instruction taken for the XML declaration");
    // Qt turns a declaration with an empty version into a processing instruction of the next
    // pseudo-attribute's name.
    static const QRegularExpression emptyVersion(QStringLiteral("^(\\x{EF}\\x{BB}\\x{BF})?<\\?xml\\s+version\\s*=\\s*(''|\"\")"));
    if (emptyVersion.match(text).hasMatch())
        return QStringLiteral("an XML declaration with an empty version");
    // Qt reads none of the entities the RSS 0.91 document type declares.
    if (bytes.contains("-//Netscape Communications//DTD RSS 0.91//EN"))
        return QStringLiteral("the RSS 0.91 document type");
    // Qt binds an attribute's prefix only to declarations written before it in its tag.
    static const QRegularExpression tag(QStringLiteral("<[A-Za-z_](?:[^<>\"']|\"[^\"]*\"|'[^']*')*>"));
    // An empty prefix (":a") takes the default namespace in Qt.
    static const QRegularExpression prefixed(QStringLiteral("\\s([A-Za-z_][\\w.-]*)?:[\\w.:-]+\\s*="));
    static const QRegularExpression defaultDeclaration(QStringLiteral("\\sxmlns\\s*="));
    for (auto tags = tag.globalMatch(text); tags.hasNext();) {
        const QString markup = tags.next().captured();
        for (auto attributes = prefixed.globalMatch(markup); attributes.hasNext();) {
            const QRegularExpressionMatch attribute = attributes.next();
            const QString prefix = attribute.captured(1);
            const bool declaredLater = prefix.isEmpty()
                                           ? defaultDeclaration.match(markup, attribute.capturedEnd()).hasMatch()
                                           : markup.indexOf(QStringLiteral("xmlns:") + prefix, attribute.capturedEnd()) >= 0;
            if (prefix != QLatin1String("xmlns") && prefix != QLatin1String("xml") && declaredLater)
                return QStringLiteral("a namespace declared after an attribute that uses it");
        }
    }
    // Under an external subset or a parameter entity reference, either of which may declare an
    // entity, Qt drops one it does not know from an attribute value; the reader keeps the
    // reference as written.
    static const QRegularExpression mayDeclareMore(
        QStringLiteral("<!DOCTYPE[^>\\[]*(SYSTEM|PUBLIC)|<!DOCTYPE.*%[^\\s%;<>\"']+;"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression referenceInValue(QStringLiteral("=\\s*(\"[^\"<]*|'[^'<]*)&[A-Za-z_]"));
    if (mayDeclareMore.match(text).hasMatch() && referenceInValue.match(text).hasMatch())
        return QStringLiteral("an entity an external subset may declare, in an attribute value");
    // A public identifier is compared with its white space collapsed, as the XML recommendation
    // says and expat reports it; Qt keeps line breaks and runs of spaces as written.
    static const QRegularExpression publicIdSpace(QStringLiteral("PUBLIC\\s*(\"[^\"]*(\\s\\s|[\t\r\n])|'[^']*(\\s\\s|[\t\r\n])|[\"']\\s|\"[^\"]*\\s\"|'[^']*\\s')"));
    if (publicIdSpace.match(text).hasMatch())
        return QStringLiteral("white space in a public identifier");
    // Expat normalises line breaks in an internal entity's value, where Qt keeps carriage returns.
    static const QRegularExpression entityWithReturn(QStringLiteral("<!ENTITY[^>]*\r"));
    if (entityWithReturn.match(text).hasMatch())
        return QStringLiteral("a carriage return in an entity value");
    return QString();
}

// The first line where two dumps differ, for a failure message.
inline QByteArray firstDifference(const QStringList &ours, const QStringList &qt)
{
    int i = 0;
    while (i < ours.size() && i < qt.size() && ours.at(i) == qt.at(i))
        ++i;
    return ("line " + QString::number(i) + "\n ours: " + ours.value(i) + "\n   qt: " + qt.value(i)).toUtf8();
}

} // namespace OrvaneTest

#endif
