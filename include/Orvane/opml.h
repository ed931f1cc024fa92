#ifndef ORVANE_OPML_H
#define ORVANE_OPML_H

#include "orvane_global.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>

namespace Orvane {

class DocumentSource;

/// Subscription lists in OPML 1.0 and 2.0: reading, building and writing them.
namespace Opml {

class OutlinePrivate;

/**
 * One outline of a subscription list: a feed when it has an xmlUrl, otherwise a folder of the
 * outlines below it. Values are kept as the list writes them; URLs are not resolved or checked,
 * so a javascript: or file: URL stays data that the caller decides about.
 *
 * Outlines are values with implicit sharing: a copy is cheap and changing it leaves the other
 * copies as they were.
 */
class ORVANE_EXPORT Outline
{
public:
    Outline();
    Outline(const Outline &other);
    Outline &operator=(const Outline &other);
    ~Outline();

    /// The text attribute, which OPML requires: the outline's name as a reader shows it.
    QString text() const;
    void setText(const QString &text);
    /// The title attribute; lists often give it beside text with the same value.
    QString title() const;
    void setTitle(const QString &title);
    /// The title, else the text.
    QString displayName() const;
    /// The type attribute, e.g. "rss"; null when absent.
    QString type() const;
    void setType(const QString &type);
    /// The address of the feed; null for a folder.
    QString xmlUrl() const;
    void setXmlUrl(const QString &url);
    /// The address of the site the feed belongs to.
    QString htmlUrl() const;
    void setHtmlUrl(const QString &url);
    QString description() const;
    void setDescription(const QString &description);
    /// The category attribute split at its commas, each entry trimmed; e.g. "/Tech/Qt".
    QStringList categories() const;
    void setCategories(const QStringList &categories);
    /// The attributes this class has no accessor for, as written, in the order of their names (an
/// XML reader keeps no order of attributes).
    QList<QPair<QString, QString>> otherAttributes() const;
    void setOtherAttributes(const QList<QPair<QString, QString>> &attributes);

    QList<Outline> children() const;
    void setChildren(const QList<Outline> &children);
    void appendChild(const Outline &child);

    /// True when the outline names a feed (its xmlUrl is not empty).
    bool isFeed() const;

    bool operator==(const Outline &other) const;
    bool operator!=(const Outline &other) const { return !(*this == other); }

private:
    QSharedDataPointer<OutlinePrivate> d;
};

class DocumentPrivate;

/**
 * A subscription list: its head (title, dates, owner) and its outlines. read() takes the bytes
 * through the library's own XML reader with its limits, leniently when the source is lenient
 * (bare ampersands, HTML entities and the other repairs of lenient reading); a missing version
 * attribute is accepted. toXml() writes OPML 2.0 that read() gives back unchanged.
 *
 * Implicitly shared, as Outline.
 */
class ORVANE_EXPORT Document
{
public:
    Document();
    Document(const Document &other);
    Document &operator=(const Document &other);
    ~Document();

    /// The list in source; check isValid() and errorString().
    static Document read(const DocumentSource &source);

    /// False when read() could not read a list; a document built in code is valid.
    bool isValid() const;
    /// Why read() failed, e.g. "not an OPML list: its root element is not opml"; null otherwise.
    QString errorString() const;
    /// What lenient reading repaired in the list, one line per kind; empty when nothing was.
    QStringList repairs() const;

    /// The version attribute as written ("2.0"); null when absent.
    QString version() const;
    QString title() const;
    void setTitle(const QString &title);
    /// dateCreated and dateModified of the head, in UTC; null when absent or unreadable.
    QDateTime dateCreated() const;
    void setDateCreated(const QDateTime &date);
    QDateTime dateModified() const;
    void setDateModified(const QDateTime &date);
    QString ownerName() const;
    void setOwnerName(const QString &name);
    QString ownerEmail() const;
    void setOwnerEmail(const QString &email);

    /// The top-level outlines of the body.
    QList<Outline> outlines() const;
    void setOutlines(const QList<Outline> &outlines);
    void appendOutline(const Outline &outline);

    /// Every outline that names a feed, at any depth, in document order.
    QList<Outline> feeds() const;

    /// The list as OPML 2.0 in UTF-8. Characters XML cannot hold are left out.
    QByteArray toXml() const;

private:
    QSharedDataPointer<DocumentPrivate> d;
};

} // namespace Opml
} // namespace Orvane

#endif
