#ifndef ORVANE_ATOM_FEEDDOCUMENT_H
#define ORVANE_ATOM_FEEDDOCUMENT_H

#include "../elementwrapper.h"
#include "../specificdocument.h"
#include "category.h"
#include "entry.h"
#include "generator.h"
#include "link.h"
#include "person.h"

#include <QDomElement>
#include <QList>

#include <ctime>

namespace Orvane {
namespace Atom {

/**
 * An Atom 1.0 feed document: a read-only view over the feed element. Text constructs come out
 * as HTML; nothing is cached, every call reads the DOM again.
 */
class ORVANE_EXPORT FeedDocument : public SpecificDocument, public ElementWrapper
{
public:
    FeedDocument();
    explicit FeedDocument(const QDomElement &element);

    QList<Person> authors() const;
    QList<Person> contributors() const;
    QList<Category> categories() const;
    Generator generator() const;
    /// Resolved against the feed's xml:base; null when absent.
    QString icon() const;
    /// Resolved against the feed's xml:base; null when absent.
    QString logo() const;
    QString id() const;
    QString rights() const;
    QString title() const;
    QString subtitle() const;
    time_t updated() const;
    QList<Link> links() const;
    /// The entries, each carrying this feed's authors for its fallback.
    QList<Entry> entries() const;

    /// Child elements no accessor reads, in document order.
    QList<QDomElement> unhandledElements() const;

    bool accept(DocumentVisitor *visitor) override;
    bool isValid() const override;
    QString debugInfo() const override;
};

} // namespace Atom
} // namespace Orvane

#endif
