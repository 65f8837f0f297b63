/*
 * Turns text into addresses and back, on top of inet_pton, inet_ntop and getaddrinfo. Both parsers
 * first cut the text into host and port with SplitHostPort, then check the port with ParsePort; an
 * empty port part means the caller's default. ResolveAddress tries ParseAddress first and asks the
 * resolver only when that finds no numeric address. Address bytes stay in network order
 * throughout, while ports are held in host order.
 */
#include "platform/net/address.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace platform::net {

namespace {

// Five characters at most keep the value within 99999, so it cannot overflow before the range
// check. from_chars must consume the whole text: "80x" is refused, and so is port 0.
std::optional<uint16_t> ParsePort(std::string_view text) {
    unsigned value = 0;
    if (text.empty() || text.size() > 5) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535) return std::nullopt;
    return static_cast<uint16_t>(value);
}

// The host part and the port part of "host:port", "[v6]:port", "host" or "v6".
struct Split {
    std::string host;
    // A view into the text that was split, so it must not outlive that text. The host is a copy
    // because inet_pton and getaddrinfo need a terminated string.
    std::string_view port;
    bool bracketed = false;  // "[...]": IPv6 only
};

std::optional<Split> SplitHostPort(std::string_view text) {
    if (text.empty() || text.size() > 255) return std::nullopt;
    if (text.front() == '[') {
        const size_t close = text.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        Split split{std::string(text.substr(1, close - 1)), {}, true};
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return std::nullopt;
            split.port = rest.substr(1);
            // A colon promises a port: "[::1]:" is refused, while "[::1]" leaves the port empty
            // and gets the default.
            if (split.port.empty()) return std::nullopt;
        }
        return split;
    }
    const size_t colon = text.find(':');
    if (colon != std::string_view::npos && text.find(':', colon + 1) == std::string_view::npos) {
        Split split{std::string(text.substr(0, colon)), text.substr(colon + 1)};
        if (split.port.empty()) return std::nullopt;
        return split;
    }
    return Split{std::string(text), {}};  // a name, IPv4, or IPv6 without brackets and port
}

std::optional<Address> FromSockaddr(const sockaddr* address) {
    Address result;
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        std::memcpy(result.bytes.data(), &v4->sin_addr, 4);
        result.port = ntohs(v4->sin_port);
        return result;
    }
    if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        result.family = Family::kIpv6;
        std::memcpy(result.bytes.data(), &v6->sin6_addr, 16);
        result.port = ntohs(v6->sin6_port);
        return result;
    }
    return std::nullopt;
}

}  // namespace

Address Address::Ipv4(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint16_t port) {
    Address address;
    address.bytes[0] = a;
    address.bytes[1] = b;
    address.bytes[2] = c;
    address.bytes[3] = d;
    address.port = port;
    return address;
}

std::optional<Address> ParseAddress(std::string_view text, uint16_t defaultPort) {
    const std::optional<Split> split = SplitHostPort(text);
    if (!split) return std::nullopt;
    Address address;
    address.port = defaultPort;
    if (!split->port.empty()) {
        const std::optional<uint16_t> port = ParsePort(split->port);
        if (!port) return std::nullopt;
        address.port = *port;
    }
    if (!split->bracketed && inet_pton(AF_INET, split->host.c_str(), address.bytes.data()) == 1) return address;
    address.family = Family::kIpv6;
    if (inet_pton(AF_INET6, split->host.c_str(), address.bytes.data()) == 1) return address;
    return std::nullopt;
}

std::string FormatHost(const Address& address) {
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(address.family == Family::kIpv4 ? AF_INET : AF_INET6, address.bytes.data(), text, sizeof text);
    return text;
}

std::string FormatAddress(const Address& address) {
    const std::string host = FormatHost(address);
    const std::string port = std::to_string(address.port);
    return address.family == Family::kIpv4 ? host + ":" + port : "[" + host + "]:" + port;
}

std::vector<Address> ResolveAddress(std::string_view text, uint16_t defaultPort) {
    if (const std::optional<Address> numeric = ParseAddress(text, defaultPort)) return {*numeric};
    const std::optional<Split> split = SplitHostPort(text);
    if (!split || split->host.empty()) return {};
    uint16_t port = defaultPort;
    if (!split->port.empty()) {
        const std::optional<uint16_t> parsed = ParsePort(split->port);
        if (!parsed) return {};
        port = *parsed;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Naming one socket type keeps the resolver from listing an address once for each type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(split->host.c_str(), nullptr, &hints, &found) != 0) return {};
    std::vector<Address> addresses;
    // The limit counts distinct addresses in the resolver's order, before the partition below;
    // duplicates and entries of other families do not use it up.
    for (const addrinfo* entry = found; entry && addresses.size() < 8; entry = entry->ai_next) {
        std::optional<Address> address = FromSockaddr(entry->ai_addr);
        if (!address) continue;
        address->port = port;
        if (std::find(addresses.begin(), addresses.end(), *address) == addresses.end()) addresses.push_back(*address);
    }
    freeaddrinfo(found);
    // Stable, so the resolver's order of preference survives within each family: v4a, v6a, v4b,
    // v6b becomes v6a, v6b, v4a, v4b.
    std::stable_partition(addresses.begin(), addresses.end(),
                          [](const Address& a) { return a.family == Family::kIpv6; });
    return addresses;
}

}  // namespace platform::net
