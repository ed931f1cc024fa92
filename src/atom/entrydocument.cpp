/*
 * Represents a document whose root is a single entry, with the document and the entry it hands out
 * wrapping the same element. The entry gets no feed authors, so its author lookup ends at its
 * source.
 */
#include <Orvane/atom/entrydocument.h>

#include <Orvane/documentvisitor.h>
#include "../core/modelhelpers_p.h"

namespace Orvane {
namespace Atom {

EntryDocument::EntryDocument() = default;

EntryDocument::EntryDocument(const QDomElement &element)
    : ElementWrapper(element)
{
}

Entry EntryDocument::entry() const
{
    return Entry(element());
}

bool EntryDocument::accept(DocumentVisitor *visitor)
{
    return visitor->visitAtomEntryDocument(this);
}

bool EntryDocument::isValid() const
{
    // False for a default-constructed document, which is what Parser::parse() returns for a lone
    // entry.
    return !isNull();
}

QString EntryDocument::debugInfo() const
{
    QString dump = QStringLiteral("### EntryDocument: ##################\n");
    appendDumpUnlessNull(dump, entry());
    dump += QLatin1String("### EntryDocument end ###############\n");
    return dump;
}

} // namespace Atom
} // namespace Orvane
