#ifndef TESSELCODECS_TESSELCHARSETS_H
#define TESSELCODECS_TESSELCHARSETS_H

#include <QString>

/**
 * The entity layer of the codecs library: HTML character references in text.
 *
 * Every HTML5 named reference written with its closing semicolon is resolved, and so are
 * decimal (&#38;) and hexadecimal (&#x26;) references. A reference that is malformed or
 * unknown stays as written; a numeric reference to 0, to a surrogate or beyond U+10FFFF becomes
 * U+FFFD, as HTML does, rather than corrupting the string.
 */
class TesselCharsets
{
public:
    static QString resolveEntities(const QString &text);
};

#endif
