#include "pagereading_p.h"

#include "core/qtcompat_p.h"
#include "htmltags_p.h"

#include <QSet>

namespace Orvane {

namespace {

// A label as a browser reads it: the Latin-1 and ASCII labels mean Windows-1252, and x-user-defined
// too as near as Qt can come. Empty for none.
QByteArray browserEncoding(const QByteArray &label)
{
    const QByteArray name = label.trimmed().toLower();
    static const QSet<QByteArray> windows1252 = {"iso-8859-1", "iso8859-1", "iso_8859-1", "latin1", "l1",
                                                 "us-ascii", "ascii", "cp1252", "windows-1252", "x-user-defined",
                                                 "cp819", "ibm819", "iso-ir-100", "csisolatin1"};
    if (windows1252.contains(name))
        return QByteArrayLiteral("windows-1252");
    return name;
}

QString decodeAs(const QByteArray &bytes, const QByteArray &encoding)
{
    if (encoding.isEmpty() || !QtCompat::knowsEncoding(encoding))
        return QString();
    return QtCompat::decodeText(bytes, encoding);
}

// The charset value of a Content-Type: text/html; charset="utf-8" -> utf-8.
QByteArray charsetParameter(const QString &contentType)
{
    const int at = contentType.indexOf(QLatin1String("charset"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return QByteArray();
    int i = at + 7;
    while (i < contentType.size() && isHtmlSpace(contentType.at(i)))
        ++i;
    if (i >= contentType.size() || contentType.at(i) != QLatin1Char('='))
        return QByteArray();
    ++i;
    while (i < contentType.size() && isHtmlSpace(contentType.at(i)))
        ++i;
    QString value = contentType.mid(i);
    if (value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('\''))) {
        const int close = value.indexOf(value.at(0), 1);
        value = close < 0 ? QString() : value.mid(1, close - 1);
    } else {
        int end = 0;
        while (end < value.size() && !isHtmlSpace(value.at(end)) && value.at(end) != QLatin1Char(';'))
            ++end;
        value.truncate(end);
    }
    return value.toLatin1();
}

// The charset of the first meta element that names one, within the bytes a browser looks at
// before it decodes. A page that names UTF-16 there is read as UTF-8, since those bytes were
// readable as ASCII.
QByteArray metaCharset(const QByteArray &bytes)
{
    const QString head = QString::fromLatin1(bytes.constData(), qMin(bytes.size(), 1024));
    HtmlTagScanner scanner(head);
    HtmlTag tag;
    while (scanner.next(&tag)) {
        if (tag.name != QLatin1String("meta"))
            continue;
        QByteArray label = tag.attributes.value(QStringLiteral("charset")).toLatin1();
        if (label.isEmpty()
            && tag.attributes.value(QStringLiteral("http-equiv")).trimmed().compare(QLatin1String("content-type"),
                                                                                    Qt::CaseInsensitive) == 0)
            label = charsetParameter(tag.attributes.value(QStringLiteral("content")));
        label = browserEncoding(label);
        if (label.isEmpty())
            continue;
        if (label.startsWith("utf-16"))
            return QByteArrayLiteral("utf-8");
        return label;
    }
    return QByteArray();
}

bool isXmlSpace(QChar c)
{
    const ushort u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\r';
}

bool startsAt(const QString &text, int from, QLatin1String word)
{
    return QStringView(text).mid(from).startsWith(word);
}

// The position after the end of the markup that starts at from, or -1 when it does not end.
int pastPrologMarkup(const QString &text, int from)
{
    if (startsAt(text, from, QLatin1String("<?"))) {
        const int end = text.indexOf(QLatin1String("?>"), from + 2);
        return end < 0 ? -1 : end + 2;
    }
    if (startsAt(text, from, QLatin1String("<!--"))) {
        const int end = text.indexOf(QLatin1String("-->"), from + 4);
        return end < 0 ? -1 : end + 3;
    }
    // A DOCTYPE, whose internal subset may hold ">" inside its declarations. Each search starts
    // where the last ended, so a prolog of many declarations is read in linear time.
    int i = from;
    while (i < text.size() && text.at(i) != QLatin1Char('>') && text.at(i) != QLatin1Char('['))
        ++i;
    if (i < text.size() && text.at(i) == QLatin1Char('[')) {
        i = text.indexOf(QLatin1Char(']'), i);
        if (i < 0)
            return -1;
        i = text.indexOf(QLatin1Char('>'), i);
    }
    return i < 0 || i >= text.size() ? -1 : i + 1;
}

} // namespace

QString decodePage(const QByteArray &bytes, const QByteArray &transportCharset)
{
    if (bytes.startsWith("\xef\xbb\xbf"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (bytes.startsWith("\xff\xfe"))
        return QtCompat::decodeText(bytes.mid(2), "UTF-16LE");
    if (bytes.startsWith("\xfe\xff"))
        return QtCompat::decodeText(bytes.mid(2), "UTF-16BE");
    // XML's own detection of UTF-16 without a byte order mark; no page begins with a zero byte.
    if (bytes.startsWith(QByteArray("<\0", 2)))
        return QtCompat::decodeText(bytes, "UTF-16LE");
    if (bytes.startsWith(QByteArray("\0<", 2)))
        return QtCompat::decodeText(bytes, "UTF-16BE");

    QString text = decodeAs(bytes, browserEncoding(transportCharset));
    if (!text.isNull())
        return text;
    text = decodeAs(bytes, metaCharset(bytes));
    if (!text.isNull())
        return text;

    // With the size given: the QByteArray overloads of Qt 5 stop at the first zero byte.
    text = QString::fromUtf8(bytes.constData(), bytes.size());
    if (!text.contains(QChar(0xfffd)) || bytes.contains("\xef\xbf\xbd"))
        return text;
    text = decodeAs(bytes, "windows-1252");
    return text.isNull() ? QString::fromLatin1(bytes.constData(), bytes.size()) : text;
}

bool beginsAsFeed(const QString &text)
{
    int i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (isXmlSpace(c) || c == QChar(0xfeff)) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('{'))
            return true; // JSON Feed's root; no page begins so
        if (c != QLatin1Char('<') || i + 1 >= text.size())
            return false;
        const QChar next = text.at(i + 1);
        if (next == QLatin1Char('?') || next == QLatin1Char('!')) {
            i = pastPrologMarkup(text, i);
            if (i < 0)
                return false;
            continue;
        }
        int end = i + 1;
        while (end < text.size() && !isXmlSpace(text.at(end)) && text.at(end) != QLatin1Char('>')
               && text.at(end) != QLatin1Char('/'))
            ++end;
        const QString name = text.mid(i + 1, end - i - 1);
        const QString local = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1).toLower();
        return local == QLatin1String("rss") || local == QLatin1String("feed") || local == QLatin1String("rdf");
    }
    return false;
}

} // namespace Orvane
