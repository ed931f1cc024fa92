/*
 * Serialises a feed into an Atom document held in a byte array. writeAtom writes the feed's own
 * elements first and then hands each item to writeEntry; both rely on small helpers that filter
 * their input and leave out optional parts with no usable value, and on fallbacks where Atom
 * demands an element. One QXmlStreamWriter is passed through them, so the order of calls is the
 * order of the output. An ExtensionWriter adds the elements of other namespaces, which are
 * declared before the root element is opened.
 */
#include "extensionwriter_p.h"
#include "feedwriters_p.h"
#include "writerhelpers_p.h"

#include "../text/texttools_p.h"

#include <Orvane/category.h>
#include <Orvane/enclosure.h>
#include <Orvane/image.h>
#include <Orvane/person.h>

#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamWriter>

namespace Orvane {
namespace Writing {

namespace {

const QString atomNamespace = QStringLiteral("http://www.w3.org/2005/Atom");

// An Atom id must be an IRI: an id that is one stays as it is, any other is carried in a URN.
QString atomId(const QString &id)
{
    const QString trimmed = xmlCarriable(id).trimmed();
    const QUrl parsed(trimmed, QUrl::StrictMode);
    // An IRI needs a scheme, so "42" becomes "urn:orvane:id:42", and "post 42" becomes
    // "urn:orvane:id:post%2042". The encoding is the same for the same id, so readers recognise
    // the entry on the next write.
    if (parsed.isValid() && !parsed.scheme().isEmpty() && !trimmed.contains(QLatin1Char(' ')))
        return trimmed;
    return QStringLiteral("urn:orvane:id:") + QString::fromLatin1(QUrl::toPercentEncoding(trimmed));
}

// xml:lang takes a language tag ("en-GB"); "en_GB" is mended, anything else left out.
QString languageTag(const QString &language)
{
    QString tag = xmlCarriable(language).trimmed();
    tag.replace(QLatin1Char('_'), QLatin1Char('-'));
    // Checks the shape of the tag, not whether the language exists: "english" passes, "English
    // (UK)" fails at the space. The null string returned then makes writeAtom leave the attribute
    // out.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z]{1,8}(-[A-Za-z0-9]{1,8})*$"));
    return pattern.match(tag).hasMatch() ? tag : QString();
}

// A media type has a slash in it, an e-mail address an "@" inside; Atom refuses anything else.
bool looksLikeMediaType(const QString &type)
{
    // Something must stand on both sides of the slash: "audio/mpeg" has it at 5 of 10 characters
    // and passes, "audio/" has it at 5 of 6 and fails. Without a slash indexOf gives -1, which
    // fails too.
    const int slash = type.indexOf(QLatin1Char('/'));
    return slash > 0 && slash < type.size() - 1;
}

bool looksLikeEmail(const QString &email)
{
    const int at = email.indexOf(QLatin1Char('@'));
    return at > 0 && at < email.size() - 1;
}

// Filtering comes before the test for emptiness, so a text made up of forbidden characters leaves
// no element behind. The stream writer escapes the markup, which is the form that type "html"
// calls for.
void writeText(QXmlStreamWriter &writer, const QString &name, const QString &text, bool html = true)
{
    const QString safe = xmlCarriable(text);
    if (safe.isEmpty())
        return;
    writer.writeStartElement(name);
    writer.writeAttribute(QStringLiteral("type"), html ? QStringLiteral("html") : QStringLiteral("text"));
    writer.writeCharacters(safe);
    writer.writeEndElement();
}

// An address that does not look like one is dropped before the fallback for the name is chosen, so
// it cannot end up as the name either. When nothing usable is left, no author element is written.
void writePerson(QXmlStreamWriter &writer, const PersonPtr &person)
{
    const QString name = xmlCarriable(person->name()).trimmed();
    QString email = xmlCarriable(person->email()).trimmed();
    if (!looksLikeEmail(email))
        email.clear();
    const QString uri = writableUrl(person->uri());
    if (name.isEmpty() && email.isEmpty() && uri.isEmpty())
        return;
    writer.writeStartElement(QStringLiteral("author"));
    // A name is required: the address stands in for one.
    writer.writeTextElement(QStringLiteral("name"), !name.isEmpty() ? name : (!email.isEmpty() ? email : uri));
    if (!email.isEmpty())
        writer.writeTextElement(QStringLiteral("email"), email);
    if (!uri.isEmpty())
        writer.writeTextElement(QStringLiteral("uri"), uri);
    writer.writeEndElement();
}

int writePersons(QXmlStreamWriter &writer, const QList<PersonPtr> &persons)
{
    int written = 0;
    for (const PersonPtr &person : persons) {
        if (!person->isNull()) {
            writePerson(writer, person);
            ++written;
        }
    }
    return written;
}

// Atom requires the term, so a category without one is skipped whole; scheme and label are
// optional and are left out when empty.
void writeCategories(QXmlStreamWriter &writer, const QList<CategoryPtr> &categories)
{
    for (const CategoryPtr &category : categories) {
        const QString term = xmlCarriable(category->term()).trimmed();
        if (term.isEmpty())
            continue;
        writer.writeEmptyElement(QStringLiteral("category"));
        writer.writeAttribute(QStringLiteral("term"), term);
        const QString scheme = writableUrl(category->scheme());
        if (!scheme.isEmpty())
            writer.writeAttribute(QStringLiteral("scheme"), scheme);
        const QString label = xmlCarriable(category->label());
        if (!label.isEmpty())
            writer.writeAttribute(QStringLiteral("label"), label);
    }
}

// An address that writableUrl turns into an empty string means no link at all. The element is an
// empty one, so its attributes follow directly and no end call is needed.
void writeLink(QXmlStreamWriter &writer, const QString &rel, const QString &href, const QString &type = QString())
{
    const QString url = writableUrl(href);
    if (url.isEmpty())
        return;
    writer.writeEmptyElement(QStringLiteral("link"));
    writer.writeAttribute(QStringLiteral("rel"), rel);
    writer.writeAttribute(QStringLiteral("href"), url);
    if (!type.isEmpty())
        writer.writeAttribute(QStringLiteral("type"), type);
}

// Uses the same isNull test as writePersons, but writes nothing, so writeAtom can look ahead at
// the entries before it writes them.
bool hasPersons(const QList<PersonPtr> &persons)
{
    for (const PersonPtr &person : persons) {
        if (!person->isNull())
            return true;
    }
    return false;
}

// Writes one item as an entry. feedUpdated is the feed's own date, already formatted, and serves
// items that have no date.
void writeEntry(QXmlStreamWriter &writer, const ItemPtr &item, const QString &feedUpdated, const ExtensionWriter &extensions)
{
    writer.writeStartElement(QStringLiteral("entry"));
    const QString id = xmlCarriable(item->id()).trimmed();
    // Atom requires an id, so an item without one is identified by its link.
    writer.writeTextElement(QStringLiteral("id"), atomId(id.isEmpty() ? item->link() : id));
    writeText(writer, QStringLiteral("title"), itemTitleHtml(item));
    const QString published = rfc3339(item->published());
    const QString updated = rfc3339(item->updated());
    // Atom requires this date: the item's update, else its publication, else the feed's date. An
    // item with only a publication date gets that value in both elements.
    writer.writeTextElement(QStringLiteral("updated"), !updated.isEmpty() ? updated : (!published.isEmpty() ? published : feedUpdated));
    if (!published.isEmpty())
        writer.writeTextElement(QStringLiteral("published"), published);
    writePersons(writer, item->authors());
    const QString link = writableUrl(item->link());
    writeLink(writer, QStringLiteral("alternate"), link);
    writeLink(writer, QStringLiteral("replies"), item->commentsLink(), QStringLiteral("text/html"));
    // Written out here instead of through writeLink, because an enclosure also carries a length
    // and a title. An enclosure without a writable address is skipped.
    for (const EnclosurePtr &enclosure : item->enclosures()) {
        const QString url = writableUrl(enclosure->url());
        if (url.isEmpty())
            continue;
        writer.writeEmptyElement(QStringLiteral("link"));
        writer.writeAttribute(QStringLiteral("rel"), QStringLiteral("enclosure"));
        writer.writeAttribute(QStringLiteral("href"), url);
        const QString type = xmlCarriable(enclosure->type()).trimmed();
        if (looksLikeMediaType(type))
            writer.writeAttribute(QStringLiteral("type"), type);
        if (enclosure->length() > 0)
            writer.writeAttribute(QStringLiteral("length"), QString::number(enclosure->length()));
        if (!xmlCarriable(enclosure->title()).isEmpty())
            writer.writeAttribute(QStringLiteral("title"), xmlCarriable(enclosure->title()));
    }
    writeCategories(writer, item->categories());
    const SourceFeed source = sourceOf(item);
    if (!source.url.isEmpty()) {
        writer.writeStartElement(QStringLiteral("source"));
        writer.writeTextElement(QStringLiteral("id"), source.url);
        if (!source.title.isEmpty())
            writeText(writer, QStringLiteral("title"), source.title, false);
        writeLink(writer, QStringLiteral("self"), source.url);
        writer.writeEndElement();
    }
    const QString content = xmlCarriable(item->content());
    const QString summary = xmlCarriable(item->description());
    // A summary equal to the content would only repeat it, so it is left out.
    if (!summary.isEmpty() && summary != content)
        writeText(writer, QStringLiteral("summary"), summary);
    // An entry without an alternate link must have content.
    if (!content.isEmpty() || link.isEmpty()) {
        writer.writeStartElement(QStringLiteral("content"));
        writer.writeAttribute(QStringLiteral("type"), QStringLiteral("html"));
        writer.writeCharacters(content.isEmpty() ? summary : content);
        writer.writeEndElement();
    }
    extensions.writeItem(writer, item);
    writer.writeEndElement();
}

} // namespace

// Returns the whole document; feed-level elements come before the entries.
QByteArray writeAtom(const FeedPtr &feed)
{
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    // Makes Atom the default namespace, so the elements written below by bare name belong to it
    // and need no prefix.
    writer.writeDefaultNamespace(atomNamespace);
    const ExtensionWriter extensions(XmlFamily::Atom);
    // Must come before the root's start element: declarations made now are attached to the next
    // element opened, and the extension elements inside then share them.
    ExtensionWriter::declare(writer, extensions.namespacesUsed(feed));
    writer.writeStartElement(atomNamespace, QStringLiteral("feed"));
    const QString language = languageTag(feed->language());
    if (!language.isEmpty())
        writer.writeAttribute(QStringLiteral("xml:lang"), language);

    const QString link = writableUrl(feed->link());
    const QString title = feedTitleHtml(feed);
    // The id is the site's address, else a URN made from the title: stable across writes.
    writer.writeTextElement(QStringLiteral("id"), !link.isEmpty() ? link : QStringLiteral("urn:md5:") + md5HexDigest(title));
    writeText(writer, QStringLiteral("title"), title);
    writeText(writer, QStringLiteral("subtitle"), feed->description());
    QDateTime newest = newestDate(feed);
    // Atom requires a date, so a feed without one takes the current time. The output of such a
    // feed therefore differs from one write to the next, also in entries that have no date.
    if (!newest.isValid())
        newest = QDateTime::currentDateTimeUtc();
    const QString updated = rfc3339(newest);
    writer.writeTextElement(QStringLiteral("updated"), updated);
    writeLink(writer, QStringLiteral("alternate"), link);
    int feedAuthors = writePersons(writer, feed->authors());
    // Every entry needs an author, its own or the feed's.
    if (feedAuthors == 0) {
        bool entryWithout = false;
        for (const ItemPtr &item : feed->items())
            entryWithout |= !hasPersons(item->authors());
        if (entryWithout) {
            writer.writeStartElement(QStringLiteral("author"));
            writer.writeTextElement(QStringLiteral("name"), QStringLiteral("Unknown"));
            writer.writeEndElement();
        }
    }
    writeCategories(writer, feed->categories());
    const QString icon = writableUrl(feed->icon()->url());
    if (!icon.isEmpty())
        writer.writeTextElement(QStringLiteral("icon"), icon);
    const QString logo = writableUrl(feed->image()->url());
    if (!logo.isEmpty())
        writer.writeTextElement(QStringLiteral("logo"), logo);
    writeText(writer, QStringLiteral("rights"), feed->copyright());
    extensions.writeChannel(writer, feed);
    for (const ItemPtr &item : feed->items())
        writeEntry(writer, item, updated, extensions);

    writer.writeEndElement();
    writer.writeEndDocument();
    return out;
}

} // namespace Writing
} // namespace Orvane
