/*
 * Classifies IP addresses so that a fetch can be kept to the public internet, and words the reason
 * when one is refused. A host taken from a URL goes through literalAddress(), which gives a null
 * address for a name; addressKind() then sorts an address by the IPv4 table or the IPv6 prefix
 * tests, and refusal() turns the kind into a message. IPv6 forms that carry an IPv4 address are
 * sent back through the IPv4 table, so both spellings get the same verdict.
 */
#include "network/addresspolicy_p.h"

#include <QStringList>

namespace Orvane {
namespace Network {

namespace {

struct Range4
{
    quint32 network;
    int prefix;
    AddressKind kind;
};

// The parts are quint32 so that shifting a first part of 128 or more by 24 bits stays within an
// unsigned type.
constexpr quint32 ip4(quint32 a, quint32 b, quint32 c, quint32 d)
{
    return (a << 24) | (b << 16) | (c << 8) | d;
}

// The IANA special-purpose IPv4 ranges that a public fetch never reaches.
const Range4 Special4[] = {
    {ip4(0, 0, 0, 0), 32, AddressKind::Unspecified},
    {ip4(0, 0, 0, 0), 8, AddressKind::Reserved},        // "this network"
    {ip4(10, 0, 0, 0), 8, AddressKind::Private},
    {ip4(100, 64, 0, 0), 10, AddressKind::Reserved},    // shared address space (CGNAT)
    {ip4(127, 0, 0, 0), 8, AddressKind::Loopback},
    {ip4(169, 254, 0, 0), 16, AddressKind::LinkLocal},  // cloud metadata lives at 169.254.169.254
    {ip4(172, 16, 0, 0), 12, AddressKind::Private},
    {ip4(192, 0, 0, 0), 24, AddressKind::Reserved},     // IETF protocol assignments
    {ip4(192, 0, 2, 0), 24, AddressKind::Reserved},     // TEST-NET-1
    {ip4(192, 88, 99, 0), 24, AddressKind::Reserved},   // 6to4 relay anycast
    {ip4(192, 168, 0, 0), 16, AddressKind::Private},
    {ip4(198, 18, 0, 0), 15, AddressKind::Reserved},    // benchmarking
    {ip4(198, 51, 100, 0), 24, AddressKind::Reserved},  // TEST-NET-2
    {ip4(203, 0, 113, 0), 24, AddressKind::Reserved},   // TEST-NET-3
    {ip4(224, 0, 0, 0), 4, AddressKind::Multicast},
    {ip4(240, 0, 0, 0), 4, AddressKind::Reserved},      // future use, and 255.255.255.255
};

bool inRange(quint32 address, quint32 network, int prefix)
{
    const quint32 mask = prefix == 0 ? 0 : ~quint32(0) << (32 - prefix);
    return (address & mask) == (network & mask);
}

AddressKind kind4(quint32 address)
{
    for (const Range4 &range : Special4) {
        if (inRange(address, range.network, range.prefix))
            return range.kind;
    }
    return AddressKind::Public;
}

// Whether the first bits of an IPv6 address are those of prefix.
bool hasPrefix(const Q_IPV6ADDR &address, std::initializer_list<quint8> bytes, int bits)
{
    int bit = 0;
    for (const quint8 byte : bytes) {
        // A prefix may end inside a byte: for fe80::/10 the first byte takes 8 bits and the second
        // 2, with mask 0xc0, so fe80 to febf match.
        const int take = qMin(8, bits - bit);
        if (take <= 0)
            break;
        const quint8 mask = quint8(0xff << (8 - take));
        if ((address[bit / 8] & mask) != (byte & mask))
            return false;
        bit += take;
    }
    return true;
}

quint32 embedded4(const Q_IPV6ADDR &address, int offset)
{
    return ip4(address[offset], address[offset + 1], address[offset + 2], address[offset + 3]);
}

AddressKind kind6(const Q_IPV6ADDR &a)
{
    bool allZero = true;
    // The last byte is left out because it alone tells :: from ::1.
    for (int i = 0; i < 15; ++i)
        allZero = allZero && a[i] == 0;
    if (allZero && a[15] == 0)
        return AddressKind::Unspecified;
    if (allZero && a[15] == 1)
        return AddressKind::Loopback;
    // This must come before the 2000::/3 test, which would make every mapped address Reserved,
    // even a public one.
    if (hasPrefix(a, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff}, 96))
        return kind4(embedded4(a, 12));                            // IPv4-mapped
    if (hasPrefix(a, {0x20, 0x02}, 16))
        return kind4(embedded4(a, 2));                             // 6to4
    if (hasPrefix(a, {0xff}, 8))
        return AddressKind::Multicast;
    if (hasPrefix(a, {0xfe, 0x80}, 10))
        return AddressKind::LinkLocal;
    if (hasPrefix(a, {0xfc}, 7) || hasPrefix(a, {0xfe, 0xc0}, 10))
        return AddressKind::Private;                               // unique-local, old site-local
    // Global unicast is 2000::/3; within it, documentation, Teredo, ORCHID and the other IETF
    // assignments of 2001::/23 reach nothing public of their own.
    if (!hasPrefix(a, {0x20}, 3) || hasPrefix(a, {0x20, 0x01, 0x0d, 0xb8}, 32) || hasPrefix(a, {0x20, 0x01, 0x00}, 23)
        || hasPrefix(a, {0x3f, 0xff}, 20))
        return AddressKind::Reserved;
    return AddressKind::Public;
}

// One part of an inet_aton() address: decimal, 0x hexadecimal or 0 octal, digits only.
bool atonPart(const QString &text, quint64 *value)
{
    int base = 10;
    QString digits = text;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        digits = text.mid(2);
    } else if (text.size() > 1 && text.startsWith(QLatin1Char('0'))) {
        // A lone "0" stays decimal, since dropping its zero would leave no digits. "0177" is read
        // as octal 177, which is 127.
        base = 8;
        digits = text.mid(1);
    }
    if (digits.isEmpty() || digits.size() > 32)
        return false;
    for (const QChar c : digits) {
        // QChar::isDigit() also accepts digits of other scripts, hence the ASCII limit. Signs and
        // spaces, which toULongLong() may tolerate, are rejected here too.
        if (!(c.isDigit() && c.unicode() < 128) && !(base == 16 && QStringLiteral("abcdefABCDEF").contains(c)))
            return false;
    }
    bool ok = false;
    *value = digits.toULongLong(&ok, base);
    // False for a digit outside the base, as in "08", and for a value beyond 64 bits.
    return ok;
}

// inet_aton(): a.b.c.d, a.b.c (c 16 bits), a.b (b 24 bits) or a (32 bits).
QHostAddress atonAddress(const QString &host)
{
    // Empty parts are kept by split(), so "1..2" fails in atonPart() instead of being read as
    // "1.2".
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() > 4)
        return QHostAddress();
    quint32 address = 0;
    for (int i = 0; i < parts.size(); ++i) {
        quint64 value = 0;
        if (!atonPart(parts.at(i), &value))
            return QHostAddress();
        const bool last = i == parts.size() - 1;
        const int bits = last ? 32 - 8 * i : 8;
        if (bits < 32 && value >> bits)
            return QHostAddress();
        if (bits == 32 && value > 0xffffffffULL)
            return QHostAddress();
        address |= last ? quint32(value) : quint32(value) << (24 - 8 * i);
    }
    return QHostAddress(address);
}

} // namespace

AddressKind addressKind(const QHostAddress &address)
{
    if (address.protocol() == QAbstractSocket::IPv4Protocol)
        return kind4(address.toIPv4Address());
    if (address.protocol() == QAbstractSocket::IPv6Protocol)
        return kind6(address.toIPv6Address());
    // A null address ends up here, so a null result of literalAddress() has to be recognised as a
    // host name before it is classified.
    return AddressKind::Reserved;
}

QHostAddress literalAddress(const QString &host)
{
    QString text = host.trimmed();
    if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')))
        text = text.mid(1, text.size() - 2);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (text.isEmpty())
        return QHostAddress();
    // No inet_aton() spelling contains a colon, so from here on the text is either IPv6 or
    // nothing.
    if (text.contains(QLatin1Char(':'))) {
        const QHostAddress address(text);
        return address.protocol() == QAbstractSocket::IPv6Protocol ? address : QHostAddress();
    }
    return atonAddress(text);
}

QString refusal(AddressKind kind)
{
    // There is no default label, so a compiler that checks switches over enums can point out a
    // kind added without a message.
    switch (kind) {
    case AddressKind::Public:
        return QString();
    case AddressKind::Loopback:
        return QStringLiteral("refused: loopback address");
    case AddressKind::Private:
        return QStringLiteral("refused: private address");
    case AddressKind::LinkLocal:
        return QStringLiteral("refused: link-local address");
    case AddressKind::Multicast:
        return QStringLiteral("refused: multicast address");
    case AddressKind::Unspecified:
        return QStringLiteral("refused: unspecified address");
    case AddressKind::Reserved:
        return QStringLiteral("refused: reserved address");
    }
    return QString();
}

} // namespace Network
} // namespace Orvane
