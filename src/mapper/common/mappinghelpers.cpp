/*
 * Helpers that turn author texts into persons and derive stable ids for items that have none.
 * contentHashId() digests the best material an item offers: its texts, else its enclosure URLs,
 * else markup supplied by a callback. stableMarkup() writes a DOM subtree in a reproducible form
 * fit for such a digest.
 */
#include "mappinghelpers_p.h"

#include "../../text/texttools_p.h"

#include <Orvane/enclosure.h>
#include <Orvane/person.h>
#include <Orvane/texttools.h>

#include <QDomNamedNodeMap>
#include <QStringList>

namespace Orvane {

QList<PersonPtr> personsFromStrings(const QStringList &texts)
{
    QList<PersonPtr> persons;
    for (const QString &text : texts) {
        const PersonPtr person = personFromString(text);
        if (person && !person->isNull())
            persons.append(person);
    }
    return persons;
}

QString contentHashId(const Item &item, const std::function<QString()> &itemMarkup)
{
    // The order of the four and the absence of a separator are part of the resulting ids: changing
    // either gives new ids to items already known by the old ones.
    const QString texts = item.title() + item.description() + item.link() + item.content();
    if (!texts.isEmpty())
        return QStringLiteral("hash:%1").arg(md5HexDigest(texts));
    // Labelled, so that these digests can never be those of an item with text.
    QStringList urls;
    const QList<EnclosurePtr> enclosures = item.enclosures();
    for (const EnclosurePtr &enclosure : enclosures)
        urls.append(enclosure->url());
    const QString joined = urls.join(QLatin1Char('\n'));
    // itemMarkup() is called only on this last resort, so callers may pass something costly. The
    // two prefixes keep a list of URLs and a piece of markup with the same characters from sharing
    // a digest.
    const QString basis = joined.isEmpty() ? QStringLiteral("markup:") + itemMarkup()
                                           : QStringLiteral("enclosures:") + joined;
    return QStringLiteral("hash:%1").arg(md5HexDigest(basis));
}

QString stableMarkup(const QDomElement &element)
{
    QString markup;
    // A walk without recursion: the markup limits bound the depth, but the stack need not know.
    QDomNode node = element.firstChild();
    while (!node.isNull() && node != element) {
        if (node.isElement()) {
            const QDomElement child = node.toElement();
            QStringList attributes;
            const QDomNamedNodeMap map = child.attributes();
            for (int i = 0; i < map.count(); ++i) {
                const QDomAttr attribute = map.item(i).toAttr();
                // QDom leaves localName() empty for attributes created without namespace support,
                // so the full name stands in for it.
                attributes.append(QLatin1Char('{') + attribute.namespaceURI() + QLatin1Char('}')
                                  + (attribute.localName().isEmpty() ? attribute.name() : attribute.localName())
                                  + QLatin1Char('=') + attribute.value());
            }
            attributes.sort();
            markup += QLatin1String("<{") + child.namespaceURI() + QLatin1Char('}') + child.localName()
                + QLatin1Char(' ') + attributes.join(QLatin1Char(' ')) + QLatin1Char('>');
        } else if (node.isCharacterData() && !node.isComment()) {
            // In QDom a comment is character data too, hence the explicit exclusion above. CDATA
            // sections pass and count as plain text.
            markup += node.nodeValue();
        }
        // Go down first; the closing mark of this element is written later, when the climb below
        // passes it. A child a holding the text t and an empty b is written as open a, t, open b,
        // close, close.
        if (node.isElement() && !node.firstChild().isNull()) {
            node = node.firstChild();
            continue;
        }
        // Close every element that ends here, then go on with the next sibling.
        if (node.isElement())
            markup += QLatin1String("</>");
        // Climbs until a node has a next sibling or the start element is reached. The start
        // element gets no closing mark, as its opening was never written, and arriving there ends
        // the outer loop.
        while (node != element && node.nextSibling().isNull()) {
            node = node.parentNode();
            if (node != element)
                markup += QLatin1String("</>");
        }
        if (node != element)
            node = node.nextSibling();
    }
    return markup;
}

} // namespace Orvane
