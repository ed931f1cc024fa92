#ifndef ORVANE_EXTENSIONSCOPE_P_H
#define ORVANE_EXTENSIONSCOPE_P_H

#include <Orvane/podcast.h>

#include <QDomElement>
#include <QList>
#include <QString>

#include <functional>
#include <limits>
#include <optional>

// The extension readers: one per namespace, each turning the children of an item's or a
// channel's element into its typed value, whatever family the element comes from.
namespace Orvane {
namespace Extensions {

/// What a reader reads: the element of one item or channel, and how its family resolves the
/// URLs written in it.
class Scope
{
public:
    using Resolver = std::function<QString(const QDomElement &at, const QString &url)>;

    Scope(const QDomElement &element, const Resolver &resolve)
        : m_element(element), m_resolve(resolve)
    {
    }

    const QDomElement &element() const { return m_element; }
    bool isNull() const { return m_element.isNull(); }
    /// A URL written in at, trimmed and resolved; null when it is empty.
    QString url(const QDomElement &at, const QString &written) const;
    /// The URL in at's attribute name; null when absent or empty.
    QString urlAttribute(const QDomElement &at, const QString &name) const
    {
        return url(at, at.attribute(name));
    }

private:
    QDomElement m_element;
    Resolver m_resolve;
};

/// The direct children of parent with that namespace and local name, in document order.
QList<QDomElement> childElements(const QDomElement &parent, const QString &namespaceURI, const QString &localName);
/// The first of them, or the null element.
QDomElement firstChildElement(const QDomElement &parent, const QString &namespaceURI, const QString &localName);
/// Whether parent has a child element in that namespace.
bool hasChildInNamespace(const QDomElement &parent, const QString &namespaceURI);
/// The trimmed text of the first of them; null when there is none.
QString childText(const QDomElement &parent, const QString &namespaceURI, const QString &localName);
/// A trimmed attribute value; null when absent or empty.
QString attributeText(const QDomElement &element, const QString &name);

/// A whole number of 0 or more written in decimal digits; none for anything else and for
/// numbers beyond qint64.
std::optional<qint64> wholeNumber(const QString &text);
/// wholeNumber(), none also beyond what Number holds.
template <class Number>
std::optional<Number> wholeNumberAs(const QString &text);
/// A decimal number of 0 or more (digits with at most one point); none for anything else.
std::optional<double> decimalValue(const QString &text);
/// yes/true (and, with explicitWords, explicit) or no/false (and clean), in any case.
PodcastFlag flagFromText(const QString &text, bool explicitWords);
/// A duration as seconds, "SS", "MM:SS" or "HH:MM:SS" (parts not held to 59, seconds maybe
/// with a fraction, dropped); 0 when absent or malformed.
unsigned int durationFromText(const QString &text);
/// Comma-separated words, trimmed, empty ones left out.
QStringList commaSeparated(const QString &text);

template <class Number>
std::optional<Number> wholeNumberAs(const QString &text)
{
    const std::optional<qint64> value = wholeNumber(text);
    if (!value || *value > qint64(std::numeric_limits<Number>::max()))
        return std::nullopt;
    return Number(*value);
}

} // namespace Extensions
} // namespace Orvane

#endif
