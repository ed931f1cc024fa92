#ifndef ORVANE_ATOM_TEXTCONSTRUCT_P_H
#define ORVANE_ATOM_TEXTCONSTRUCT_P_H

#include "../core/autotest_p.h"

#include <Orvane/elementwrapper.h>

#include <QString>

namespace Orvane {
namespace Atom {

/**
 * The Atom text construct child of parent with that local name (title, subtitle, rights,
 * summary) as HTML: text is escaped, html handed out as it is, xhtml serialised with its div;
 * any other type is read as content reads it. Null when there is no such child.
 */
ORVANE_AUTOTEST_EXPORT QString textConstructAsHtml(const ElementWrapper &parent, const QString &localName);

} // namespace Atom
} // namespace Orvane

#endif
