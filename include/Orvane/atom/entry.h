#ifndef ORVANE_ATOM_ENTRY_H
#define ORVANE_ATOM_ENTRY_H

#include "../elementwrapper.h"
#include "../specificitem.h"
#include "category.h"
#include "content.h"
#include "link.h"
#include "person.h"
#include "source.h"

#include <QDomElement>
#include <QList>

#include <ctime>

namespace Orvane {
namespace Atom {

/**
 * One Atom entry: a read-only view over its element plus the list of the authors of the feed
 * it belongs to, which authors() falls back to. Copies share the element and copy the list.
 */
class ORVANE_EXPORT Entry : public ElementWrapper, public SpecificItem
{
public:
    Entry();
    explicit Entry(const QDomElement &element);

    /// The entry's own authors, else those of its source, else the feed authors.
    QList<Person> authors() const;
    QList<Person> contributors() const;
    QList<Category> categories() const;
    QString id() const;
    QList<Link> links() const;
    QString rights() const;
    time_t published() const;
    time_t updated() const;
    QString summary() const;
    QString title() const;
    Content content() const;
    Source source() const;

    void setFeedAuthors(const QList<Person> &feedAuthors);

    /// Child elements no accessor reads, in document order.
    QList<QDomElement> unhandledElements() const;

    bool accept(SpecificItemVisitor *visitor) override;
    QString debugInfo() const;

private:
    QList<Person> m_feedAuthors;
};

} // namespace Atom
} // namespace Orvane

#endif
