#ifndef ORVANE_ATOM_PARSER_P_H
#define ORVANE_ATOM_PARSER_P_H

#include <QDomDocument>
#include <QDomNode>
#include <QHash>
#include <QString>

namespace Orvane {
namespace Atom {

/// A new document holding the Atom 0.3 document rewritten into Atom 1.0 terms; the old one is
/// not touched.
QDomDocument upgradeAtom03Document(const QDomDocument &document);

/// The node converted into newDocument: Atom 0.3 elements move to the Atom 1.0 namespace under
/// their 1.0 names (renamings maps 0.3 local names to 1.0 ones), with text-construct types
/// and the generator's url rewritten; everything else is copied.
QDomNode upgradeAtom03Node(QDomDocument &newDocument, const QDomNode &node,
                           const QHash<QString, QString> &renamings);

} // namespace Atom
} // namespace Orvane

#endif
