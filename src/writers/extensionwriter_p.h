#ifndef ORVANE_EXTENSIONWRITER_P_H
#define ORVANE_EXTENSIONWRITER_P_H

#include <Orvane/feed.h>
#include <Orvane/item.h>

#include <QSet>
#include <QString>

class QXmlStreamWriter;

// The extension values of the model (podcast, Media RSS, threading, hubs and self) written as
// the elements of their usual namespaces, for RSS 2.0 and Atom alike.
namespace Orvane {
namespace Writing {

enum class XmlFamily { Rss2, Atom };

class ExtensionWriter
{
public:
    explicit ExtensionWriter(XmlFamily family) : m_family(family) {}

    /// The namespaces the feed's extension values need, to declare on the root element once:
    /// found by writing them to a scratch document.
    QStringList namespacesUsed(const FeedPtr &feed) const;
    /// Declares them with their usual prefixes.
    static void declare(QXmlStreamWriter &writer, const QStringList &namespaces);

    void writeChannel(QXmlStreamWriter &writer, const FeedPtr &feed) const;
    void writeItem(QXmlStreamWriter &writer, const ItemPtr &item) const;

    /// Where elements go, and which namespaces they use.
    struct Sink;

private:
    void channel(Sink &sink, const FeedPtr &feed) const;
    void item(Sink &sink, const ItemPtr &item) const;

    XmlFamily m_family;
};

} // namespace Writing
} // namespace Orvane

#endif
