/*
 * Replaces character references in a string with the characters they stand for, in one pass from
 * left to right. The main loop copies the plain text before each "&" and hands what follows to the
 * numeric or the named reader. A reader either appends the decoded characters and returns the
 * index to go on from, or returns -1 with the output untouched. Decoded output is not scanned
 * again, so "&amp;lt;" becomes "&lt;" and stays that way.
 */
#include "tesselcharsets.h"

#include "entitytable_p.h"

#include <algorithm>
#include <cstring>

namespace {

using TesselCodecsPrivate::EntityEntry;

// Longer than any name in the table; a longer run of name characters cannot be a reference.
constexpr int maxNameLength = 40;
constexpr char32_t replacementCharacter = 0xFFFD;

bool isAsciiAlnum(QChar c)
{
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

int hexValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

const EntityEntry *findEntity(const char *name)
{
    const EntityEntry *begin = TesselCodecsPrivate::entityTable;
    const EntityEntry *end = begin + TesselCodecsPrivate::entityTableSize;
    // The binary search needs the table in strcmp order. It gives the first entry not less than
    // the name, which may be a different name or the end, hence the check below.
    const EntityEntry *found = std::lower_bound(begin, end, name, [](const EntityEntry &entry, const char *key) {
        return std::strcmp(entry.name, key) < 0;
    });
    if (found != end && std::strcmp(found->name, name) == 0)
        return found;
    return nullptr;
}

void appendCodePoint(QString &out, char32_t codePoint)
{
    if (codePoint == 0 || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
        codePoint = replacementCharacter;
    // Above U+FFFF a character takes two UTF-16 units: U+1F600 is appended as 0xD83D 0xDE00.
    if (QChar::requiresSurrogates(codePoint)) {
        out.append(QChar(QChar::highSurrogate(codePoint)));
        out.append(QChar(QChar::lowSurrogate(codePoint)));
    } else {
        out.append(QChar(static_cast<ushort>(codePoint)));
    }
}

// Reads a numeric reference whose "&#" stands at start - 2. Returns the index just past the
// ";" and appends the character, or returns -1 when the reference is malformed.
int readNumericReference(const QString &text, int start, QString &out)
{
    int i = start;
    int base = 10;
    if (i < text.size() && (text.at(i) == QLatin1Char('x') || text.at(i) == QLatin1Char('X'))) {
        base = 16;
        ++i;
    }
    const int firstDigit = i;
    char32_t value = 0;
    bool tooLarge = false;
    for (; i < text.size(); ++i) {
        // QChar::isDigit also accepts digits of other scripts, for which subtracting '0' gives no
        // digit value, so decimal digits are limited to ASCII.
        const int digit = base == 16 ? hexValue(text.at(i)) : (text.at(i).isDigit() && text.at(i).unicode() < 128 ? text.at(i).unicode() - '0' : -1);
        if (digit < 0)
            break;
        // Once too large, the value is left alone but the digits are still consumed, so that the
        // closing ";" is found.
        if (!tooLarge) {
            value = value * base + digit;
            tooLarge = value > 0x10FFFF; // saturate instead of wrapping
        }
    }
    // Nothing has been appended yet, so "&#;", "&#x;" and "&#38" without its semicolon fail
    // cleanly.
    if (i == firstDigit || i >= text.size() || text.at(i) != QLatin1Char(';'))
        return -1;
    appendCodePoint(out, tooLarge ? replacementCharacter : value);
    return i + 1;
}

// Reads a named reference whose "&" stands at start - 1, in the same way.
int readNamedReference(const QString &text, int start, QString &out)
{
    char name[maxNameLength + 1];
    int length = 0;
    int i = start;
    for (; i < text.size() && isAsciiAlnum(text.at(i)); ++i) {
        // A name of exactly 40 characters still fits, with the last array element kept for the
        // terminator.
        if (length == maxNameLength)
            return -1;
        name[length++] = static_cast<char>(text.at(i).unicode());
    }
    if (length == 0 || i >= text.size() || text.at(i) != QLatin1Char(';'))
        return -1;
    name[length] = '\0';
    const EntityEntry *entry = findEntity(name);
    if (!entry)
        return -1;
    for (int unit = 0; unit < entry->length; ++unit)
        out.append(QChar(entry->units[unit]));
    return i + 1;
}

} // namespace

QString TesselCharsets::resolveEntities(const QString &text)
{
    int ampersand = text.indexOf(QLatin1Char('&'));
    if (ampersand < 0)
        return text;

    QString out;
    out.reserve(text.size());
    int copied = 0;
    while (ampersand >= 0) {
        out.append(text.constData() + copied, ampersand - copied);
        const int next = ampersand + 1;
        int end = -1;
        if (next < text.size() && text.at(next) == QLatin1Char('#'))
            end = readNumericReference(text, next + 1, out);
        else
            end = readNamedReference(text, next, out);
        // Only the "&" is consumed on failure, so a reference right behind it is still found:
        // "&&amp;" gives "&&".
        if (end < 0) {
            out.append(QLatin1Char('&'));
            copied = next;
        } else {
            copied = end;
        }
        ampersand = text.indexOf(QLatin1Char('&'), copied);
    }
    out.append(text.constData() + copied, text.size() - copied);
    return out;
}
