#ifndef ORVANE_HTMLFRAGMENT_P_H
#define ORVANE_HTMLFRAGMENT_P_H

#include "../core/autotest_p.h"
#include "nestingguard_p.h"

#include <QByteArray>
#include <QString>

struct GumboInternalNode;
struct GumboInternalOutput;

namespace Orvane {

/**
 * An HTML text parsed by gumbo's HTML5 tree builder as the body of a standards-mode document,
 * as a browser parses what is put inside an element of a page. The text first passes the nesting guard (nestingguard_p.h), so that the parse
 * takes time linear in its size.
 */
class ORVANE_AUTOTEST_EXPORT HtmlFragment
{
public:
    explicit HtmlFragment(const QString &html, const HtmlNestingLimits &limits = HtmlNestingLimits());
    ~HtmlFragment();
    HtmlFragment(const HtmlFragment &) = delete;
    HtmlFragment &operator=(const HtmlFragment &) = delete;

    /// The html element; the children of its body (its second child) are the text.
    const GumboInternalNode *root() const;

private:
    QByteArray m_text; // the parse points into it
    GumboInternalOutput *m_output = nullptr;
};

/// The tag name of an element as HTML writes it: lower case, SVG's in their camel case.
ORVANE_AUTOTEST_EXPORT QString htmlElementName(const GumboInternalNode *element);

/// The deepest nesting of elements below node, counted without recursion.
ORVANE_AUTOTEST_EXPORT int htmlTreeDepth(const GumboInternalNode *node);

} // namespace Orvane

#endif
