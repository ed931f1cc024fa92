/*
 * Turns character references in an attribute value into the characters they stand for, in a single
 * pass. Output is not read again, so "&amp;lt;" becomes "&lt;" and not "<".
 */
#include "linkresolution_p.h"

namespace Orvane {

namespace {

// The character of a reference's name or number ("amp", "#38", "#x26"), or 0.
uint referencedCharacter(QStringView name)
{
    if (name.startsWith(QLatin1Char('#'))) {
        const bool hex = name.size() > 1 && (name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X'));
        const QStringView digits = name.mid(hex ? 2 : 1);
        bool ok = false;
        // A leading sign is refused here because toUInt() would accept "+38" as 38.
        const uint code = digits.isEmpty() || digits.at(0) == QLatin1Char('+') || digits.at(0) == QLatin1Char('-')
            ? 0 : digits.toUInt(&ok, hex ? 16 : 10);
        return ok && code > 0 && code <= 0x10FFFF && !QChar::isSurrogate(code) ? code : 0;
    }
    static const struct
    {
        const char *name;
        char character;
    } named[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto &entry : named) {
        if (name == QLatin1String(entry.name))
            return uint(entry.character);
    }
    return 0;
}

} // namespace

QString decodeAttributeReferences(const QString &value)
{
    if (!value.contains(QLatin1Char('&')))
        return value;
    QString decoded;
    decoded.reserve(value.size());
    int at = 0;
    while (at < value.size()) {
        const int amp = value.indexOf(QLatin1Char('&'), at);
        const int semicolon = amp < 0 ? -1 : value.indexOf(QLatin1Char(';'), amp + 1);
        if (semicolon < 0) {
            decoded.append(value.constData() + at, value.size() - at);
            break;
        }
        decoded.append(value.constData() + at, amp - at);
        // In "a=1&amp;b=2" the ampersand is at 3 and the semicolon at 7, so the name is "amp" and
        // reading resumes at 8.
        const char32_t character = referencedCharacter(QStringView(value).mid(amp + 1, semicolon - amp - 1));
        if (character) {
            decoded += QString::fromUcs4(&character, 1);
            at = semicolon + 1;
        } else {
            // Only the ampersand is consumed, since a real reference may start before that
            // semicolon: "x&y&amp;z" first fails on "y&amp", then gives "x&y&z".
            decoded += QLatin1Char('&');
            at = amp + 1;
        }
    }
    return decoded;
}

} // namespace Orvane
