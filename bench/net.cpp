// The network's cost in a game at 60 steps a second.
//
// On the wire: a client with one participant and the host that relays
// eight, over ENet on 127.0.0.1 with the handshake and the sealing, for ten
// seconds of steps; every inputs packet repeats a window of the last steps,
// whatever the acknowledgements say: 2 (a LAN), 8 (a round trip of about
// 130 ms) or 16 (of about 250 ms).
// The counters are bytes a second on the wire, with ENet's headers and 28
// bytes of UDP and IPv4 a datagram, pings and acknowledgements included:
// per participant for what the client sends, and per relayed participant
// for what the host sends to one client.
//
// CPU: a step's encoding, sealing, opening and reading of inputs packets,
// for a client (its own packet out, the host's relay of eight in) and for
// the host of eight machines (seven packets in, seven relays out).

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/net/enet_transport.h"
#include "platform/net/handshake.h"
#include "platform/net/messages.h"
#include "platform/net/sealed_link.h"
#include "platform/net/secure_transport.h"
#include "platform/steady_clock.h"

namespace {

using namespace platform::net;

constexpr uint32_t kWindow = 8;  // for the CPU's share
constexpr uint32_t kSteps = 600;
constexpr size_t kUdpIpBytes = 28;
const SessionKey kKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// Records as players make them: two bytes that change about five times a
// second, a different rhythm for each slot.
struct Records {
    std::array<std::array<std::array<uint8_t, 2>, kSteps>, kMaxParticipants> bytes{};
    Records() {
        for (size_t slot = 0; slot < kMaxParticipants; ++slot)
            for (uint32_t s = 0; s < kSteps; ++s)
                bytes[slot][s] = {static_cast<uint8_t>(s / (10 + slot) % 6), static_cast<uint8_t>(s / 90)};
    }
};

// The inputs message of steps up to newest, for the first `groups` slots.
void Fill(Message& m, const Records& records, uint32_t newest, size_t groups, uint32_t window = kWindow) {
    m.type = MessageType::kInputs;
    InputsMessage& in = m.inputs;
    const uint32_t count = std::min(newest + 1, window);
    in.firstStep = newest + 1 - count;
    in.stepCount = static_cast<uint8_t>(count);
    in.ackedThrough = newest > 20 ? newest - 20 : 0;
    in.groupCount = static_cast<uint8_t>(groups);
    for (size_t g = 0; g < groups; ++g) {
        in.groups[g].slot = static_cast<uint8_t>(g);
        for (uint32_t s = 0; s < count; ++s) in.groups[g].records[s] = records.bytes[g][in.firstStep + s];
    }
}

struct Joined {
    platform::SteadyClock clock;
    EnetTransport hostEnd, clientEnd{[] {
        TransportLimits limits;
        limits.maxPeers = 1;
        limits.maxPacketBytes = kMaxHostPacketBytes;
        return limits;
    }()};
    SecureTransport host{hostEnd, clock, kKey}, client{clientEnd, clock, kKey};
    PeerId toHost = kNoPeer, toClient = kNoPeer;
    std::vector<Event> events = std::vector<Event>(32);

    Joined() {
        host.Host(Address::Loopback(0));
        toHost = client.Connect(*host.LocalAddress()).peer;
        for (int i = 0; i < 2000 && (toClient == kNoPeer || !clientIn); ++i) Poll();
    }
    void Poll() {
        for (size_t n = host.Poll(events, 0), i = 0; i < n; ++i)
            if (events[i].kind == EventKind::kConnected) toClient = events[i].peer;
        for (size_t n = client.Poll(events, 0), i = 0; i < n; ++i)
            if (events[i].kind == EventKind::kConnected) clientIn = true;
    }
    bool clientIn = false;
};

void BM_InputsOnTheWire(benchmark::State& state) {
    const Records records;
    Message message;
    std::vector<uint8_t> packet;
    double upPerParticipant = 0, downPerParticipant = 0;
    for (auto _ : state) {
        Joined joined;
        const uint64_t upBytes = joined.clientEnd.SentBytes(), upDatagrams = joined.clientEnd.SentDatagrams();
        const uint64_t downBytes = joined.hostEnd.SentBytes(), downDatagrams = joined.hostEnd.SentDatagrams();
        for (uint32_t s = 0; s < kSteps; ++s) {
            const auto window = static_cast<uint32_t>(state.range(0));
            Fill(message, records, s, 1, window);
            EncodeMessage(message, packet);
            joined.client.Send(joined.toHost, Channel::kInputs, packet);
            Fill(message, records, s, kMaxParticipants, window);
            EncodeMessage(message, packet);
            joined.host.Send(joined.toClient, Channel::kInputs, packet);
            joined.client.Flush();
            joined.host.Flush();
            joined.Poll();
        }
        const double seconds = double(kSteps) / 60;
        upPerParticipant = double(joined.clientEnd.SentBytes() - upBytes +
                                  kUdpIpBytes * (joined.clientEnd.SentDatagrams() - upDatagrams)) / seconds;
        downPerParticipant = double(joined.hostEnd.SentBytes() - downBytes +
                                    kUdpIpBytes * (joined.hostEnd.SentDatagrams() - downDatagrams)) /
                             seconds / kMaxParticipants;
    }
    state.counters["client_bytes_per_s_per_participant"] = upPerParticipant;
    state.counters["host_bytes_per_s_per_relayed_participant"] = downPerParticipant;
}
BENCHMARK(BM_InputsOnTheWire)->Arg(2)->Arg(8)->Arg(16)->Iterations(3)->Unit(benchmark::kMillisecond);

// Both directions' keys of one joined pair, without a transport.
struct Keys {
    TrafficKeys client, host;
    Keys() {
        ClientHandshake c(kKey);
        HostHandshake h(kKey);
        h.Hello(c.Hello());
        c.Answer(h.Answer());
        h.Proof(c.Proof());
        client = c.Keys();
        host = h.Keys();
    }
};

ParseRules Window(Sender from, uint32_t step) {
    ParseRules rules;
    rules.channel = Channel::kInputs;
    rules.from = from;
    rules.lowestStep = step > 64 ? step - 64 : 0;
    rules.highestStep = step + 64;
    return rules;
}

// Seconds a step, shown as such: the steps of a whole game an iteration.
benchmark::Counter PerStep() {
    return benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ClientStep(benchmark::State& state) {
    const Records records;
    Message out, in;
    std::vector<uint8_t> plain, sealed, opened;
    std::vector<std::vector<uint8_t>> relays(kSteps);
    for (auto _ : state) {
        // The host's relays of eight for the game, sealed beforehand: the
        // host's work, not the client's.
        state.PauseTiming();
        const Keys keys;
        SealedLink client(keys.client), host(keys.host);
        for (uint32_t step = 0; step < kSteps; ++step) {
            Fill(out, records, step, kMaxParticipants);
            EncodeMessage(out, plain);
            host.Seal(Channel::kInputs, plain, relays[step]);
        }
        state.ResumeTiming();
        for (uint32_t step = 0; step < kSteps; ++step) {
            Fill(out, records, step, 1);
            EncodeMessage(out, plain);
            client.Seal(Channel::kInputs, plain, sealed);
            benchmark::DoNotOptimize(sealed.data());
            if (client.Open(Channel::kInputs, relays[step], opened) != SealedLink::Opened::kOk ||
                ParseMessage(opened, Window(Sender::kHost, step), in) != ParseError::kNone)
                state.SkipWithError("relay not read");
            benchmark::DoNotOptimize(in.inputs.groups[7].records[0].data());
        }
    }
    state.counters["step"] = PerStep();
}
BENCHMARK(BM_ClientStep)->Unit(benchmark::kMillisecond);

void BM_HostStepOfEightMachines(benchmark::State& state) {
    constexpr size_t kClients = 7;
    const Records records;
    Message out, in;
    std::vector<uint8_t> plain, opened, sealed;
    // Each client's packets of the game, sealed beforehand by the clients.
    std::vector<std::vector<std::vector<uint8_t>>> fromClients(kClients, std::vector<std::vector<uint8_t>>(kSteps));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<Keys>> keys;
        std::vector<std::unique_ptr<SealedLink>> hostSide;
        for (size_t c = 0; c < kClients; ++c) {
            keys.push_back(std::make_unique<Keys>());
            SealedLink client(keys.back()->client);
            hostSide.push_back(std::make_unique<SealedLink>(keys.back()->host));
            for (uint32_t step = 0; step < kSteps; ++step) {
                Fill(out, records, step, 1);
                out.inputs.groups[0].slot = static_cast<uint8_t>(c + 1);
                EncodeMessage(out, plain);
                client.Seal(Channel::kInputs, plain, fromClients[c][step]);
            }
        }
        state.ResumeTiming();
        for (uint32_t step = 0; step < kSteps; ++step) {
            for (size_t c = 0; c < kClients; ++c) {
                if (hostSide[c]->Open(Channel::kInputs, fromClients[c][step], opened) != SealedLink::Opened::kOk ||
                    ParseMessage(opened, Window(Sender::kClient, step), in) != ParseError::kNone)
                    state.SkipWithError("input not read");
            }
            Fill(out, records, step, kMaxParticipants);
            EncodeMessage(out, plain);
            for (size_t c = 0; c < kClients; ++c) hostSide[c]->Seal(Channel::kInputs, plain, sealed);
            benchmark::DoNotOptimize(sealed.data());
        }
    }
    state.counters["step"] = PerStep();
}
BENCHMARK(BM_HostStepOfEightMachines)->Unit(benchmark::kMillisecond);

}  // namespace
