#include "platform/net/handshake.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>

#include "platform/net/sodium_start.h"

namespace platform::net {

namespace {

constexpr char kSecretText[] = "krombit quorvane session";

Key32 SecretOf(const SessionKey& key) {
    Key32 secret;
    crypto_generichash(secret.data(), secret.size(), reinterpret_cast<const uint8_t*>(kSecretText),
                       sizeof kSecretText - 1, key.data(), key.size());
    return secret;
}

// BLAKE2b keyed with the secret over a label and the pieces that follow it.
template <typename... Pieces>
Key32 Keyed(const Key32& secret, std::string_view label, const Pieces&... pieces) {
    crypto_generichash_state state;
    crypto_generichash_init(&state, secret.data(), secret.size(), 32);
    crypto_generichash_update(&state, reinterpret_cast<const uint8_t*>(label.data()), label.size());
    (crypto_generichash_update(&state, pieces.data(), pieces.size()), ...);
    Key32 out;
    crypto_generichash_final(&state, out.data(), out.size());
    sodium_memzero(&state, sizeof state);
    return out;
}

const std::array<uint8_t, 1> kVersion = {kProtocolVersion};

Key32 Traffic(const Key32& secret, const Key32& exchanged) { return Keyed(secret, "traffic", exchanged); }

template <size_t N>
void Wipe(std::array<uint8_t, N>& bytes) {
    sodium_memzero(bytes.data(), bytes.size());
}

}  // namespace

ClientHandshake::ClientHandshake(const SessionKey& key) {
    StartSodium();
    secret_ = SecretOf(key);
    crypto_kx_keypair(publicKey_.data(), secretKey_.data());
    hello_[0] = 'K';
    hello_[1] = 'Q';
    hello_[2] = 'h';
    hello_[3] = kProtocolVersion;
    std::copy(publicKey_.begin(), publicKey_.end(), hello_.begin() + 4);
}

ClientHandshake::~ClientHandshake() {
    Wipe(secret_);
    Wipe(secretKey_);
    Wipe(keys_.send);
    Wipe(keys_.receive);
}

ClientHandshake::Outcome ClientHandshake::Answer(std::span<const uint8_t> answer) {
    if (answered_ || answer.size() != kAnswerBytes || answer[0] != 'a' || answer[1] != kProtocolVersion)
        return Outcome::kWrongJoinCode;
    answered_ = true;
    Key32 hostKey;
    std::copy(answer.begin() + 2, answer.begin() + 34, hostKey.begin());
    const Key32 expected = Keyed(secret_, "host", kVersion, publicKey_, hostKey);
    if (sodium_memcmp(expected.data(), answer.data() + 34, 32) != 0) return Outcome::kWrongJoinCode;
    Key32 receive, send;
    if (crypto_kx_client_session_keys(receive.data(), send.data(), publicKey_.data(), secretKey_.data(),
                                      hostKey.data()) != 0)
        return Outcome::kWrongJoinCode;
    keys_.send = Traffic(secret_, send);
    keys_.receive = Traffic(secret_, receive);
    Wipe(receive);
    Wipe(send);
    const Key32 proof = Keyed(secret_, "client", kVersion, publicKey_, hostKey);
    proof_[0] = 'p';
    std::copy(proof.begin(), proof.end(), proof_.begin() + 1);
    return Outcome::kProve;
}

HostHandshake::HostHandshake(const SessionKey& key) {
    StartSodium();
    secret_ = SecretOf(key);
}

HostHandshake::~HostHandshake() {
    Wipe(secret_);
    Wipe(secretKey_);
    Wipe(keys_.send);
    Wipe(keys_.receive);
}

bool HostHandshake::Hello(std::span<const uint8_t> hello) {
    if (helloSeen_ || hello.size() != kHelloBytes || hello[0] != 'K' || hello[1] != 'Q' || hello[2] != 'h' ||
        hello[3] != kProtocolVersion)
        return false;
    helloSeen_ = true;
    std::copy(hello.begin() + 4, hello.end(), clientKey_.begin());
    crypto_kx_keypair(publicKey_.data(), secretKey_.data());
    answer_[0] = 'a';
    answer_[1] = kProtocolVersion;
    std::copy(publicKey_.begin(), publicKey_.end(), answer_.begin() + 2);
    const Key32 proof = Keyed(secret_, "host", kVersion, clientKey_, publicKey_);
    std::copy(proof.begin(), proof.end(), answer_.begin() + 34);
    return true;
}

bool HostHandshake::Proof(std::span<const uint8_t> proof) {
    if (!helloSeen_ || proven_ || proof.size() != kProofBytes || proof[0] != 'p') return false;
    const Key32 expected = Keyed(secret_, "client", kVersion, clientKey_, publicKey_);
    if (sodium_memcmp(expected.data(), proof.data() + 1, 32) != 0) return false;
    Key32 receive, send;
    if (crypto_kx_server_session_keys(receive.data(), send.data(), publicKey_.data(), secretKey_.data(),
                                      clientKey_.data()) != 0)
        return false;
    keys_.send = Traffic(secret_, send);
    keys_.receive = Traffic(secret_, receive);
    Wipe(receive);
    Wipe(send);
    proven_ = true;
    return true;
}

}  // namespace platform::net
