/*
 * Holds the format cache of Content; cachedFormat means nothing until formatIdentified is true.
 */
#ifndef ORVANE_ATOM_CONTENT_P_H
#define ORVANE_ATOM_CONTENT_P_H

#include <Orvane/atom/content.h>

namespace Orvane {
namespace Atom {

class ContentPrivate
{
public:
    Content::Format cachedFormat = Content::PlainText;
    bool formatIdentified = false;
};

} // namespace Atom
} // namespace Orvane

#endif
