/*
 * Writes a feed as RSS 2.0 with QXmlStreamWriter, in two passes. modulesUsed first scans the feed
 * for values that plain RSS has no element for, because their namespaces are declared on the root
 * element, before any item is written. writeRss2 then writes the channel's own elements, the
 * channel's extensions and the items, in that order. Conditions in modulesUsed have twins in
 * writeItem, so a change to one calls for a change to the other.
 */
#include "extensionwriter_p.h"
#include "feedwriters_p.h"
#include "writerhelpers_p.h"

#include "../text/texttools_p.h"

#include <Orvane/category.h>
#include <Orvane/constants.h>
#include <Orvane/enclosure.h>
#include <Orvane/image.h>
#include <Orvane/person.h>
#include <Orvane/texttools.h>

#include <QXmlStreamWriter>

namespace Orvane {
namespace Writing {

namespace {

// These URIs must stay exactly as they are, since readers match elements by namespace URI and not
// by prefix.
const QString contentNamespace = QStringLiteral("http://purl.org/rss/1.0/modules/content/");
const QString dcNamespace = QStringLiteral("http://purl.org/dc/elements/1.1/");
const QString slashNamespace = QStringLiteral("http://purl.org/rss/1.0/modules/slash/");
const QString wfwNamespace = QStringLiteral("http://wellformedweb.org/CommentAPI/");
// The qualifier is needed: inside its own initializer the plain name would already mean this
// constant and not the function.
const QString itunesNamespace = Orvane::itunesNamespace();

// The play time of an episode, which RSS has no element for: the first enclosure's that has one.
unsigned int durationOf(const ItemPtr &item)
{
    // A duration of 0 means unknown, so the search goes on past it.
    for (const EnclosurePtr &enclosure : item->enclosures()) {
        if (enclosure->duration() > 0)
            return enclosure->duration();
    }
    return 0;
}

// RSS names a person by an e-mail address, "ann@example.org (Ann)"; one without an address is
// written as dc:creator instead.
QString rssPerson(const PersonPtr &person)
{
    // An empty result tells the callers that the person has no address. Where only the name is
    // missing, the address stands alone, without brackets.
    const QString email = xmlCarriable(person->email()).trimmed();
    if (email.isEmpty())
        return QString();
    const QString name = xmlCarriable(person->name()).trimmed();
    return name.isEmpty() ? email : QStringLiteral("%1 (%2)").arg(email, name);
}

// One flag for each namespace that writeRss2 may have to declare. The itunes flag is merged with
// the namespaces of the extensions; the others are declared directly.
struct Modules
{
    bool content = false;
    bool dc = false;
    bool slash = false;
    bool wfw = false;
    bool itunes = false;
    bool dcterms = false;
};

// RSS has a date of publication only; a later change is carried as dcterms:modified.
bool updatedLater(const ItemPtr &item)
{
    // Any difference counts, also an update dated before the publication, and an item with only an
    // updated date passes too. The rfc3339 test keeps out years beyond 9999, for which the element
    // would be empty.
    return item->updated().isValid() && item->updated() != item->published() && !rfc3339(item->updated()).isEmpty();
}

// Gathers the flags over the whole feed. With |= one item is enough to set a flag, and later items
// cannot clear it.
Modules modulesUsed(const FeedPtr &feed)
{
    Modules used;
    auto needsCreator = [](const QList<PersonPtr> &persons) {
        for (const PersonPtr &person : persons) {
            if (rssPerson(person).isEmpty() && !person->name().trimmed().isEmpty())
                return true;
        }
        return false;
    };
    used.dc = needsCreator(feed->authors());
    for (const ItemPtr &item : feed->items()) {
        // Tested on the same filtered text as in writeItem, so the declaration and the element go
        // together.
        used.content |= !xmlCarriable(item->content()).isEmpty();
        used.dc |= needsCreator(item->authors());
        // Zero comments is a known count and needs the namespace; below zero means unknown.
        used.slash |= item->commentsCount() >= 0;
        used.itunes |= durationOf(item) > 0;
        used.dcterms |= updatedLater(item);
        // One namespace serves both commentRss and comment, so either URL is enough.
        used.wfw |= !writableUrl(item->commentsFeed()).isEmpty() || !writableUrl(item->commentPostUri()).isEmpty();
    }
    return used;
}

// The first person with an address gets the e-mail element, even if persons without one come
// before. For Cy (name only), Ann and Bob (both with addresses), the output is a creator "Cy",
// then emailElement with Ann's address and name, then a creator "Bob". A person with neither name
// nor address is passed over.
void writePersons(QXmlStreamWriter &writer, const QString &emailElement, const QList<PersonPtr> &persons)
{
    bool wroteEmail = false;
    for (const PersonPtr &person : persons) {
        const QString written = rssPerson(person);
        // RSS has room for one address; further persons go to dc:creator.
        if (!written.isEmpty() && !wroteEmail) {
            writeTextElement(writer, emailElement, written);
            wroteEmail = true;
        } else if (!xmlCarriable(person->name()).trimmed().isEmpty() || !written.isEmpty()) {
            // The name is preferred; a further person known by address only is written with the
            // address.
            const QString name = xmlCarriable(person->name()).trimmed();
            writer.writeTextElement(dcNamespace, QStringLiteral("creator"), name.isEmpty() ? written : name);
        }
    }
}

void writeCategories(QXmlStreamWriter &writer, const QList<CategoryPtr> &categories)
{
    for (const CategoryPtr &category : categories) {
        const QString term = xmlCarriable(category->term()).trimmed();
        if (term.isEmpty())
            continue;
        writer.writeStartElement(QStringLiteral("category"));
        // The attribute has to come before the characters, as QXmlStreamWriter accepts attributes
        // only right after a start element. RSS has no place for the label, which is not written.
        if (!xmlCarriable(category->scheme()).isEmpty())
            writer.writeAttribute(QStringLiteral("domain"), xmlCarriable(category->scheme()));
        writer.writeCharacters(term);
        writer.writeEndElement();
    }
}

// channelLink is the link writeRss2 has already worked out, so an image without its own link
// points where the channel does.
void writeImage(QXmlStreamWriter &writer, const FeedPtr &feed, const QString &channelLink)
{
    // Needs a non-null image even from a feed without one; the empty URL then ends the function
    // before any element is begun.
    const ImagePtr image = feed->image();
    const QString url = writableUrl(image->url());
    if (url.isEmpty())
        return;
    // An RSS image needs a title and a link; the channel's stand in.
    writer.writeStartElement(QStringLiteral("image"));
    writer.writeTextElement(QStringLiteral("url"), url);
    const QString title = xmlCarriable(htmlToPlainText(image->title())).trimmed();
    writer.writeTextElement(QStringLiteral("title"), title.isEmpty() ? xmlCarriable(feedTitleText(feed)) : title);
    const QString link = writableUrl(image->link());
    writer.writeTextElement(QStringLiteral("link"), link.isEmpty() ? channelLink : link);
    // RSS caps an image at 144 by 400 pixels.
    if (image->width() > 0 && image->width() <= 144)
        writer.writeTextElement(QStringLiteral("width"), QString::number(image->width()));
    // The two sizes are judged apart: an image of 600 by 200 gets no width but a height of 200.
    if (image->height() > 0 && image->height() <= 400)
        writer.writeTextElement(QStringLiteral("height"), QString::number(image->height()));
    writeTextElement(writer, QStringLiteral("description"), htmlToPlainText(image->description()));
    writer.writeEndElement();
}

void writeEnclosures(QXmlStreamWriter &writer, const ItemPtr &item)
{
    // Each enclosure with a usable URL is written, not just the first.
    for (const EnclosurePtr &enclosure : item->enclosures()) {
        const QString url = writableUrl(enclosure->url());
        if (url.isEmpty())
            continue;
        // All three attributes are required: an unknown length is 0, an unknown type the
        // generic one.
        writer.writeEmptyElement(QStringLiteral("enclosure"));
        // The attributes belong to the empty element just begun and must follow it directly. It
        // closes itself, so no writeEndElement is called for it.
        writer.writeAttribute(QStringLiteral("url"), url);
        writer.writeAttribute(QStringLiteral("length"), QString::number(qMax<qint64>(0, enclosure->length())));
        const QString type = xmlCarriable(enclosure->type()).trimmed();
        writer.writeAttribute(QStringLiteral("type"), type.isEmpty() ? QStringLiteral("application/octet-stream") : type);
    }
}

// Relies on the root element to have declared the module namespaces. Missing values leave their
// elements out, apart from the title, for which itemTitleHtml has a fallback.
void writeItem(QXmlStreamWriter &writer, const ItemPtr &item, const ExtensionWriter &extensions)
{
    writer.writeStartElement(QStringLiteral("item"));
    writeTextElement(writer, QStringLiteral("title"), itemTitleHtml(item));
    // Also needed further down, where the guid is compared with it.
    const QString link = writableUrl(item->link());
    if (!link.isEmpty())
        writer.writeTextElement(QStringLiteral("link"), link);
    // The HTML is written as text, so the writer escapes its angle brackets; RSS carries markup
    // that way.
    writeTextElement(writer, QStringLiteral("description"), item->description());
    const QString content = xmlCarriable(item->content());
    if (!content.isEmpty())
        writer.writeTextElement(contentNamespace, QStringLiteral("encoded"), content);
    writePersons(writer, QStringLiteral("author"), item->authors());
    writeCategories(writer, item->categories());
    const QString comments = writableUrl(item->commentsLink());
    if (!comments.isEmpty())
        writer.writeTextElement(QStringLiteral("comments"), comments);
    writeEnclosures(writer, item);
    const QString id = xmlCarriable(item->id()).trimmed();
    // The attribute is written in both cases because RSS takes a missing isPermaLink as true,
    // which would turn an opaque id into a link. The comparison is with the link in its writable,
    // encoded form.
    if (!id.isEmpty()) {
        writer.writeStartElement(QStringLiteral("guid"));
        // A guid is a permalink only when it is the item's own link.
        writer.writeAttribute(QStringLiteral("isPermaLink"), id == link ? QStringLiteral("true") : QStringLiteral("false"));
        writer.writeCharacters(id);
        writer.writeEndElement();
    }
    // rfc822 gives an empty string for a missing or out-of-range date, and the helper then writes
    // no element.
    writeTextElement(writer, QStringLiteral("pubDate"), rfc822(item->published()));
    if (updatedLater(item))
        writer.writeTextElement(dublinCoreTermsNamespace(), QStringLiteral("modified"), rfc3339(item->updated()));
    const SourceFeed source = sourceOf(item);
    // RSS requires the url attribute on a source, so a source without one is left out; the title
    // may be empty.
    if (!source.url.isEmpty()) {
        writer.writeStartElement(QStringLiteral("source"));
        writer.writeAttribute(QStringLiteral("url"), source.url);
        writer.writeCharacters(source.title);
        writer.writeEndElement();
    }
    if (item->commentsCount() >= 0)
        writer.writeTextElement(slashNamespace, QStringLiteral("comments"), QString::number(item->commentsCount()));
    if (!writableUrl(item->commentsFeed()).isEmpty())
        writer.writeTextElement(wfwNamespace, QStringLiteral("commentRss"), writableUrl(item->commentsFeed()));
    if (!writableUrl(item->commentPostUri()).isEmpty())
        writer.writeTextElement(wfwNamespace, QStringLiteral("comment"), writableUrl(item->commentPostUri()));
    // Written as plain seconds, so an hour and two minutes becomes 3720.
    if (const unsigned int seconds = durationOf(item))
        writer.writeTextElement(itunesNamespace, QStringLiteral("duration"), QString::number(seconds));
    // Must come before the end element, so that the extension values land inside the item.
    extensions.writeItem(writer, item);
    writer.writeEndElement();
}

// The channel's link, which RSS requires: the feed's, else the first item's, else a URI that
// names no page.
QString channelLinkOf(const FeedPtr &feed)
{
    QString link = writableUrl(feed->link());
    // Items without a usable link are skipped: if only the third has one, the third supplies it.
    for (int i = 0; link.isEmpty() && i < feed->items().size(); ++i)
        link = writableUrl(feed->items().at(i)->link());
    return link.isEmpty() ? QStringLiteral("about:blank") : link;
}

} // namespace

// The feed must not be null; writeFeed sees to that.
QByteArray writeRss2(const FeedPtr &feed)
{
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    // Needed before the declarations below. For a namespace left undeclared, QXmlStreamWriter
    // would make up a prefix and declare it where it is used.
    const Modules used = modulesUsed(feed);
    writer.writeStartElement(QStringLiteral("rss"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    if (used.content)
        writer.writeNamespace(contentNamespace, QStringLiteral("content"));
    if (used.dc)
        writer.writeNamespace(dcNamespace, QStringLiteral("dc"));
    if (used.slash)
        writer.writeNamespace(slashNamespace, QStringLiteral("slash"));
    if (used.wfw)
        writer.writeNamespace(wfwNamespace, QStringLiteral("wfw"));
    if (used.dcterms)
        writer.writeNamespace(dublinCoreTermsNamespace(), QStringLiteral("dcterms"));
    const ExtensionWriter extensions(XmlFamily::Rss2);
    QStringList extensionNamespaces = extensions.namespacesUsed(feed);
    // The extension values may already need this namespace. Declaring it a second time would
    // repeat an attribute on the root, which is not well-formed XML.
    if (used.itunes && !extensionNamespaces.contains(itunesNamespace))
        extensionNamespaces << itunesNamespace;
    ExtensionWriter::declare(writer, extensionNamespaces);
    // Beginning the channel closes the start tag of the root, so no namespace can be added there
    // after this.
    writer.writeStartElement(QStringLiteral("channel"));

    const QString link = channelLinkOf(feed);
    writer.writeTextElement(QStringLiteral("title"), xmlCarriable(feedTitleText(feed)));
    writer.writeTextElement(QStringLiteral("link"), link);
    // RSS requires a channel description, so the title replaces a blank one.
    const QString description = xmlCarriable(feed->description());
    writer.writeTextElement(QStringLiteral("description"), description.trimmed().isEmpty() ? xmlCarriable(feedTitleHtml(feed)) : description);
    writeTextElement(writer, QStringLiteral("language"), feed->language());
    writeTextElement(writer, QStringLiteral("copyright"), htmlToPlainText(feed->copyright()));
    writePersons(writer, QStringLiteral("managingEditor"), feed->authors());
    // The date comes from the items and not from the clock, so writing an unchanged feed again
    // gives the same date.
    writeTextElement(writer, QStringLiteral("lastBuildDate"), rfc822(newestDate(feed)));
    writeCategories(writer, feed->categories());
    writeImage(writer, feed, link);
    extensions.writeChannel(writer, feed);
    for (const ItemPtr &item : feed->items())
        writeItem(writer, item, extensions);

    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return out;
}

} // namespace Writing
} // namespace Orvane
