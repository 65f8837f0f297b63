#pragma once
// A transport that lets in only machines holding the session key, and seals
// every packet between them. It wraps another transport (ENet, or the
// loopback twin) and is one itself: a peer shows as kConnected only once
// the handshake (see handshake.h) has proven the key both ways, and
// kReceived carries only packets that opened with the peer's key, each
// once and in order (see sealed_link.h).
//
// What a stranger who finds the port can do: connect, and be dropped after
// a wrong proof, a malformed packet or the handshake's time; neither read
// nor inject anything. Connections are rate-limited for each address and
// for all together. A joined peer whose packets fail to open too often is
// dropped as well; the session adds its own refusals through Strike().
// A client whose key the host does not know gets kDisconnected with
// kWrongJoinCode, and nothing else.

#include <array>
#include <memory>
#include <vector>

#include "platform/clock.h"
#include "platform/net/join_code.h"
#include "platform/net/rate_limiter.h"
#include "platform/net/transport.h"

namespace platform::net {

// The words a player sees when the host does not know the code's key.
constexpr const char* kWrongJoinCodeText = "Wrong join code";

struct SecurityLimits {
    uint32_t handshakeMs = 5000;  // a peer not through by then is dropped
    // Connections: a burst from each machine, then one for each interval.
    uint32_t joinBurst = 16;
    uint32_t joinIntervalMs = 1000;
    // And from all machines together.
    uint32_t joinBurstAll = 32;
    uint32_t joinIntervalAllMs = 100;
    // Refused packets of a joined peer: a burst, then one for each
    // interval; past that the peer is dropped.
    uint32_t strikeBurst = 20;
    uint32_t strikeIntervalMs = 100;
};

struct SecurityCounters {
    uint64_t joined = 0;           // peers through the handshake
    uint64_t wrongProofs = 0;      // peers that did not prove the key
    uint64_t wrongJoinCodes = 0;   // hosts that did not know this end's key
    uint64_t handshakeTimeouts = 0;
    uint64_t joinsRateLimited = 0;
    uint64_t malformed = 0;        // handshake packets that are none
    uint64_t forged = 0;           // sealed packets that did not open
    uint64_t replayed = 0;
    uint64_t early = 0;            // inputs before the handshake ended
    uint64_t strikes = 0;
    uint64_t peersDropped = 0;     // for their refused packets
};

class SecureTransport : public TransportOver {
public:
    SecureTransport(Transport& inner, Clock& clock, const SessionKey& key, const SecurityLimits& limits = {});
    ~SecureTransport() override;
    SecureTransport(const SecureTransport&) = delete;
    SecureTransport& operator=(const SecureTransport&) = delete;

    Connecting Connect(const Address& host) override;
    bool Send(PeerId peer, Channel channel, std::span<const uint8_t> bytes) override;
    size_t Poll(std::span<Event> events, uint32_t timeoutMs) override;
    void Disconnect(PeerId peer) override;
    void Drop(PeerId peer) override;

    // A packet of a joined peer that the session refused; a peer with too
    // many is dropped, and kDisconnected with kClosed follows here.
    void Strike(PeerId peer);
    const SecurityCounters& Security() const { return counters_; }

private:
    struct Peer;
    Peer* Find(PeerId peer);
    void Forget(PeerId peer);
    // Turns one event of the inner transport into at most one of this one.
    bool Handle(Event& in, Event& out);
    bool Received(Peer& peer, Event& in, Event& out);
    void Refuse(Peer& peer);
    size_t ExpireHandshakes(std::span<Event> events, size_t count);

    Clock& clock_;
    SessionKey key_;
    SecurityLimits limits_;
    AddressRateLimiter joinsByAddress_;
    TokenBucket joinsAll_;
    std::vector<std::unique_ptr<Peer>> peers_;
    std::vector<PeerId> struck_;  // dropped for their packets, not told yet
    std::array<Event, 32> innerEvents_;
    std::vector<uint8_t> scratch_;
    SecurityCounters counters_;
};

}  // namespace platform::net
