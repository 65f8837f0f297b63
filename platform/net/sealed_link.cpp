/*
 * Seals and opens packets with a separate counter for each channel and direction. Seal sends only
 * the low 16 bits of its counter; Open rebuilds the full number from what it expects next, derives
 * the same nonce and moves its counter on only after the tag has verified.
 */
#include "platform/net/sealed_link.h"

#include <sodium.h>

#include "platform/net/sodium_start.h"

namespace platform::net {

namespace {

using Nonce = std::array<uint8_t, crypto_aead_chacha20poly1305_ietf_NPUBBYTES>;

// Bytes 1 to 8 hold the number, low byte first. The channel in byte 0 keeps nonces apart where
// both channels reach the same number under one key.
Nonce NonceOf(Channel channel, uint64_t number) {
    Nonce nonce{};
    nonce[0] = static_cast<uint8_t>(channel);
    for (int i = 0; i < 8; ++i) nonce[1 + i] = static_cast<uint8_t>(number >> (8 * i));
    return nonce;
}

// The full number whose low 16 bits are low, nearest to expected.
uint64_t Widen(uint16_t low, uint64_t expected) {
    // Starts in the block of 65536 that holds expected, then moves one block if that is nearer:
    // expected 0x1FFFE with low 0x0003 gives 0x10003, then 0x20003.
    uint64_t candidate = (expected & ~uint64_t{0xFFFF}) | low;
    if (candidate + 0x8000 <= expected) candidate += 0x10000;
    else if (candidate > expected + 0x8000 && candidate >= 0x10000) candidate -= 0x10000;
    return candidate;
}

}  // namespace

static_assert(crypto_aead_chacha20poly1305_ietf_ABYTES == 16);

SealedLink::SealedLink(const TrafficKeys& keys) : keys_(keys) { StartSodium(); }

SealedLink::~SealedLink() {
    sodium_memzero(keys_.send.data(), keys_.send.size());
    sodium_memzero(keys_.receive.data(), keys_.receive.size());
}

void SealedLink::Seal(Channel channel, std::span<const uint8_t> plain, std::vector<uint8_t>& out) {
    const uint64_t number = sent_[static_cast<size_t>(channel)]++;
    const Nonce nonce = NonceOf(channel, number);
    // The resize may move out's bytes, so plain must not point into out.
    out.resize(kSealBytes + plain.size());
    out[0] = static_cast<uint8_t>(number);
    out[1] = static_cast<uint8_t>(number >> 8);
    unsigned long long length = 0;
    crypto_aead_chacha20poly1305_ietf_encrypt(out.data() + 2, &length, plain.data(), plain.size(), nullptr, 0,
                                              nullptr, nonce.data(), keys_.send.data());
}

SealedLink::Opened SealedLink::Open(Channel channel, std::span<const uint8_t> sealed, std::vector<uint8_t>& plain) {
    if (sealed.size() < kSealBytes) return Opened::kTooShort;
    uint64_t& opened = opened_[static_cast<size_t>(channel)];
    const uint16_t low = static_cast<uint16_t>(sealed[0] | sealed[1] << 8);
    const uint64_t number = Widen(low, opened);
    // Gaps are accepted: if 5 is expected and 7 opens, 8 is expected next and a late 6 is refused
    // here.
    if (number < opened) return Opened::kReplayed;
    const Nonce nonce = NonceOf(channel, number);
    plain.resize(sealed.size() - kSealBytes);
    unsigned long long length = 0;
    if (crypto_aead_chacha20poly1305_ietf_decrypt(plain.data(), &length, nullptr, sealed.data() + 2,
                                                  sealed.size() - 2, nullptr, 0, nonce.data(),
                                                  keys_.receive.data()) != 0) {
        plain.clear();
        return Opened::kForged;
    }
    // Moved only after decryption succeeds; otherwise a forged number could make genuine packets
    // look replayed.
    opened = number + 1;
    return Opened::kOk;
}

}  // namespace platform::net
