#ifndef ORVANE_QTCOMPAT_P_H
#define ORVANE_QTCOMPAT_P_H

// The one place where Qt 5 and Qt 6 are told apart. Everything else is written against the API
// both share; what only one of them has is wrapped here, in the same shape for both. Header
// only, so that the tests and the benchmark (built without the library's test exports) use it too.

#include <QByteArray>
#include <QDomDocument>
#include <QRegularExpression>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
#  include <QTextCodec>
#else
#  include <QStringDecoder>
#endif

namespace Orvane {
namespace QtCompat {

// QDomDocument::setContent with namespace processing. Qt 6.5 reports through a result value and
// Qt 6.8 deprecates the overloads taking a bool, which are all that Qt 5 and Qt 6.4 have.
template<typename Text>
bool setDomContent(QDomDocument &document, const Text &text, QString *errorMessage = nullptr,
                   int *errorLine = nullptr, int *errorColumn = nullptr)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    const QDomDocument::ParseResult result =
        document.setContent(text, QDomDocument::ParseOption::UseNamespaceProcessing);
    if (errorMessage)
        *errorMessage = result.errorMessage;
    if (errorLine)
        *errorLine = int(result.errorLine);
    if (errorColumn)
        *errorColumn = int(result.errorColumn);
    return bool(result);
#else
    return document.setContent(text, true, errorMessage, errorLine, errorColumn);
#endif
}

// A match of the pattern in length characters of text from start, without copying them.
inline QRegularExpressionMatch matchWithin(const QRegularExpression &pattern, const QString &text, int start,
                                           int length)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    return pattern.matchView(QStringView(text).mid(start, length));
#elif QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return pattern.match(QStringView(text).mid(start, length));
#else
    return pattern.match(text.midRef(start, length));
#endif
}

// Whether Qt can decode text in the named encoding (a charset name or alias, any case).
inline bool knowsEncoding(const QByteArray &encoding)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    return QTextCodec::codecForName(encoding) != nullptr;
#else
    return QStringDecoder(encoding.constData()).isValid();
#endif
}

// Whether the name is one of UTF-8's.
inline bool isUtf8Encoding(const QByteArray &encoding)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    const QTextCodec *codec = QTextCodec::codecForName(encoding);
    return codec && codec->mibEnum() == 106;
#else
    return QStringConverter::encodingForName(encoding.constData()) == QStringConverter::Utf8;
#endif
}

// Bytes in the named encoding as text, an initial byte order mark dropped and malformed
// sequences replaced by U+FFFD; a null string for a name Qt does not know. Qt 5 decodes through
// its codecs, Qt 6 through its converters, both reaching ICU for the legacy charsets.
inline QString decodeText(const QByteArray &bytes, const QByteArray &encoding)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    const QTextCodec *codec = QTextCodec::codecForName(encoding);
    return codec ? codec->toUnicode(bytes) : QString();
#else
    QStringDecoder decoder(encoding.constData());
    if (!decoder.isValid())
        return QString();
    return decoder.decode(bytes);
#endif
}

// As decodeText, and whether the bytes held a sequence invalid in the encoding (a partial one at
// the end included), each of which decodeText replaces by U+FFFD.
inline QString decodeTextChecked(const QByteArray &bytes, const QByteArray &encoding, bool *invalid)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    const QTextCodec *codec = QTextCodec::codecForName(encoding);
    if (!codec) {
        *invalid = false;
        return QString();
    }
    QTextCodec::ConverterState state;
    const QString text = codec->toUnicode(bytes.constData(), bytes.size(), &state);
    *invalid = state.invalidChars > 0 || state.remainingChars > 0;
    return text;
#else
    QStringDecoder decoder(encoding.constData());
    if (!decoder.isValid()) {
        *invalid = false;
        return QString();
    }
    const QString text = decoder.decode(bytes);
    *invalid = decoder.hasError();
    return text;
#endif
}

// Whether QDomNode::save(), writing to a QTextStream over a string, writes a character as it is
// rather than as a character reference. Qt 5 asks the locale's codec about every character;
// Qt 6 streams are always UTF-16 and it asks nothing, writing every character as Qt 5 does under
// a UTF-8 locale (the one Qt 5 picks even for the C locale).
class LocaleEncoding
{
public:
    LocaleEncoding()
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
        : m_codec(QTextCodec::codecForLocale())
#endif
    {
    }

    // Whether every ASCII character writes as itself, so that only the others need asking.
    bool isAsciiCompatible() const
    {
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
        if (!m_codec)
            return false;
        switch (m_codec->mibEnum()) {
        case 3: // US-ASCII
        case 4: // ISO-8859-1
        case 106: // UTF-8
        case 111: // ISO-8859-15
            return true;
        default:
            return false;
        }
#else
        return true;
#endif
    }

    // For characters outside ASCII.
    bool canEncode(QChar c) const
    {
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
        return m_codec->canEncode(c);
#else
        Q_UNUSED(c)
        return true;
#endif
    }

private:
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    const QTextCodec *m_codec;
#endif
};

// Leaves a compressed body to the caller's own size limit. Qt 6.2 and later otherwise stop a
// body that inflates past 10 MB at more than 40 times its size themselves, as a network error,
// where Qt 5 inflates whatever comes. (A template, so that only its users need Qt Network.)
template<typename NetworkRequest>
void leaveDecompressionToCaller(NetworkRequest &request)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 2, 0)
    request.setDecompressedSafetyCheckThreshold(-1);
#else
    Q_UNUSED(request)
#endif
}

// For the tests: makes the named codec the locale's for the lifetime of the object, where there
// is such a thing (Qt 5). isActive() tells whether there is.
class ScopedLocaleCodec
{
public:
    explicit ScopedLocaleCodec(const char *name)
    {
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
        m_saved = QTextCodec::codecForLocale();
        QTextCodec::setCodecForLocale(QTextCodec::codecForName(name));
#else
        Q_UNUSED(name)
#endif
    }
    ~ScopedLocaleCodec()
    {
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
        QTextCodec::setCodecForLocale(m_saved);
#endif
    }
    ScopedLocaleCodec(const ScopedLocaleCodec &) = delete;
    ScopedLocaleCodec &operator=(const ScopedLocaleCodec &) = delete;

    static constexpr bool isActive() { return QT_VERSION < QT_VERSION_CHECK(6, 0, 0); }

private:
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QTextCodec *m_saved;
#endif
};

} // namespace QtCompat
} // namespace Orvane

#endif
