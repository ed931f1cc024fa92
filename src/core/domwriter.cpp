#include "domwriter_p.h"
#include "qtcompat_p.h"

#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QSet>
#include <QVector>

#include <algorithm>

namespace Orvane {

namespace {

// The element's attributes ordered by qualified name; false if one of them is not an attribute.
bool attributesByName(const QDomElement &element, QVector<QDomAttr> *attributes)
{
    const QDomNamedNodeMap map = element.attributes();
    const int count = map.count();
    attributes->reserve(count);
    for (int i = 0; i < count; ++i) {
        const QDomAttr attribute = map.item(i).toAttr();
        if (attribute.isNull())
            return false;
        attributes->append(attribute);
    }
    std::sort(attributes->begin(), attributes->end(),
              [](const QDomAttr &a, const QDomAttr &b) { return a.nodeName() < b.nodeName(); });
    return true;
}

// The name a node stores besides its prefix: what save() writes, after "prefix:" where it
// writes one. nodeName() joins the two when there is a prefix, also one without a namespace
// (an undeclared prefix), which save() then leaves out.
QString storedName(const QDomNode &node, const QString &prefix)
{
    const QString name = node.nodeName();
    return prefix.isEmpty() ? name : name.mid(prefix.size() + 1);
}

// Mirrors QDomNode::save() with indent 1 (what operator<< on a QTextStream uses).
class DomWriter
{
public:
    DomWriter(QString &out, const QtCompat::LocaleEncoding &encoding)
        : m_out(out)
        , m_encoding(encoding)
    {
    }

    bool writeNode(const QDomNode &node, int depth)
    {
        if (node.isElement())
            return writeElement(node.toElement(), depth);
        if (node.isCDATASection()) {
            const QString value = node.nodeValue();
            if (value.contains(QLatin1String("]]>")))
                return false;
            m_out += QLatin1String("<![CDATA[");
            m_out += value;
            m_out += QLatin1String("]]>");
            return true;
        }
        if (node.isText()) {
            const QDomNode parent = node.parentNode();
            encode(node.nodeValue(), !parent.isElement(), false, true);
            return true;
        }
        return false;
    }

private:
    bool writeElement(const QDomElement &element, int depth)
    {
        if (!element.previousSibling().isText())
            indent(depth);

        const QString namespaceURI = element.namespaceURI();
        const QString elementPrefix = element.prefix();
        const QString qualifiedName = namespaceURI.isNull() ? storedName(element, elementPrefix) : element.nodeName();
        m_out += QLatin1Char('<');
        m_out += qualifiedName;
        if (!namespaceURI.isNull()) {
            const QString &prefix = elementPrefix;
            if (prefix.isEmpty()) {
                m_out += QLatin1String(" xmlns");
            } else {
                m_out += QLatin1String(" xmlns:");
                m_out += prefix;
            }
            m_out += QLatin1String("=\"");
            encode(namespaceURI, true, false, false);
            m_out += QLatin1Char('"');
        }

        // Qt keeps attributes in a hash seeded afresh in every process, and save() writes them in
        // its order; written by name instead, the same element gives the same markup in every run
        // (content digests and stored ids depend on it).
        QVector<QDomAttr> attributes;
        if (!attributesByName(element, &attributes))
            return false;
        QSet<QString> declaredPrefixes;
        for (const QDomAttr &attribute : attributes) {
            m_out += QLatin1Char(' ');
            const QString attributeNamespace = attribute.namespaceURI();
            const QString prefix = attribute.prefix();
            if (attributeNamespace.isNull()) {
                m_out += storedName(attribute, prefix);
                m_out += QLatin1String("=\"");
                encode(attribute.value(), true, true, false);
                m_out += QLatin1Char('"');
                continue;
            }
            m_out += prefix;
            m_out += QLatin1Char(':');
            m_out += storedName(attribute, prefix);
            m_out += QLatin1String("=\"");
            encode(attribute.value(), true, true, false);
            m_out += QLatin1Char('"');
            const QDomElement owner = attribute.ownerElement();
            if ((owner.isNull() || owner.prefix() != prefix) && !declaredPrefixes.contains(prefix)) {
                m_out += QLatin1String(" xmlns:");
                m_out += prefix;
                m_out += QLatin1String("=\"");
                encode(attributeNamespace, true, true, false);
                m_out += QLatin1Char('"');
                declaredPrefixes.insert(prefix);
            }
        }

        const QDomNode first = element.firstChild();
        if (!first.isNull()) {
            m_out += QLatin1Char('>');
            if (!first.isText())
                m_out += QLatin1Char('\n');
            QDomNode last;
            for (QDomNode child = first; !child.isNull(); child = child.nextSibling()) {
                if (!writeNode(child, depth + 1))
                    return false;
                last = child;
            }
            if (!last.isText())
                indent(depth);
            m_out += QLatin1String("</");
            m_out += qualifiedName;
            m_out += QLatin1Char('>');
        } else {
            m_out += QLatin1String("/>");
        }
        if (!element.nextSibling().isText())
            m_out += QLatin1Char('\n');
        return true;
    }

    void indent(int depth)
    {
        for (int i = 0; i < depth; ++i)
            m_out += QLatin1Char(' ');
    }

    // The escaping of Qt's encodeText(), in its order of tests.
    void encode(const QString &text, bool encodeQuotes, bool normalizeAttribute, bool encodeCarriageReturns)
    {
        const int start = m_out.size();
        m_out.reserve(start + text.size());
        const QChar *const begin = text.constData();
        const int size = text.size();
        int i = 0;
        while (i < size) {
            // Copy the run of characters that need no thought in one go.
            int run = i;
            while (run < size && !needsThought(begin[run].unicode()))
                ++run;
            if (run > i) {
                m_out.append(begin + i, run - i);
                i = run;
                if (i == size)
                    break;
            }
            const QChar c = begin[i++];
            const ushort u = c.unicode();
            if (u == '<') {
                m_out += QLatin1String("&lt;");
            } else if (encodeQuotes && u == '"') {
                m_out += QLatin1String("&quot;");
            } else if (u == '&') {
                m_out += QLatin1String("&amp;");
            } else if (u == '>' && m_out.size() - start >= 2 && m_out.at(m_out.size() - 1) == QLatin1Char(']')
                       && m_out.at(m_out.size() - 2) == QLatin1Char(']')) {
                m_out += QLatin1String("&gt;");
            } else if (normalizeAttribute && (u == 0xA || u == 0xD || u == 0x9)) {
                characterReference(u);
            } else if (encodeCarriageReturns && u == 0xD) {
                m_out += QLatin1String("&#xd;");
            } else if (u < 0x80 || m_encoding.canEncode(c)) {
                m_out += c;
            } else {
                characterReference(u);
            }
        }
    }

    // ASCII characters that encode() may have to replace; the others pass unchanged.
    static bool needsThought(ushort u)
    {
        return u >= 0x80 || u == '<' || u == '>' || u == '"' || u == '&' || u == 0x9 || u == 0xA || u == 0xD;
    }

    void characterReference(ushort unit)
    {
        m_out += QLatin1String("&#x");
        m_out += QString::number(unit, 16);
        m_out += QLatin1Char(';');
    }

    QString &m_out;
    const QtCompat::LocaleEncoding &m_encoding;
};

} // namespace

bool writeDomNode(const QDomNode &node, QString &markup)
{
    // A QTextStream on a string takes the locale's codec in Qt 5, and save() escapes by it.
    const QtCompat::LocaleEncoding encoding;
    if (!encoding.isAsciiCompatible())
        return false;
    const int size = markup.size();
    DomWriter writer(markup, encoding);
    if (!writer.writeNode(node, 1)) {
        markup.truncate(size);
        return false;
    }
    return true;
}

} // namespace Orvane
