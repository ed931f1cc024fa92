#ifndef ORVANE_TEXTTOOLS_P_H
#define ORVANE_TEXTTOOLS_P_H

#include "../core/autotest_p.h"
#include <Orvane/texttools.h>

#include <QList>
#include <QString>

#include <optional>
#include <type_traits>

namespace Orvane {

/// The text without the characters XML 1.0 forbids (most C0 controls, U+FFFE, U+FFFF, lone
/// surrogates), so that what is written from it always reads back; text that holds none is
/// handed back shared, without a copy.
ORVANE_AUTOTEST_EXPORT QString xmlCarriable(const QString &text);

/// MD5 of the UTF-8 bytes as 32 lower-case hex digits; the stem of "hash:" item identifiers.
ORVANE_AUTOTEST_EXPORT QString md5HexDigest(const QString &str);

/// The decimal number that text spells (signs and surrounding white space allowed, as
/// QString::toInt reads them), or none when it spells none that fits Number: a number too large
/// is none, never wrapped.
template <class Number>
std::optional<Number> decimalNumber(const QString &text)
{
    static_assert(std::is_same<Number, int>::value || std::is_same<Number, unsigned int>::value
                      || std::is_same<Number, qint64>::value,
                  "int, unsigned int or qint64");
    bool ok = false;
    Number value = 0;
    if constexpr (std::is_same<Number, qint64>::value)
        value = text.toLongLong(&ok, 10);
    else if constexpr (std::is_signed<Number>::value)
        value = text.toInt(&ok, 10);
    else
        value = text.toUInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

/// How many leading items the guess whether a feed's items write markup looks at.
constexpr int markupGuessSampleSize = 10;

/// Whether the texts of a feed's first items, taken together, hold markup; false without
/// items. Feeds write one field alike in every item, so a few items tell for all.
template <class Item>
bool leadingItemsContainMarkup(const QList<Item> &items, QString (Item::*text)() const)
{
    QString sample;
    const qsizetype count = qMin<qsizetype>(items.size(), markupGuessSampleSize);
    for (qsizetype i = 0; i < count; ++i)
        sample += (items.at(i).*text)();
    return stringContainsMarkup(sample);
}

/// An item's field as HTML, after how the channel's items write that field as formatInfo
/// reports it: (isCDATA, containsMarkup) for RSS 2, (containsMarkup) for RSS 1.0. As written
/// for an item without a channel.
template <class Channel, class... Flags>
QString normalizedAsChannelWrites(const QString &text, const Channel *channel,
                                  void (Channel::*formatInfo)(Flags...) const)
{
    static_assert(sizeof...(Flags) == 1 || sizeof...(Flags) == 2, "(containsMarkup) or (isCDATA, containsMarkup)");
    if (!channel)
        return text;
    bool isCDATA = false;
    bool containsMarkup = false;
    if constexpr (sizeof...(Flags) == 2)
        (channel->*formatInfo)(&isCDATA, &containsMarkup);
    else
        (channel->*formatInfo)(&containsMarkup);
    return normalize(text, isCDATA, containsMarkup);
}

} // namespace Orvane

#endif
