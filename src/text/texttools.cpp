/*
 * Turns feed text into HTML or plain text, splits author strings into name and address, and makes
 * strings fit to be written as XML or used in identifiers. The escaping functions hand a small
 * table to replaceCharacters; the two normalize overloads choose between trimming and escaping,
 * one by inspecting the string through isHtml, the other by flags from its caller. Where several
 * steps are chained, their order matters, since resolving, escaping and inserting breaks would
 * otherwise undo each other.
 */
#include <Orvane/texttools.h>

#include "../codecs/tesselcharsets.h"
#include <Orvane/personimpl.h>
#include "texttools_p.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <algorithm>
#include <initializer_list>

namespace Orvane {

QString resolveEntities(const QString &str)
{
    return TesselCharsets::resolveEntities(str);
}

namespace {

struct CharacterReplacement
{
    char character;
    const char *replacement;
};

// str with each character that the table names replaced by its text, in one pass, so that no
// replacement is itself replaced again. A string that needs no change comes back shared.
QString replaceCharacters(const QString &str, std::initializer_list<CharacterReplacement> table)
{
    // The pointer doubles as the answer to whether c is in the table, which is what find_if tests
    // below.
    const auto replacementFor = [&table](QChar c) -> const char * {
        for (const CharacterReplacement &entry : table) {
            if (c == QLatin1Char(entry.character))
                return entry.replacement;
        }
        return nullptr;
    };
    const auto first = std::find_if(str.cbegin(), str.cend(), [&](QChar c) { return replacementFor(c); });
    if (first == str.cend())
        return str;
    QString replaced;
    // Room for growth by about an eighth: 80 characters reserve 80 + 10 + 8 = 98. A longer result
    // still works, at the cost of reallocating.
    replaced.reserve(str.size() + str.size() / 8 + 8);
    replaced.append(str.constData(), int(first - str.cbegin()));
    for (auto it = first; it != str.cend(); ++it) {
        if (const char *replacement = replacementFor(*it))
            replaced += QLatin1String(replacement);
        else
            replaced += *it;
    }
    return replaced;
}

} // namespace

QString escapeSpecialCharacters(const QString &str)
{
    return replaceCharacters(str, {{'&', "&amp;"}, {'"', "&quot;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'\'', "&apos;"}})
        .trimmed();
}

QString convertNewlines(const QString &str)
{
    return replaceCharacters(str, {{'\n', "<br/>"}});
}

// Unlike escapeSpecialCharacters this leaves > and ' alone. Trimming comes last, so a newline at
// either end has already become a break and stays.
QString plainTextToHtml(const QString &str)
{
    return replaceCharacters(str, {{'&', "&amp;"}, {'"', "&quot;"}, {'<', "&lt;"}, {'\n', "<br/>"}}).trimmed();
}

QString htmlToPlainText(const QString &str)
{
    if (str.isNull())
        return QString();
    static const QRegularExpression tag(QStringLiteral("<[^>]*?>"));
    QString plain = str;
    // Tags go before entities are resolved: an escaped "&lt;" is text, and if resolved first it
    // could pass for the start of a tag and be removed.
    plain.remove(tag);
    return resolveEntities(plain).trimmed();
}

bool stringContainsMarkup(const QString &str)
{
    // An entity reference alone counts as markup: "&amp;" does, "R&D" does not, for want of the
    // semicolon.
    static const QRegularExpression reference(QStringLiteral("&[a-zA-Z0-9#]+;"));
    if (str.contains(reference))
        return true;
    if (!str.contains(QLatin1Char('<')))
        return false;
    // A word character must follow the bracket directly, so "a < b" is no markup.
    static const QRegularExpression openingTag(QStringLiteral("<\\w+.*/?>"));
    return str.contains(openingTag);
}

bool isHtml(const QString &str)
{
    return stringContainsMarkup(str);
}

QString normalize(const QString &str)
{
    if (str.isNull())
        return QString();
    return isHtml(str) ? str.trimmed() : plainTextToHtml(str);
}

QString normalize(const QString &str, bool isCDATA, bool containsMarkup)
{
    if (str.isNull())
        return QString();
    // Markup outranks isCDATA: such text is HTML already, and escaping it would show its tags to
    // the reader.
    if (containsMarkup)
        return str.trimmed();
    // Resolving first keeps "&amp;" from becoming "&amp;amp;"; breaks come last, or they would be
    // escaped themselves.
    if (isCDATA)
        return convertNewlines(escapeSpecialCharacters(resolveEntities(str)));
    return escapeSpecialCharacters(str);
}

// Takes the address out and treats the rest as the name: "desk@host (Editor)" gives desk@host,
// leaves "(Editor)", and the parentheses around the whole rest are dropped. Without an address the
// whole string is the name.
PersonPtr personFromString(const QString &str)
{
    QString s = str.trimmed();
    if (s.isEmpty())
        return PersonPtr(new PersonImpl);
    s = resolveEntities(s);

    QString name;
    QString email;

    static const QRegularExpression address(QStringLiteral("<?([^@\\s<]+@[^>\\s]+)>?"));
    const QRegularExpressionMatch match = address.match(s);
    if (match.hasMatch()) {
        email = match.captured(1);
        s.remove(match.captured(0));
    }
    email.remove(QStringLiteral("mailto:"));
    email.remove(QLatin1Char('('));
    email.remove(QLatin1Char(')'));

    name = s.simplified();
    static const QRegularExpression parenthesised(QStringLiteral("^\\(([^)]*)\\)"));
    const QRegularExpressionMatch nameMatch = parenthesised.match(name);
    if (nameMatch.hasMatch() && nameMatch.capturedLength(0) == name.length())
        name = nameMatch.captured(1);

    // Empty parts become null, because the test below and the person's fields tell absence by
    // null.
    if (name.isEmpty())
        name = QString();
    if (email.isEmpty())
        email = QString();

    // An author string carries no URI.
    if (name.isNull() && email.isNull())
        return PersonPtr(new PersonImpl);
    return PersonPtr(new PersonImpl(name, QString(), email));
}

// No hasher is kept: the static hash() builds its own, so digests run on any number of threads.
QString md5HexDigest(const QString &str)
{
    return QString::fromLatin1(QCryptographicHash::hash(str.toUtf8(), QCryptographicHash::Md5).toHex());
}

namespace {

bool isXmlCharacter(uint c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

QString xmlCarriable(const QString &text)
{
    // Nearly all text holds none of them: hand it back shared, without a copy.
    bool clean = true;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // A coarse test: it also stops at valid surrogate pairs and at U+E000 and above, which the
        // loop below then keeps.
        if ((u < 0x20 && u != 0x9 && u != 0xA && u != 0xD) || u >= 0xD800) {
            clean = false;
            break;
        }
    }
    if (clean)
        return text;
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A pair is kept whole and ++i steps over its second half; a lone half matches neither
        // branch and is dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(c);
            out.append(text.at(++i));
        } else if (!c.isSurrogate() && isXmlCharacter(c.unicode())) {
            out.append(c);
        }
    }
    return out;
}

} // namespace Orvane
