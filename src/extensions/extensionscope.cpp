/*
 * Finds the children of a feed element by namespace and local name, and turns the text written
 * there into URLs, numbers, flags and durations. The walks look at direct children in document
 * order, and childText() reads the one firstChildElement() stops at. The number parsers refuse a
 * text with a stray character whole instead of reading up to it, and durationFromText() relies on
 * wholeNumber() for that. Apart from Scope, which carries its resolver, these functions keep no
 * state between calls.
 */
#include "extensionscope_p.h"

#include "../core/elementtext_p.h"

#include <cmath>
#include <limits>

namespace Orvane {
namespace Extensions {

QString Scope::url(const QDomElement &at, const QString &written) const
{
    const QString trimmed = written.trimmed();
    if (trimmed.isEmpty())
        return QString();
    // An empty resolver is allowed and leaves the URL as written, apart from the trimming; calling
    // an empty std::function would throw.
    return m_resolve ? m_resolve(at, trimmed) : trimmed;
}

// Plain sibling steps, as ElementWrapper takes them: firstChildElement()/nextSiblingElement()
// copy each node twice, and these walks run for every item of every feed. The namespace is
// compared first: most children are in another one.
QList<QDomElement> childElements(const QDomElement &parent, const QString &namespaceURI, const QString &localName)
{
    QList<QDomElement> found;
    for (QDomNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement() && child.namespaceURI() == namespaceURI && child.localName() == localName)
            found.append(child.toElement());
    }
    return found;
}

QDomElement firstChildElement(const QDomElement &parent, const QString &namespaceURI, const QString &localName)
{
    for (QDomNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // The first match ends the walk even if it has no text, so childText() gives an empty
        // result then, whatever a later sibling holds.
        if (child.isElement() && child.namespaceURI() == namespaceURI && child.localName() == localName)
            return child.toElement();
    }
    return QDomElement();
}

bool hasChildInNamespace(const QDomElement &parent, const QString &namespaceURI)
{
    for (QDomNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement() && child.namespaceURI() == namespaceURI)
            return true;
    }
    return false;
}

QString childText(const QDomElement &parent, const QString &namespaceURI, const QString &localName)
{
    const QDomElement child = firstChildElement(parent, namespaceURI, localName);
    return child.isNull() ? QString() : elementText(child).trimmed();
}

QString attributeText(const QDomElement &element, const QString &name)
{
    const QString value = element.attribute(name).trimmed();
    return value.isEmpty() ? QString() : value;
}

std::optional<qint64> wholeNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : trimmed) {
        // Compared with ASCII digits, so a sign, an inner space or a digit of another script is
        // refused.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        const int digit = c.unicode() - '0';
        // Tested before multiplying, since signed overflow is undefined. With 922337203685477580
        // read so far, a 7 still fits and gives the largest qint64, while an 8 lowers the limit to
        // 922337203685477579 and is refused.
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<double> decimalValue(const QString &text)
{
    const QString trimmed = text.trimmed();
    const int point = trimmed.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? trimmed : trimmed.left(point);
    const QString fraction = point < 0 ? QString() : trimmed.mid(point + 1);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    for (const QString &part : {whole, fraction}) {
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        }
    }
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

PodcastFlag flagFromText(const QString &text, bool explicitWords)
{
    const QString word = text.trimmed().toLower();
    if (word == QLatin1String("yes") || word == QLatin1String("true") || (explicitWords && word == QLatin1String("explicit")))
        return PodcastFlag::Yes;
    if (word == QLatin1String("no") || word == QLatin1String("false") || (explicitWords && word == QLatin1String("clean")))
        return PodcastFlag::No;
    return PodcastFlag::Unknown;
}

unsigned int durationFromText(const QString &text)
{
    // An empty text splits into one empty part, which wholeNumber() refuses, so it ends as 0.
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() > 3)
        return 0;
    qint64 seconds = 0;
    for (int i = 0; i < parts.size(); ++i) {
        QString part = parts.at(i);
        // Only the seconds may carry a fraction, which a whole-second duration drops.
        if (i == parts.size() - 1) {
            const int point = part.indexOf(QLatin1Char('.'));
            if (point >= 0) {
                const QString fraction = part.mid(point + 1);
                // A bare trailing point is accepted, so "12." is 12; ".5" is not, as nothing is
                // left before the point.
                if (!wholeNumber(fraction) && !fraction.isEmpty())
                    return 0;
                part.truncate(point);
            }
        }
        // Bounding each part as well as the running total keeps the qint64 arithmetic below from
        // overflowing.
        const std::optional<qint64> value = wholeNumber(part);
        // Parts are not held to their usual ranges (90:00 is 5400 seconds).
        if (!value || *value > std::numeric_limits<unsigned int>::max())
            return 0;
        // Each further part moves the earlier ones up by a factor of 60: 1:02:03 goes 1, 62, 3723.
        seconds = seconds * 60 + *value;
        if (seconds > std::numeric_limits<unsigned int>::max())
            return 0;
    }
    return static_cast<unsigned int>(seconds);
}

QStringList commaSeparated(const QString &text)
{
    QStringList words;
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString &part : parts) {
        const QString word = part.trimmed();
        if (!word.isEmpty())
            words.append(word);
    }
    return words;
}

} // namespace Extensions
} // namespace Orvane
