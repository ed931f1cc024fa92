#ifndef ORVANE_DOMWRITER_P_H
#define ORVANE_DOMWRITER_P_H

#include "autotest_p.h"

#include <QDomElement>
#include <QDomNode>
#include <QString>

namespace Orvane {

/**
 * Appends to markup what `QTextStream(&markup) << node` would write: QDomNode::save() with an
 * indent of 1, escaping as Qt does and turning characters that the locale's codec cannot encode
 * into character references, except that an element's attributes come in the order of their
 * qualified names rather than in the order of Qt's per-process hash, so that the same tree gives
 * the same markup in every run. QDomNode::save() asks the codec about every single
 * character, which costs several times the rest of the serialisation; this asks only about
 * characters outside ASCII where the codec is known to be ASCII-compatible.
 *
 * Handles elements, text and CDATA sections. Returns false, leaving markup as it found it,
 * for a subtree holding any other kind of node or under a codec it does not know; the caller
 * then uses Qt's own serialisation.
 */
ORVANE_AUTOTEST_EXPORT bool writeDomNode(const QDomNode &node, QString &markup);

} // namespace Orvane

#endif
