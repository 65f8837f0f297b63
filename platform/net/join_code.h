#pragma once
// A join code: what a player needs to join a game, in a form that can be
// read out, typed and pasted. It holds the session key that the host made
// and, usually, the address or addresses where the host is reached.
//
// The code is Crockford's base 32 of these bytes, in groups of four
// characters joined by '-' ("C1AP-8G6X-..."): digits and upper-case letters
// without I, L, O and U, so that no two characters look alike. Reading
// ignores case, '-' and spaces, and takes O as 0 and I and L as 1.
//   byte 0          bits 7-6: format (1); bits 5-3: IPv6 addresses (0-4);
//                   bits 2-0: IPv4 addresses (0-4)
//   each IPv4       4 bytes of address, 2 of port (high byte first)
//   each IPv6       16 bytes of address, 2 of port
//   16 bytes        the session key
//   3 bytes         check: the first three bytes of the BLAKE2b hash of
//                   all bytes before, so that a mistyped code is caught
//                   before anything is sent
// The unused bits of the last character are 0. A code without addresses
// (32 characters) serves a player who joins by address.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/address.h"

namespace platform::net {

constexpr size_t kSessionKeyBytes = 16;
using SessionKey = std::array<uint8_t, kSessionKeyBytes>;

// A new key from the system's random source.
SessionKey MakeSessionKey();

constexpr size_t kMaxJoinCodeAddresses = 4;  // of each family

struct JoinCode {
    std::vector<Address> addresses;  // the IPv6 ones first
    SessionKey key{};
};

std::string FormatJoinCode(const JoinCode& code);

struct JoinCodeReading {
    std::optional<JoinCode> code;
    std::string error;  // when code is empty
};

JoinCodeReading ParseJoinCode(std::string_view text);

}  // namespace platform::net
