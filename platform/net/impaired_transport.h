#pragma once
// A transport that makes the link under it worse: what this end sends goes
// out late (a delay and a jitter), and unreliable packets now and then not
// at all; one that the jitter makes later than a newer one is dropped, as
// a sequenced channel drops it. A reliable packet is never lost, each loss
// costs it a resend interval more, and reliable packets keep their order. For tests whose
// machines are processes of their own, over ENet on 127.0.0.1, where the
// loopback twin cannot join them; both ends impaired make a link impaired
// both ways.

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/net/loopback_transport.h"
#include "platform/net/transport.h"

namespace platform::net {

// "delay=80,jitter=20,loss=50" (loss per mille, ms otherwise): the
// conditions, or none for a text that is none.
std::optional<LinkConditions> ParseLinkConditions(std::string_view text);

class ImpairedTransport : public TransportOver {
public:
    ImpairedTransport(Transport& inner, Clock& clock, const LinkConditions& conditions, uint64_t seed);
    ~ImpairedTransport() override;

    bool Send(PeerId peer, Channel channel, std::span<const uint8_t> bytes) override;
    void Flush() override;
    size_t Poll(std::span<Event> events, uint32_t timeoutMs) override;
    void Disconnect(PeerId peer) override;
    void Drop(PeerId peer) override;

private:
    struct Held {
        uint32_t dueMs = 0;
        PeerId peer = kNoPeer;
        Channel channel = Channel::kSession;
        bool goodbye = false;  // a Disconnect, after what went before it
        uint64_t sequence = 0;  // of the packets sent here
        std::vector<uint8_t> bytes;
    };
    struct PeerLink {
        PeerId peer = kNoPeer;
        uint32_t lastReliableMs = 0;
        uint64_t lastUnreliable = 0;  // the newest unreliable packet let go
    };
    uint64_t Draw();
    uint32_t DelayOf();
    PeerLink& LinkOf(PeerId peer);
    void Release();

    Clock& clock_;
    LinkConditions conditions_;
    uint64_t state_;
    std::deque<Held> held_;  // in order of their due times
    std::vector<PeerLink> links_;
    uint64_t sequence_ = 0;
};

}  // namespace platform::net
