#pragma once
// Every packet after the handshake is sealed: ChaCha20-Poly1305 (IETF)
// with the direction's key, so that it can be neither read nor changed on
// the way. A sealed packet is
//   2 bytes   the low bits of its number (low byte first)
//   ...       the ciphertext
//   16 bytes  the tag
// Each channel numbers its packets from 0 in each direction; the nonce is
// the channel, the full number and zeros. The receiver takes the number
// nearest to the one it expects and accepts only numbers above the last
// one it opened on that channel: ENet keeps both channels in order, so an
// older number is a replay, and is refused before it is decrypted.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/net/handshake.h"
#include "platform/net/transport.h"

namespace platform::net {

constexpr size_t kSealBytes = 2 + 16;

class SealedLink {
public:
    explicit SealedLink(const TrafficKeys& keys);
    ~SealedLink();
    SealedLink(const SealedLink&) = delete;
    SealedLink& operator=(const SealedLink&) = delete;

    // The sealed packet, in place of what out held.
    void Seal(Channel channel, std::span<const uint8_t> plain, std::vector<uint8_t>& out);

    enum class Opened : uint8_t { kOk, kTooShort, kReplayed, kForged };
    // The plain bytes, in place of what plain held, when kOk.
    Opened Open(Channel channel, std::span<const uint8_t> sealed, std::vector<uint8_t>& plain);

private:
    TrafficKeys keys_;
    std::array<uint64_t, kChannelCount> sent_{};
    std::array<uint64_t, kChannelCount> opened_{};  // the last number opened, plus one; 0: none yet
};

}  // namespace platform::net
