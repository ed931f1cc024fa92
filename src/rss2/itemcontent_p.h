#ifndef ORVANE_RSS2_ITEMCONTENT_P_H
#define ORVANE_RSS2_ITEMCONTENT_P_H

#include "../core/autotest_p.h"

#include <QString>

namespace Orvane {

class ElementWrapper;

namespace RSS2 {

/// The full content of an item element: the text of content:encoded, else the serialised
/// children of an XHTML body, else of an XHTML div; null when there is none.
ORVANE_AUTOTEST_EXPORT QString itemContent(const ElementWrapper &element);

} // namespace RSS2
} // namespace Orvane

#endif
