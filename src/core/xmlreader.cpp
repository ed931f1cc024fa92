#include "xmlreader_p.h"

#include "namespacetable_p.h"
#include "qtcompat_p.h"
#include "xmlencoding_p.h"

#include <Orvane/constants.h>

#include <QHash>
#include <QStringView>
#include <QVector>

// Debian's expat is built with DTD support; this makes its header declare what goes with it.
#ifndef XML_DTD
#  define XML_DTD
#endif
#include <expat.h>

#include <cstring>
#include <string>
#include <unordered_map>

// The DOM is built here from libexpat's events rather than by Qt's reader, which recurses once
// per element level, has no bound on entity expansion and, checked by a separate pre-scan, could
// be led past any limit by markup the two read differently. Expat is non-recursive, checks
// duplicate attributes in linear time and reports every element, also those from entities, so
// every limit is counted on what the DOM really gets.
//
// Namespaces are resolved here, not by expat, to build Qt's tree: Qt drops the declarations
// from the attributes. Qt also keeps carriage returns and literal white space in text and
// attribute values, which expat normalises; they are read back from the input.

namespace Orvane {

namespace {

const char rss091PublicId[] = "-//Netscape Communications//DTD RSS 0.91//EN";

// The entities the RSS 0.91 DTD declares: HTML 4's Latin-1 set, U+00A0 to U+00FF in order.
const char *const latin1EntityNames[] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

static_assert(sizeof(latin1EntityNames) / sizeof(latin1EntityNames[0]) == 0x100 - 0xA0,
              "one name per character from U+00A0 to U+00FF");

// The RSS 0.91 DTD's entity declarations: each name stands for the character at its place.
QByteArray rss091Declarations()
{
    QByteArray dtd;
    int codePoint = 0xA0;
    for (const char *name : latin1EntityNames)
        dtd += "<!ENTITY " + QByteArray(name) + " \"&#" + QByteArray::number(codePoint++) + ";\">\n";
    return dtd;
}

// The character one of XML's five predefined entities stands for; 0 for any other name.
char predefinedEntity(const QByteArray &name)
{
    static const struct
    {
        const char *name;
        char character;
    } entities[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto &entity : entities) {
        if (name == entity.name)
            return entity.character;
    }
    return 0;
}

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isXmlSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

bool isWhiteSpaceOnly(const std::string &text)
{
    for (const char c : text) {
        if (!isXmlSpace(c))
            return false;
    }
    return true;
}

// QString::fromUtf8 drops a byte order mark at the start, which in a text is a character.
QString fromUtf8(const char *text, qsizetype length)
{
    qsizetype marks = 0;
    while (length - 3 * marks >= 3 && std::memcmp(text + 3 * marks, "\xEF\xBB\xBF", 3) == 0)
        ++marks;
    if (marks == 0)
        return QString::fromUtf8(text, int(length));
    return QString(int(marks), QChar(0xFEFF)) + QString::fromUtf8(text + 3 * marks, int(length - 3 * marks));
}

QString fromUtf8(const char *text)
{
    return fromUtf8(text, qsizetype(std::strlen(text)));
}

// A literal of a synthesised document type declaration.
QString quoted(const QString &literal)
{
    const QChar quote = literal.contains(QLatin1Char('\'')) ? QLatin1Char('"') : QLatin1Char('\'');
    return quote + literal + quote;
}

// An external identifier as a declaration writes it: SYSTEM 's', PUBLIC 'p' 's', or PUBLIC 'p'.
QString externalId(const QString &publicId, const QString &systemId)
{
    if (publicId.isNull())
        return QStringLiteral("SYSTEM ") + quoted(systemId);
    QString id = QStringLiteral("PUBLIC ") + quoted(publicId);
    if (!systemId.isEmpty())
        id += QLatin1Char(' ') + quoted(systemId);
    return id;
}

struct Attribute
{
    QString qName;
    QString value;
};

// A qualified name as written, with its prefix and local name, one string each.
struct SharedName
{
    QString qName;
    QString prefix; // null when unprefixed
    QString localName;
};

// A comment or processing instruction before the document element, kept until the document
// exists (it is made at the document element, when the document type is known).
struct PrologNode
{
    bool isComment;
    QString target;
    QString data;
};

class DomBuilder
{
public:
    DomBuilder(const QByteArray &input, const MarkupLimits &limits, const XmlNamespaceHandling &namespaces)
        : m_input(input), m_limits(limits), m_namespaceHandling(namespaces)
    {
    }

    ~DomBuilder()
    {
        if (m_parser)
            XML_ParserFree(m_parser);
    }

    QDomDocument read(XmlReadError *error);

private:
    static DomBuilder *self(void *data) { return static_cast<DomBuilder *>(data); }

    void setUpParser();
    void fail(XmlReadError::Limit limit, const QString &message);
    QString entityExpansionMessage() const
    {
        return QStringLiteral("entity expansion too large (more than %1 times the document)").arg(m_limits.expansionFactor);
    }
    bool failed() const { return m_error.limit != XmlReadError::None || !m_error.message.isNull(); }

    // Handlers
    void xmlDeclaration(const char *version, const char *encoding, int standalone);
    void startDoctype(const char *name, const char *systemId, const char *publicId);
    void entityDeclaration(const char *name, bool parameter, const char *value, int valueLength,
                           const char *systemId, const char *publicId, const char *notation);
    void notationDeclaration(const char *name, const char *systemId, const char *publicId);
    int externalEntity(const char *context, const char *systemId, const char *publicId);
    void skippedEntity(const char *name, bool parameter);
    void startElement(const char *name, const char **attributes);
    void endElement();
    void characters(const char *text, int length);
    void comment(const char *text);
    void processingInstruction(const char *target, const char *data);
    void startCdata();
    void endCdata();

    // Building
    void flushText();
    bool countText(qint64 length);
    void appendToParent(const QDomNode &node);
    void createDocument();
    QString rawMarkup(qsizetype prefix, qsizetype suffix) const;
    bool rawAttributes(QVector<Attribute> *attributes) const;
    QString expandRawValue(const char *begin, const char *end, int depth) const;
    QString namespaceOf(QStringView prefix);
    QString undeclaredPrefix(QStringView prefix);
    const SharedName &sharedName(const char *name);
    QString sharedNamespace(const QString &uri);
    QByteArray undeclaredEntityAt(const char *begin, const char *end) const;

    const QByteArray &m_input;
    const MarkupLimits m_limits;
    const XmlNamespaceHandling m_namespaceHandling;
    XML_Parser m_parser = nullptr;
    XmlReadError m_error;

    QDomDocument m_document;
    bool m_documentCreated = false;
    QVector<PrologNode> m_prolog;
    QVector<QDomNode> m_open;
    std::string m_text;
    bool m_inCdata = false;
    qint64 m_documentText = 0;
    qint64 m_textBudget = 0;

    // Namespace scopes: the declarations in force, innermost last, and how many each open
    // element added.
    QVector<QPair<QString, QString>> m_bindings;
    QVector<int> m_bindingsAdded;

    // The document type declaration, synthesised for Qt to build the DOM's doctype node.
    bool m_hasDoctype = false;
    QString m_doctypeName;
    QString m_doctypePublicId;
    QString m_doctypeSystemId;
    QString m_doctypeDeclarations;
    int m_entityDeclarations = 0;
    bool m_readingBuiltInDtd = false;
    QHash<QByteArray, QByteArray> m_internalEntities;
    QHash<QByteArray, QByteArray> m_externalEntitySystemIds;

    // One string per distinct element or attribute name, prefix, local name and namespace URI:
    // a node keeps a copy of the strings it is given, so large documents hold each name once
    // instead of once per node. The names are looked up by their bytes through one reused key,
    // which costs no allocation per tag.
    std::unordered_map<std::string, SharedName> m_names;
    // The current start tag's attributes, kept between tags so that their storage is reused.
    QVector<Attribute> m_parsedAttributes;
    QVector<Attribute> m_rawAttributes;
    QVector<Attribute> m_plainAttributes;
    std::string m_nameKey;
    QHash<QString, QString> m_prefixes;
    QHash<QString, QString> m_namespaces;
    const QString m_xmlNamespace = xmlNamespace();
};

void DomBuilder::setUpParser()
{
    // The bytes are UTF-8 by now, whatever the declaration says.
    m_parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(m_parser, this);
    XML_SetParamEntityParsing(m_parser, XML_PARAM_ENTITY_PARSING_UNLESS_STANDALONE);
    XML_SetXmlDeclHandler(m_parser, [](void *d, const char *version, const char *encoding, int standalone) {
        self(d)->xmlDeclaration(version, encoding, standalone);
    });
    XML_SetStartDoctypeDeclHandler(
        m_parser, [](void *d, const char *name, const char *systemId, const char *publicId, int) {
            self(d)->startDoctype(name, systemId, publicId);
        });
    XML_SetEntityDeclHandler(m_parser, [](void *d, const char *name, int parameter, const char *value, int valueLength,
                                          const char *, const char *systemId, const char *publicId,
                                          const char *notation) {
        self(d)->entityDeclaration(name, parameter, value, valueLength, systemId, publicId, notation);
    });
    XML_SetNotationDeclHandler(m_parser, [](void *d, const char *name, const char *, const char *systemId,
                                            const char *publicId) {
        self(d)->notationDeclaration(name, systemId, publicId);
    });
    XML_SetExternalEntityRefHandler(m_parser, [](XML_Parser p, const char *context, const char *, const char *systemId,
                                                 const char *publicId) {
        return self(XML_GetUserData(p))->externalEntity(context, systemId, publicId);
    });
    XML_SetSkippedEntityHandler(m_parser, [](void *d, const char *name, int parameter) {
        self(d)->skippedEntity(name, parameter);
    });
    XML_SetElementHandler(
        m_parser, [](void *d, const char *name, const char **attributes) { self(d)->startElement(name, attributes); },
        [](void *d, const char *) { self(d)->endElement(); });
    XML_SetCharacterDataHandler(m_parser, [](void *d, const char *text, int length) { self(d)->characters(text, length); });
    XML_SetCommentHandler(m_parser, [](void *d, const char *text) { self(d)->comment(text); });
    XML_SetProcessingInstructionHandler(m_parser, [](void *d, const char *target, const char *data) {
        self(d)->processingInstruction(target, data);
    });
    XML_SetCdataSectionHandler(
        m_parser, [](void *d) { self(d)->startCdata(); }, [](void *d) { self(d)->endCdata(); });
    // Expat's own guard against amplification stays on, as a second line behind the count here.
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(m_parser, float(m_limits.expansionFactor + 1));
    XML_SetBillionLaughsAttackProtectionActivationThreshold(
        m_parser, static_cast<unsigned long long>(m_limits.expansionAllowance) * 4);
}

QDomDocument DomBuilder::read(XmlReadError *error)
{
    m_textBudget = qint64(m_input.size()) * (m_limits.expansionFactor + 1) + m_limits.expansionAllowance;
    setUpParser();
    const bool parsed = XML_Parse(m_parser, m_input.constData(), int(m_input.size()), XML_TRUE) == XML_STATUS_OK;
    if (!parsed && !failed()) {
        const XML_Error code = XML_GetErrorCode(m_parser);
        QString message = fromUtf8(XML_ErrorString(code));
        if (code == XML_ERROR_UNDEFINED_ENTITY) {
            // Name the entity, as the error is most often an HTML entity XML does not know.
            const XML_Index at = XML_GetCurrentByteIndex(m_parser);
            const char *begin = m_input.constData() + at;
            const char *end = m_input.constData() + m_input.size();
            const QByteArray name = undeclaredEntityAt(begin, end);
            if (!name.isEmpty())
                message = QStringLiteral("undeclared entity &%1;").arg(QString::fromUtf8(name));
        }
        if (code == XML_ERROR_AMPLIFICATION_LIMIT_BREACH)
            fail(XmlReadError::EntityExpansion, entityExpansionMessage());
        else
            fail(XmlReadError::None, message);
    }
    if (failed()) {
        *error = m_error;
        return QDomDocument();
    }
    return m_document;
}

void DomBuilder::fail(XmlReadError::Limit limit, const QString &message)
{
    if (failed())
        return;
    m_error.limit = limit;
    m_error.message = message;
    m_error.line = int(XML_GetCurrentLineNumber(m_parser));
    m_error.column = int(XML_GetCurrentColumnNumber(m_parser)) + 1;
    XML_StopParser(m_parser, XML_FALSE);
}

void DomBuilder::xmlDeclaration(const char *version, const char *encoding, int standalone)
{
    if (!version)
        return; // the text declaration of an external entity
    // Qt writes the declaration back as a processing instruction, in single quotes.
    QString data = QStringLiteral("version='%1'").arg(fromUtf8(version));
    if (encoding)
        data += QStringLiteral(" encoding='%1'").arg(fromUtf8(encoding));
    if (standalone >= 0)
        data += standalone ? QStringLiteral(" standalone='yes'") : QStringLiteral(" standalone='no'");
    m_prolog.append({false, QStringLiteral("xml"), data});
}

void DomBuilder::startDoctype(const char *name, const char *systemId, const char *publicId)
{
    m_hasDoctype = true;
    m_doctypeName = fromUtf8(name);
    m_doctypeSystemId = systemId ? fromUtf8(systemId) : QString();
    // An empty public identifier is one all the same: Qt writes PUBLIC "" for it.
    m_doctypePublicId = publicId ? fromUtf8(publicId) : QString();
    if (publicId && m_doctypePublicId.isNull())
        m_doctypePublicId = QLatin1String("");
}

void DomBuilder::entityDeclaration(const char *name, bool parameter, const char *value, int valueLength,
                                   const char *systemId, const char *publicId, const char *notation)
{
    if (m_readingBuiltInDtd) {
        // The internal subset comes first, and its declarations win.
        if (!m_internalEntities.contains(QByteArray(name)))
            m_internalEntities.insert(QByteArray(name), QByteArray(value, valueLength));
        return;
    }
    if (++m_entityDeclarations > m_limits.maxEntities) {
        fail(XmlReadError::EntityDeclarations, QStringLiteral("more than %1 entity declarations").arg(m_limits.maxEntities));
        return;
    }
    // Declarations a parameter entity holds are counted here one by one as they are read. Qt
    // lists the external ones, as it lists external general entities.
    if (parameter && value)
        return;
    if (value) {
        if (valueLength > m_limits.maxTextLength) {
            fail(XmlReadError::TextLength, QStringLiteral("entity value longer than %1").arg(m_limits.maxTextLength));
            return;
        }
        m_internalEntities.insert(QByteArray(name), QByteArray(value, valueLength));
        return;
    }
    // Qt's DOM lists the external entities and the notations, in document order.
    const QString id = externalId(publicId ? fromUtf8(publicId) : QString(), fromUtf8(systemId));
    m_doctypeDeclarations += QStringLiteral("<!ENTITY %1%2 %3%4>\n")
                                 .arg(parameter ? QStringLiteral("% ") : QString(), fromUtf8(name), id,
                                      notation ? QStringLiteral(" NDATA ") + fromUtf8(notation) : QString());
    if (!notation && !parameter)
        m_externalEntitySystemIds.insert(QByteArray(name), QByteArray(systemId));
}

void DomBuilder::notationDeclaration(const char *name, const char *systemId, const char *publicId)
{
    if (m_readingBuiltInDtd)
        return;
    const QString pub = publicId ? fromUtf8(publicId) : QString();
    const QString sys = systemId ? fromUtf8(systemId) : QString();
    m_doctypeDeclarations += QStringLiteral("<!NOTATION %1 %2>\n").arg(fromUtf8(name), externalId(pub, sys));
}

int DomBuilder::externalEntity(const char *context, const char *systemId, const char *publicId)
{
    if (!context) {
        // The external subset: nothing is fetched, but the RSS 0.91 DTD's entities are known.
        if (!publicId || std::strcmp(publicId, rss091PublicId) != 0)
            return XML_STATUS_OK;
        static const QByteArray declarations = rss091Declarations();
        XML_Parser dtdParser = XML_ExternalEntityParserCreate(m_parser, nullptr, "UTF-8");
        if (!dtdParser)
            return XML_STATUS_ERROR;
        m_readingBuiltInDtd = true;
        const bool ok = XML_Parse(dtdParser, declarations.constData(), int(declarations.size()), XML_TRUE) == XML_STATUS_OK;
        m_readingBuiltInDtd = false;
        XML_ParserFree(dtdParser);
        return ok ? XML_STATUS_OK : XML_STATUS_ERROR;
    }
    // A reference to an external parsed entity in content, which is not fetched: Qt keeps it as
    // an empty entity reference node. Expat passes the open entities' names first in the context.
    const QByteArray contextBytes(context);
    QByteArray name;
    for (const QByteArray &part : contextBytes.split('\f')) {
        if (!part.contains('=') && m_externalEntitySystemIds.value(part) == systemId) {
            name = part;
            break;
        }
    }
    // Unlike an undeclared entity, Qt puts it before the text around it, which stays one node.
    if (!m_open.isEmpty())
        m_open.last().appendChild(m_document.createEntityReference(QString::fromUtf8(name)));
    return XML_STATUS_OK;
}

void DomBuilder::skippedEntity(const char *name, bool parameter)
{
    if (parameter || m_open.isEmpty())
        return;
    flushText();
    appendToParent(m_document.createEntityReference(fromUtf8(name)));
}

void DomBuilder::createDocument()
{
    m_documentCreated = true;
    if (m_hasDoctype) {
        // The doctype node and its entities and notations can only be made by Qt's own reader:
        // it reads a document type declaration of just those, which is small and bounded.
        QString skeleton = QStringLiteral("<!DOCTYPE ") + m_doctypeName;
        if (!m_doctypeSystemId.isNull() || !m_doctypePublicId.isNull())
            skeleton += QLatin1Char(' ') + externalId(m_doctypePublicId, m_doctypeSystemId);
        if (!m_doctypeDeclarations.isEmpty())
            skeleton += QStringLiteral(" [\n") + m_doctypeDeclarations + QLatin1Char(']');
        skeleton += QStringLiteral("><x/>");
        if (QtCompat::setDomContent(m_document, skeleton))
            m_document.removeChild(m_document.documentElement());
        // Qt 6's reader names the doctype by its local name and keeps the internal subset as
        // text; there the doctype is made bare, with the name and identifiers Qt 5 gives it.
        const QDomDocumentType doctype = m_document.doctype();
        if (doctype.name() != m_doctypeName || !doctype.internalSubset().isEmpty())
            m_document = QDomDocument(QDomImplementation().createDocumentType(m_doctypeName, m_doctypePublicId, m_doctypeSystemId));
    }
    for (const PrologNode &node : qAsConst(m_prolog)) {
        if (node.isComment)
            m_document.appendChild(m_document.createComment(node.data));
        else
            m_document.appendChild(m_document.createProcessingInstruction(node.target, node.data));
    }
    m_prolog.clear();
}

void DomBuilder::appendToParent(const QDomNode &node)
{
    if (m_open.isEmpty())
        m_document.appendChild(node);
    else
        m_open.last().appendChild(node);
}

// The markup the current event stands for, as written, without its first and last
// characters (for example "<!--" and "-->"); null when the event comes from an entity.
QString DomBuilder::rawMarkup(qsizetype prefix, qsizetype suffix) const
{
    const XML_Index at = XML_GetCurrentByteIndex(m_parser);
    const int count = XML_GetCurrentByteCount(m_parser);
    if (at < 0 || count < prefix + suffix || m_input.at(int(at)) != '<')
        return QString();
    return fromUtf8(m_input.constData() + at + prefix, count - prefix - suffix);
}

bool DomBuilder::countText(qint64 length)
{
    m_documentText += length;
    if (length > m_limits.maxTextLength) {
        fail(XmlReadError::TextLength, QStringLiteral("text longer than %1").arg(m_limits.maxTextLength));
        return false;
    }
    if (m_documentText > m_limits.maxDocumentText) {
        fail(XmlReadError::TextLength, QStringLiteral("more than %1 of text in the document").arg(m_limits.maxDocumentText));
        return false;
    }
    if (m_documentText > m_textBudget) {
        fail(XmlReadError::EntityExpansion, entityExpansionMessage());
        return false;
    }
    return true;
}

void DomBuilder::characters(const char *text, int length)
{
    if (m_open.isEmpty())
        return;
    if (length == 1 && *text == '\n') {
        // Expat reports each line break as one line feed; Qt keeps what was written.
        const XML_Index at = XML_GetCurrentByteIndex(m_parser);
        if (at >= 0 && m_input.at(int(at)) == '\r') {
            const bool pair = XML_GetCurrentByteCount(m_parser) == 2;
            if (!countText(pair ? 2 : 1))
                return;
            m_text.append(pair ? "\r\n" : "\r");
            return;
        }
    }
    if (!countText(length))
        return;
    if (qint64(m_text.size()) + length > m_limits.maxTextLength) {
        fail(XmlReadError::TextLength, QStringLiteral("text longer than %1").arg(m_limits.maxTextLength));
        return;
    }
    m_text.append(text, size_t(length));
}

// Text between two pieces of markup becomes one node, as in Qt, unless it is all white space.
void DomBuilder::flushText()
{
    if (m_inCdata || m_text.empty())
        return;
    if (!isWhiteSpaceOnly(m_text) && !m_open.isEmpty())
        m_open.last().appendChild(m_document.createTextNode(fromUtf8(m_text.data(), qsizetype(m_text.size()))));
    m_text.clear();
}

void DomBuilder::startCdata()
{
    flushText();
    m_inCdata = true;
}

void DomBuilder::endCdata()
{
    m_inCdata = false;
    if (!m_open.isEmpty())
        m_open.last().appendChild(m_document.createCDATASection(fromUtf8(m_text.data(), qsizetype(m_text.size()))));
    m_text.clear();
}

void DomBuilder::comment(const char *text)
{
    flushText();
    QString data = fromUtf8(text);
    if (data.contains(QLatin1Char('\n'))) {
        const QString raw = rawMarkup(4, 3);
        if (!raw.isNull())
            data = raw;
    }
    if (!m_documentCreated) {
        m_prolog.append({true, QString(), data});
        return;
    }
    appendToParent(m_document.createComment(data));
}

void DomBuilder::processingInstruction(const char *target, const char *data)
{
    flushText();
    QString text = fromUtf8(data);
    if (text.contains(QLatin1Char('\n'))) {
        const QString raw = rawMarkup(2, 2);
        if (!raw.isNull()) {
            // The target, then white space, then the data as written.
            int at = 0;
            while (at < raw.size() && !isXmlSpace(raw.at(at)))
                ++at;
            while (at < raw.size() && isXmlSpace(raw.at(at)))
                ++at;
            text = raw.mid(at);
        }
    }
    const QString name = fromUtf8(target);
    if (!m_documentCreated) {
        m_prolog.append({false, name, text});
        return;
    }
    appendToParent(m_document.createProcessingInstruction(name, text));
}

QString DomBuilder::namespaceOf(QStringView prefix)
{
    for (int i = m_bindings.size() - 1; i >= 0; --i) {
        if (m_bindings.at(i).first == prefix)
            return m_bindings.at(i).second;
    }
    if (prefix == QLatin1String("xml"))
        return m_xmlNamespace;
    if (!prefix.isEmpty())
        return undeclaredPrefix(prefix);
    // No default namespace.
    return QString();
}

// A prefix no declaration in scope binds: an error of namespace well-formedness, or, where
// asked, bound for the rest of the document and reported.
QString DomBuilder::undeclaredPrefix(QStringView prefix)
{
    const QString name = prefix.toString();
    if (!m_namespaceHandling.bindUndeclaredPrefixes) {
        fail(XmlReadError::None, QStringLiteral("undeclared namespace prefix %1").arg(name));
        return QString();
    }
    QString uri = wellKnownPrefixNamespace(name);
    if (uri.isNull())
        uri = undeclaredPrefixNamespace(name);
    uri = sharedNamespace(uri);
    // Bound at the bottom of the scopes, as if the document element declared it.
    m_bindings.prepend({name, uri});
    if (!m_bindingsAdded.isEmpty())
        ++m_bindingsAdded.first();
    if (m_namespaceHandling.boundPrefixes)
        m_namespaceHandling.boundPrefixes->insert(name, uri);
    return uri;
}

const SharedName &DomBuilder::sharedName(const char *name)
{
    m_nameKey.assign(name);
    const auto known = m_names.find(m_nameKey);
    if (known != m_names.end())
        return known->second;
    SharedName shared;
    shared.qName = fromUtf8(m_nameKey.data(), qsizetype(m_nameKey.size()));
    const int colon = shared.qName.indexOf(QLatin1Char(':'));
    if (colon > 0) {
        QString &prefix = m_prefixes[shared.qName.left(colon)];
        if (prefix.isNull())
            prefix = shared.qName.left(colon);
        shared.prefix = prefix;
        shared.localName = shared.qName.mid(colon + 1);
    } else {
        shared.localName = shared.qName;
    }
    return m_names.emplace(m_nameKey, std::move(shared)).first->second;
}

QString DomBuilder::sharedNamespace(const QString &uri)
{
    if (uri.isEmpty())
        return uri;
    const auto known = m_namespaces.constFind(uri);
    if (known != m_namespaces.constEnd())
        return known.value();
    const QString shared = m_namespaceHandling.canonicalNamespaces ? canonicalNamespace(uri) : uri;
    m_namespaces.insert(uri, shared);
    return shared;
}

void DomBuilder::startElement(const char *name, const char **attributes)
{
    flushText();
    if (m_open.size() >= m_limits.maxDepth) {
        fail(XmlReadError::Depth, QStringLiteral("elements nested deeper than %1 levels").arg(m_limits.maxDepth));
        return;
    }
    // Qt does not add the defaults an attribute list declaration gives.
    const int count = XML_GetSpecifiedAttributeCount(m_parser) / 2;
    if (count > m_limits.maxAttributes) {
        fail(XmlReadError::Attributes, QStringLiteral("more than %1 attributes on an element").arg(m_limits.maxAttributes));
        return;
    }
    // Attribute values as Qt reads them: expat's, unless the markup holds white space other
    // than spaces or references, which Qt keeps or expands differently.
    QVector<Attribute> &parsed = m_parsedAttributes;
    parsed.clear();
    for (int i = 0; i < count; ++i)
        parsed.append({sharedName(attributes[2 * i]).qName, fromUtf8(attributes[2 * i + 1])});
    QVector<Attribute> &raw = m_rawAttributes;
    raw.clear();
    if (rawAttributes(&raw) && raw.size() == parsed.size()) {
        for (int i = 0; i < count; ++i) {
            if (!raw.at(i).value.isNull())
                parsed[i].value = raw.at(i).value;
        }
    }
    int added = 0;
    QVector<Attribute> &plain = m_plainAttributes;
    plain.clear();
    for (const Attribute &attribute : qAsConst(parsed)) {
        if (!countText(attribute.value.size()))
            return;
        if (attribute.qName == QLatin1String("xmlns")) {
            m_bindings.append({QString(), sharedNamespace(attribute.value)});
        } else if (attribute.qName.startsWith(QLatin1String("xmlns:"))) {
            m_bindings.append({attribute.qName.mid(6), sharedNamespace(attribute.value)});
        } else {
            plain.append(attribute);
            continue;
        }
        ++added;
    }
    m_bindingsAdded.append(added);
    if (m_bindings.size() > m_limits.maxNamespaceDeclarations) {
        fail(XmlReadError::NamespaceDeclarations,
             QStringLiteral("more than %1 namespace declarations in scope").arg(m_limits.maxNamespaceDeclarations));
        return;
    }

    if (!m_documentCreated)
        createDocument();
    const SharedName &qualified = sharedName(name);
    QDomElement element;
    const int colon = qualified.prefix.isNull() ? -1 : qualified.prefix.size();
    const QString ns = namespaceOf(colon < 0 ? QStringView() : QStringView(qualified.prefix));
    // A local name with a colon of its own ("a:b:c") would be split again by Qt.
    if (colon > 0 && !ns.isNull() && !qualified.localName.contains(QLatin1Char(':'))) {
        // Made from the local name, the element shares it and the prefix instead of splitting
        // the qualified name into two strings of its own; the tree is the same.
        element = m_document.createElementNS(ns, qualified.localName);
        element.setPrefix(qualified.prefix);
    } else {
        element = m_document.createElementNS(ns, qualified.qName);
        if (colon > 0) // an undeclared prefix, split off by Qt; the element takes the shared one
            element.setPrefix(qualified.prefix);
    }
    for (const Attribute &attribute : qAsConst(plain)) {
        const int attributeColon = attribute.qName.indexOf(QLatin1Char(':'));
        const QString attributeNs =
            attributeColon < 0 ? QString() : namespaceOf(QStringView(attribute.qName).left(attributeColon));
        element.setAttributeNS(attributeNs, attribute.qName, attribute.value);
    }
    appendToParent(element);
    m_open.append(element);
}

void DomBuilder::endElement()
{
    flushText();
    if (m_open.isEmpty())
        return;
    m_open.removeLast();
    m_bindings.resize(m_bindings.size() - m_bindingsAdded.takeLast());
}

// The attributes of the current start tag as written, in order; an attribute's value is null
// unless the written form differs from what expat reports for it. False when the tag comes
// from an entity's replacement text.
bool DomBuilder::rawAttributes(QVector<Attribute> *attributes) const
{
    const XML_Index at = XML_GetCurrentByteIndex(m_parser);
    const int count = XML_GetCurrentByteCount(m_parser);
    if (at < 0 || count < 2 || m_input.at(int(at)) != '<')
        return false;
    const char *p = m_input.constData() + at + 1;
    const char *end = m_input.constData() + at + count;
    if (!std::memchr(p, '&', size_t(end - p)) && !std::memchr(p, '\t', size_t(end - p))
        && !std::memchr(p, '\n', size_t(end - p)) && !std::memchr(p, '\r', size_t(end - p)))
        return false;
    while (p < end && !isXmlSpace(*p) && *p != '/' && *p != '>')
        ++p;
    for (;;) {
        while (p < end && isXmlSpace(*p))
            ++p;
        if (p >= end || *p == '/' || *p == '>')
            return true;
        const char *nameBegin = p;
        while (p < end && *p != '=' && !isXmlSpace(*p))
            ++p;
        const QString name = fromUtf8(nameBegin, p - nameBegin);
        while (p < end && (isXmlSpace(*p) || *p == '='))
            ++p;
        if (p >= end)
            return false;
        const char quote = *p++;
        const char *valueBegin = p;
        while (p < end && *p != quote)
            ++p;
        if (p >= end)
            return false;
        bool special = false;
        for (const char *c = valueBegin; c < p && !special; ++c)
            special = *c == '&' || *c == '\t' || *c == '\n' || *c == '\r';
        attributes->append({name, special ? expandRawValue(valueBegin, p, 0) : QString()});
        ++p;
    }
}

// An attribute value as Qt reads it: references expanded, white space as written. A reference
// to an entity nobody declared (possible only with an external subset, which is not read)
// stays as written instead of vanishing.
QString DomBuilder::expandRawValue(const char *begin, const char *end, int depth) const
{
    QString value;
    const char *p = begin;
    while (p < end) {
        const char *amp = static_cast<const char *>(std::memchr(p, '&', size_t(end - p)));
        if (!amp) {
            value += fromUtf8(p, end - p);
            break;
        }
        value += fromUtf8(p, amp - p);
        const char *semicolon = static_cast<const char *>(std::memchr(amp, ';', size_t(end - amp)));
        if (!semicolon) {
            value += fromUtf8(amp, end - amp);
            break;
        }
        const QByteArray name(amp + 1, int(semicolon - amp - 1));
        p = semicolon + 1;
        if (name.startsWith('#')) {
            bool ok = false;
            const uint code = name.startsWith("#x") ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
            if (ok) {
                const char32_t character = code;
                value += QString::fromUcs4(&character, 1);
            }
        } else if (const char character = predefinedEntity(name)) {
            value += QLatin1Char(character);
        } else if (m_internalEntities.contains(name) && depth < m_limits.maxEntities) {
            const QByteArray &replacement = m_internalEntities[name];
            value += expandRawValue(replacement.constData(), replacement.constData() + replacement.size(), depth + 1);
        } else {
            value += fromUtf8(amp, p - amp);
        }
    }
    return value;
}

// The name of the first undeclared entity referred to at the error: the reference itself, or
// one in the start tag there.
QByteArray DomBuilder::undeclaredEntityAt(const char *begin, const char *end) const
{
    if (begin >= end)
        return QByteArray();
    const char *tagEnd = end;
    if (*begin == '<') {
        const char *close = static_cast<const char *>(std::memchr(begin, '>', size_t(end - begin)));
        tagEnd = close ? close : end;
    }
    for (const char *p = begin; p < tagEnd; ++p) {
        if (*p != '&')
            continue;
        const char *semicolon = static_cast<const char *>(std::memchr(p, ';', size_t(tagEnd - p)));
        if (!semicolon)
            return QByteArray();
        const QByteArray name(p + 1, int(semicolon - p - 1));
        if (!name.startsWith('#') && !predefinedEntity(name) && !m_internalEntities.contains(name))
            return name;
        if (*begin == '&')
            return QByteArray();
        p = semicolon;
    }
    return QByteArray();
}

} // namespace

QDomDocument readXmlDocument(const QByteArray &bytes, XmlReadError *error, const MarkupLimits &limits,
                             const XmlNamespaceHandling &namespaces)
{
    QByteArray utf8;
    XmlDecodingError decoding;
    if (!xmlBytesAsUtf8(bytes, &utf8, &decoding)) {
        error->limit = XmlReadError::None;
        error->message = decoding.message;
        error->line = decoding.line;
        error->column = decoding.column;
        return QDomDocument();
    }
    DomBuilder builder(utf8, limits, namespaces);
    return builder.read(error);
}

} // namespace Orvane
