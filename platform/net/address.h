#pragma once
// Where a machine of a network game is reached: an IPv4 or IPv6 address
// with a UDP port. Written as "192.0.2.7:27190", "[2001:db8::7]:27190" or,
// for the default port, "192.0.2.7" and "2001:db8::7".

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::net {

// The port a host listens on unless told otherwise.
constexpr uint16_t kDefaultGamePort = 27190;

enum class Family : uint8_t { kIpv4, kIpv6 };

struct Address {
    Family family = Family::kIpv4;
    std::array<uint8_t, 16> bytes{};  // network order; IPv4 in the first four
    uint16_t port = 0;

    static Address Ipv4(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint16_t port);
    static Address Loopback(uint16_t port) { return Ipv4(127, 0, 0, 1, port); }
    static Address AnyIpv4(uint16_t port) { return Ipv4(0, 0, 0, 0, port); }

    // The same machine, whatever the port: rate limits count machines.
    bool SameHost(const Address& other) const { return family == other.family && bytes == other.bytes; }
    bool operator==(const Address&) const = default;
};

// A numeric address as written above; nothing when the text is none.
std::optional<Address> ParseAddress(std::string_view text, uint16_t defaultPort = kDefaultGamePort);

// The address as ParseAddress reads it, with its port.
std::string FormatAddress(const Address& address);
// The address without its port.
std::string FormatHost(const Address& address);

// A host name or a numeric address, through the system's resolver: IPv6
// answers first, then IPv4, at most eight. Blocks for as long as the
// resolver takes; a numeric address answers at once.
std::vector<Address> ResolveAddress(std::string_view text, uint16_t defaultPort = kDefaultGamePort);

}  // namespace platform::net
