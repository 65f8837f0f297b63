#pragma once
// The transport's twin for tests: endpoints inside one process, joined by a
// network that delays, jitters and loses packets, every draw taken from a
// seeded generator, so that a run is the same every time. Time is the
// network's clock (usually a virtual one the test advances): a poll never
// waits, it delivers what is due by then.
//
// Unreliable packets that are lost are gone, and one that arrives after a
// newer one of its link is dropped, as ENet's sequencing does. Reliable
// packets are never lost: each loss costs a resend interval more, and they
// arrive in the order sent. A destroyed endpoint is a machine that died: its
// peers hear nothing more and time out.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/clock.h"
#include "platform/net/transport.h"

namespace platform::net {

struct LinkConditions {
    uint32_t delayMs = 0;       // one way
    uint32_t jitterMs = 0;      // each packet's delay is delayMs ± up to jitterMs
    uint32_t lossPerMille = 0;  // of the packets sent, lost
    uint32_t resendMs = 100;    // what each loss of a reliable packet costs
};

// What a network carried.
struct LoopbackCounters {
    uint64_t sent = 0;
    uint64_t lost = 0;
    uint64_t bytes = 0;
};

class LoopbackTransport;

class LoopbackNetwork {
public:
    LoopbackNetwork(Clock& clock, uint64_t seed, const LinkConditions& conditions = {});
    ~LoopbackNetwork();
    LoopbackNetwork(const LoopbackNetwork&) = delete;
    LoopbackNetwork& operator=(const LoopbackNetwork&) = delete;

    // A new machine on the network; it must not outlive the network.
    std::unique_ptr<Transport> NewEndpoint(const TransportLimits& limits = {});
    void SetConditions(const LinkConditions& conditions) { conditions_ = conditions; }
    const LoopbackCounters& Counters() const { return counters_; }

private:
    friend class LoopbackTransport;
    struct Datagram;

    uint64_t Draw();
    uint32_t Now() { return clock_.Milliseconds(); }
    LoopbackTransport* FindEndpoint(uint16_t port) const;
    uint16_t FreePort() const;
    // Puts a datagram on the way, due after the link's delay and jitter.
    // Reliable ones are never lost and keep their order: reliableDue is
    // the sending link's latest due time, and moves on.
    void Carry(Datagram datagram, uint32_t* reliableDue);
    void Leave(LoopbackTransport* endpoint);

    Clock& clock_;
    uint64_t state_;
    LinkConditions conditions_;
    LoopbackCounters counters_;
    std::vector<LoopbackTransport*> endpoints_;
    std::vector<Datagram> inFlight_;  // in order of sending
    uint64_t nextSequence_ = 1;
    uint16_t nextPort_ = 40000;
};

}  // namespace platform::net
