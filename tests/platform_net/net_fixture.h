#pragma once
// Ends of a network in a test, and a pump that polls them all until
// something holds. On the loopback twin the pump advances a virtual clock a
// millisecond a round; over ENet each poll waits up to a millisecond of
// real time. Either way a pump stops after a bounded number of rounds.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/steady_clock.h"
#include "platform/net/enet_transport.h"
#include "platform/net/loopback_transport.h"
#include "platform/net/transport.h"

namespace net_test {

using namespace platform::net;

// One end with everything it has heard.
struct Station {
    Transport* transport = nullptr;
    std::vector<Event> events = std::vector<Event>(32);
    std::vector<Event> heard;

    size_t Count(EventKind kind) const {
        size_t n = 0;
        for (const Event& e : heard) n += e.kind == kind;
        return n;
    }
    const Event* First(EventKind kind) const {
        for (const Event& e : heard)
            if (e.kind == kind) return &e;
        return nullptr;
    }
    std::vector<Event> Received(Channel channel) const {
        std::vector<Event> out;
        for (const Event& e : heard)
            if (e.kind == EventKind::kReceived && e.channel == channel) out.push_back(e);
        return out;
    }
};

// A network of either kind: the loopback twin on a virtual clock, or ENet
// on 127.0.0.1 with the real one.
class TestNetwork {
public:
    static std::unique_ptr<TestNetwork> Loopback(uint64_t seed, const LinkConditions& conditions = {}) {
        auto network = std::unique_ptr<TestNetwork>(new TestNetwork);
        network->loopback_ = std::make_unique<LoopbackNetwork>(network->virtualClock_, seed, conditions);
        return network;
    }
    static std::unique_ptr<TestNetwork> Enet() { return std::unique_ptr<TestNetwork>(new TestNetwork); }

    bool IsLoopback() const { return loopback_ != nullptr; }
    platform::Clock& Clock() { return IsLoopback() ? static_cast<platform::Clock&>(virtualClock_) : steadyClock_; }
    platform::VirtualClock& Virtual() { return virtualClock_; }
    LoopbackNetwork& Twin() { return *loopback_; }

    Transport& NewEnd(const TransportLimits& limits = {}) {
        if (IsLoopback()) ends_.push_back(loopback_->NewEndpoint(limits));
        else ends_.push_back(std::make_unique<EnetTransport>(limits));
        return *ends_.back();
    }
    // Where a host end is to be bound: a free port of 127.0.0.1.
    static Address Bind() { return Address::Loopback(0); }

    // Polls every station once, then lets a millisecond pass.
    void Round(std::vector<Station*> stations) {
        for (Station* station : stations) {
            const size_t n = station->transport->Poll(station->events, IsLoopback() ? 0 : 1);
            for (size_t i = 0; i < n; ++i) station->heard.push_back(station->events[i]);
        }
        if (IsLoopback()) virtualClock_.Advance(1);
    }
    // Rounds until done() holds, at most rounds of them; whether it held.
    bool PumpUntil(std::vector<Station*> stations, const std::function<bool()>& done, int rounds = 3000) {
        for (int i = 0; i < rounds; ++i) {
            if (done()) return true;
            Round(stations);
        }
        return done();
    }
    void Pump(std::vector<Station*> stations, int rounds) {
        for (int i = 0; i < rounds; ++i) Round(stations);
    }

private:
    TestNetwork() = default;
    platform::VirtualClock virtualClock_;
    platform::SteadyClock steadyClock_;
    std::unique_ptr<LoopbackNetwork> loopback_;
    std::vector<std::unique_ptr<Transport>> ends_;
};

inline std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

}  // namespace net_test
