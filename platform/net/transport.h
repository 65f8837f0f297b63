#pragma once
// The machines of a network game talk through a transport: a host accepts
// peers, a client connects to one host, and each sends packets on two
// channels. Inputs travel unreliable and sequenced (a packet that comes
// after a newer one is dropped; every inputs packet repeats the last few
// steps, so a lost one costs nothing); session messages travel reliably and
// in order. The real transport is ENet over UDP; its loopback twin carries
// packets inside one process with delay, jitter and loss drawn from a seed.
//
// Events come out of Poll into an array the caller keeps: each event's
// bytes keep their capacity between polls, so a running game allocates
// nothing once the buffers have grown.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/net/address.h"

namespace platform::net {

enum class Channel : uint8_t { kInputs = 0, kSession = 1 };
constexpr int kChannelCount = 2;

// Numbers peers for as long as the transport lives; never reused.
using PeerId = uint32_t;
constexpr PeerId kNoPeer = 0;

enum class EventKind : uint8_t { kConnected, kReceived, kDisconnected };

enum class DisconnectReason : uint8_t {
    kNone,
    kClosed,         // the other end said goodbye, or this end did
    kTimedOut,       // nothing heard for the timeout, or never reached
    kWrongJoinCode,  // the host does not know the key this end holds
};

struct Event {
    EventKind kind = EventKind::kReceived;
    PeerId peer = kNoPeer;
    Channel channel = Channel::kSession;
    DisconnectReason reason = DisconnectReason::kNone;
    std::vector<uint8_t> bytes;  // kReceived only
};

struct TransportLimits {
    size_t maxPeers = 16;
    // The largest packet taken from a peer, and what one peer may have
    // waiting in reassembly at once: nothing a peer sends makes this end
    // allocate more.
    size_t maxPacketBytes = 4096;
    size_t maxWaitingBytes = 16384;
    // A peer heard from for this long is gone.
    uint32_t timeoutMs = 5000;
};

// Counters of what a transport refused.
struct TransportCounters {
    uint64_t oversized = 0;   // packets over maxPacketBytes, dropped
    uint64_t late = 0;        // sequenced packets older than one delivered, dropped
    uint64_t refusedPeers = 0;  // connections beyond maxPeers
};

struct Connecting {
    PeerId peer = kNoPeer;
    std::string error;  // why not, when peer is kNoPeer
};

class Transport {
public:
    virtual ~Transport() = default;

    // Opens this end for peers to connect to at bind (port 0: any free
    // port). Returns an empty text, or why not.
    virtual std::string Host(const Address& bind) = 0;
    // Starts connecting to a host; kConnected or kDisconnected tells the
    // outcome. An end that is not open yet opens on any free port.
    virtual Connecting Connect(const Address& host) = 0;
    // Queues a packet for a connected peer; false when there is none.
    virtual bool Send(PeerId peer, Channel channel, std::span<const uint8_t> bytes) = 0;
    // Sends what is queued now instead of at the next poll.
    virtual void Flush() = 0;
    // Waits at most timeoutMs for something to happen, then fills up to
    // events.size() events; returns how many.
    virtual size_t Poll(std::span<Event> events, uint32_t timeoutMs) = 0;
    // Says goodbye once what is queued for the peer has gone; kDisconnected
    // with kClosed follows on both ends.
    virtual void Disconnect(PeerId peer) = 0;
    // Forgets the peer at once: nothing more is sent to it and no event
    // about it follows here; the other end times out.
    virtual void Drop(PeerId peer) = 0;

    virtual std::optional<Address> LocalAddress() const = 0;
    virtual std::optional<Address> PeerAddress(PeerId peer) const = 0;
    // Whether IPv6 addresses can be hosted on and connected to.
    virtual bool CarriesIpv6() const = 0;
    virtual const TransportCounters& Counters() const = 0;
};

// A transport over another that changes part of what it does (seals the
// packets, or makes the link worse): what it leaves alone is the inner one's.
class TransportOver : public Transport {
public:
    explicit TransportOver(Transport& inner) : inner_(inner) {}

    std::string Host(const Address& bind) override { return inner_.Host(bind); }
    Connecting Connect(const Address& host) override { return inner_.Connect(host); }
    bool Send(PeerId peer, Channel channel, std::span<const uint8_t> bytes) override {
        return inner_.Send(peer, channel, bytes);
    }
    void Flush() override { inner_.Flush(); }
    size_t Poll(std::span<Event> events, uint32_t timeoutMs) override { return inner_.Poll(events, timeoutMs); }
    void Disconnect(PeerId peer) override { inner_.Disconnect(peer); }
    void Drop(PeerId peer) override { inner_.Drop(peer); }
    std::optional<Address> LocalAddress() const override { return inner_.LocalAddress(); }
    std::optional<Address> PeerAddress(PeerId peer) const override { return inner_.PeerAddress(peer); }
    bool CarriesIpv6() const override { return inner_.CarriesIpv6(); }
    const TransportCounters& Counters() const override { return inner_.Counters(); }

protected:
    Transport& inner_;
};

}  // namespace platform::net
