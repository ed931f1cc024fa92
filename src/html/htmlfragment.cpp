#include "htmlfragment_p.h"

#include <QVector>

#include <gumbo.h>

namespace Orvane {

HtmlFragment::HtmlFragment(const QString &html, const HtmlNestingLimits &limits)
    : m_text("<!DOCTYPE html><body>" + boundHtmlNesting(html.toUtf8(), limits))
{
    // The body of a document in standards mode rather than gumbo's fragment parsing, which
    // follows an older HTML5 draft: there <p> or <div> inside <svg> stays SVG, where browsers
    // leave the SVG. With the body open from the start, leading white space and elements such as
    // <style> land in it, as they do in a div's innerHTML.
    GumboOptions options = kGumboDefaultOptions;
    // Each recorded error copies the whole stack of open elements: recording none keeps the
    // parse linear.
    options.max_errors = 0;
    m_output = gumbo_parse_with_options(&options, m_text.constData(), size_t(m_text.size()));
}

HtmlFragment::~HtmlFragment()
{
    if (m_output)
        gumbo_destroy_output(&kGumboDefaultOptions, m_output);
}

const GumboNode *HtmlFragment::root() const
{
    return m_output ? m_output->root : nullptr;
}

QString htmlElementName(const GumboNode *node)
{
    const GumboElement &element = node->v.element;
    if (element.tag_namespace == GUMBO_NAMESPACE_SVG) {
        GumboStringPiece original = element.original_tag;
        gumbo_tag_from_original_text(&original);
        if (const char *camelCase = gumbo_normalize_svg_tagname(&original))
            return QString::fromUtf8(camelCase);
    }
    if (element.tag != GUMBO_TAG_UNKNOWN)
        return QString::fromUtf8(gumbo_normalized_tagname(element.tag));
    GumboStringPiece original = element.original_tag;
    gumbo_tag_from_original_text(&original);
    const QString name = QString::fromUtf8(original.data, int(original.length));
    return element.tag_namespace == GUMBO_NAMESPACE_HTML ? name.toLower() : name;
}

int htmlTreeDepth(const GumboNode *node)
{
    int deepest = 0;
    QVector<QPair<const GumboNode *, int>> pending{{node, 0}};
    while (!pending.isEmpty()) {
        const auto [current, depth] = pending.takeLast();
        deepest = qMax(deepest, depth);
        if (current->type != GUMBO_NODE_ELEMENT && current->type != GUMBO_NODE_TEMPLATE)
            continue;
        const GumboVector &children = current->v.element.children;
        for (unsigned int i = 0; i < children.length; ++i)
            pending.append({static_cast<const GumboNode *>(children.data[i]), depth + 1});
    }
    return deepest;
}

} // namespace Orvane
