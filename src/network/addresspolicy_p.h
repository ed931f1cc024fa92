#ifndef ORVANE_NETWORK_ADDRESSPOLICY_P_H
#define ORVANE_NETWORK_ADDRESSPOLICY_P_H

#include "network/autotest_p.h"

#include <QHostAddress>
#include <QString>

namespace Orvane {
namespace Network {

/// What an address is, as far as fetching only from the public internet is concerned.
enum class AddressKind { Public, Loopback, Private, LinkLocal, Multicast, Unspecified, Reserved };

/**
 * The kind of an address. IPv4 addresses written in IPv6 (::ffff:a.b.c.d, and the 6to4 prefix
 * 2002::/16 that embeds one) are judged as the IPv4 address they carry; every IPv6 address
 * outside global unicast (2000::/3) and every special-purpose range inside it is Reserved.
 */
ORVANE_NETWORK_AUTOTEST_EXPORT AddressKind addressKind(const QHostAddress &address);

/**
 * The address a URL host names literally, in any spelling the C library's inet_aton() takes
 * (1 to 4 parts, each decimal, 0x hex or 0 octal: "2130706433", "0x7f.1", "0177.0.0.1",
 * "127.1"), bracketless IPv6, or either with a trailing dot; null for a host name.
 */
ORVANE_NETWORK_AUTOTEST_EXPORT QHostAddress literalAddress(const QString &host);

/// "refused: loopback address", and so on; null for Public.
ORVANE_NETWORK_AUTOTEST_EXPORT QString refusal(AddressKind kind);

} // namespace Network
} // namespace Orvane

#endif
