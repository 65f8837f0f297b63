#pragma once
// How a client and a host that hold the same session key come to trust each
// other, without ever sending the key:
//   client -> host   hello:  "KQh", protocol version, client's fresh
//                    key-exchange public key (36 bytes)
//   host -> client   answer: 'a', version, host's fresh public key, and the
//                    host's proof: BLAKE2b keyed with the session's secret
//                    over "host", version and both public keys (66 bytes)
//   client -> host   proof:  'p', the client's proof over "client", version
//                    and both public keys (33 bytes)
// The session's secret is BLAKE2b of a fixed text keyed with the session
// key. A client that cannot check the host's proof holds another key: that
// is a wrong join code, and it goes without sending anything that would
// help a guess. A host that cannot check the client's proof drops it.
// Both then derive one key for each direction: the X25519 exchange's
// session keys, each hashed with the secret, so that only holders of the
// key can read, and a key that leaks later opens no recorded game.

#include <array>
#include <cstdint>
#include <span>

#include "platform/net/join_code.h"

namespace platform::net {

constexpr uint8_t kProtocolVersion = 1;
constexpr size_t kHelloBytes = 36;
constexpr size_t kAnswerBytes = 66;
constexpr size_t kProofBytes = 33;

using Key32 = std::array<uint8_t, 32>;

struct TrafficKeys {
    Key32 send{};
    Key32 receive{};
};

class ClientHandshake {
public:
    explicit ClientHandshake(const SessionKey& key);
    ~ClientHandshake();
    ClientHandshake(const ClientHandshake&) = delete;
    ClientHandshake& operator=(const ClientHandshake&) = delete;

    std::span<const uint8_t> Hello() const { return hello_; }

    enum class Outcome : uint8_t { kProve, kWrongJoinCode };
    // The host's answer. kProve: send Proof(); Keys() are ready.
    Outcome Answer(std::span<const uint8_t> answer);
    std::span<const uint8_t> Proof() const { return proof_; }
    const TrafficKeys& Keys() const { return keys_; }

private:
    Key32 secret_{};
    Key32 publicKey_{};
    Key32 secretKey_{};
    std::array<uint8_t, kHelloBytes> hello_{};
    std::array<uint8_t, kProofBytes> proof_{};
    TrafficKeys keys_;
    bool answered_ = false;
};

class HostHandshake {
public:
    explicit HostHandshake(const SessionKey& key);
    ~HostHandshake();
    HostHandshake(const HostHandshake&) = delete;
    HostHandshake& operator=(const HostHandshake&) = delete;

    // A client's hello: true when it is one, and Answer() is to be sent.
    bool Hello(std::span<const uint8_t> hello);
    std::span<const uint8_t> Answer() const { return answer_; }
    // The client's proof: true when it holds the key; Keys() are ready.
    bool Proof(std::span<const uint8_t> proof);
    const TrafficKeys& Keys() const { return keys_; }

private:
    Key32 secret_{};
    Key32 publicKey_{};
    Key32 secretKey_{};
    Key32 clientKey_{};
    std::array<uint8_t, kAnswerBytes> answer_{};
    TrafficKeys keys_;
    bool helloSeen_ = false;
    bool proven_ = false;
};

}  // namespace platform::net
