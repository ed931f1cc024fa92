#ifndef ORVANE_ELEMENTTEXT_P_H
#define ORVANE_ELEMENTTEXT_P_H

#include "autotest_p.h"

#include <QDomElement>
#include <QString>

namespace Orvane {

/**
 * QDomElement::text(), but for the usual element with one text or CDATA child the result
 * shares that child's string instead of being a copy of it.
 */
ORVANE_AUTOTEST_EXPORT QString elementText(const QDomElement &element);

} // namespace Orvane

#endif
