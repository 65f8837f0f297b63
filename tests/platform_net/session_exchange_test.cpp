// Two machines as a game uses them, over ENet on 127.0.0.1 and over the
// loopback twin with 5 % loss, 80 ms delay and 20 ms jitter: every step the
// client sends its records of the steps the host has not acknowledged, the
// host acknowledges and sends the records back as confirmed, digests go
// reliably every 30 steps, and pings measure the round trip. Every record
// and every digest arrives, and the input delay follows the round trip.

#include <gtest/gtest.h>

#include <map>

#include "platform/net/messages.h"
#include "platform/net/round_trip.h"
#include "platform/net/sealed_link.h"
#include "platform/net/secure_transport.h"
#include "tests/platform_net/net_fixture.h"

namespace net_test {
namespace {

const SessionKey kKey = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};
constexpr uint8_t kSlot = 2;

// The record of step s: changes now and then, like a player's keys.
std::array<uint8_t, 2> RecordOf(uint32_t s) { return {static_cast<uint8_t>(s / 23 % 5), static_cast<uint8_t>(s / 61)}; }

// One machine's view of the records of slot kSlot.
struct Records {
    std::map<uint32_t, std::vector<uint8_t>> steps;
    uint32_t Through() const {  // every step below this is here
        uint32_t s = 0;
        while (steps.count(s)) ++s;
        return s;
    }
};

struct Machine {
    Station station;
    std::unique_ptr<SecureTransport> secure;
    PeerId peer = kNoPeer;
    Records heard;  // what came from the other machine
    uint32_t otherHasThrough = 0;  // what the other acknowledged
    std::vector<uint32_t> digests;
    RoundTrip roundTrip;
    ParseCounters refused;
    Message message;
    std::vector<uint8_t> packet;
};

struct Outcome {
    Records hostHeard, clientHeard;
    std::vector<uint32_t> digests;
    RoundTrip roundTrip;
    uint64_t refused = 0;
};

// Sends the records of the steps from what the other acknowledged up to
// newest, at most a window of them.
void SendInputs(Machine& m, const std::map<uint32_t, std::vector<uint8_t>>& mine, uint32_t newest) {
    InputsMessage& in = m.message.inputs;
    m.message.type = MessageType::kInputs;
    const uint32_t first = std::max<uint32_t>(m.otherHasThrough, newest + 1 > kMaxInputWindow ? newest + 1 - kMaxInputWindow : 0);
    in.firstStep = first;
    in.ackedThrough = m.heard.Through();
    in.stepCount = 0;
    in.groupCount = 0;
    for (uint32_t s = first; s <= newest && mine.count(s); ++s) {
        in.groups[0].records[in.stepCount++] = mine.at(s);
    }
    if (in.stepCount > 0) {
        in.groupCount = 1;
        in.groups[0].slot = kSlot;
    }
    EncodeMessage(m.message, m.packet);
    m.secure->Send(m.peer, Channel::kInputs, m.packet);
}

void Send(Machine& m, const Message& message) {
    EncodeMessage(message, m.packet);
    m.secure->Send(m.peer, ChannelOf(message.type), m.packet);
}

// Reads what a machine has heard since `from` of its station's events.
void Take(Machine& m, size_t from, Sender sender, uint32_t nowMs) {
    for (size_t i = from; i < m.station.heard.size(); ++i) {
        const Event& e = m.station.heard[i];
        if (e.kind != EventKind::kReceived) continue;
        ParseRules rules;
        rules.channel = e.channel;
        rules.from = sender;
        // Steps this end has may come again while its acknowledgement
        // is on the way.
        const uint32_t through = m.heard.Through();
        rules.lowestStep = through > 2 * kMaxInputWindow ? through - 2 * kMaxInputWindow : 0;
        rules.highestStep = through + 1000;
        Message& got = m.message;
        const ParseError error = ParseMessage(e.bytes, rules, got);
        if (error != ParseError::kNone) {
            m.refused.Count(error);
            continue;
        }
        switch (got.type) {
            case MessageType::kInputs:
                m.otherHasThrough = std::max(m.otherHasThrough, got.inputs.ackedThrough);
                for (size_t s = 0; s < got.inputs.stepCount && got.inputs.groupCount == 1; ++s) {
                    const auto& r = got.inputs.groups[0].records[s];
                    m.heard.steps[got.inputs.firstStep + static_cast<uint32_t>(s)].assign(r.begin(), r.end());
                }
                break;
            case MessageType::kDigest: m.digests.push_back(got.digest.step); break;
            case MessageType::kPing: {
                Message pong;
                pong.type = MessageType::kPong;
                pong.ping.stamp = got.ping.stamp;
                Send(m, pong);
                break;
            }
            case MessageType::kPong: m.roundTrip.Pong(got.ping.stamp, nowMs); break;
            default: break;
        }
    }
}

Outcome Play(TestNetwork& network, uint32_t steps) {
    Machine host, client;
    host.secure = std::make_unique<SecureTransport>(network.NewEnd(HostTransportLimits()), network.Clock(), kKey);
    host.station.transport = host.secure.get();
    EXPECT_EQ(host.secure->Host(TestNetwork::Bind()), "");
    client.secure = std::make_unique<SecureTransport>(network.NewEnd(ClientTransportLimits()), network.Clock(), kKey);
    client.station.transport = client.secure.get();
    client.peer = client.secure->Connect(*host.secure->LocalAddress()).peer;
    EXPECT_TRUE(network.PumpUntil({&host.station, &client.station},
                                  [&] { return client.station.Count(EventKind::kConnected) == 1 &&
                                               host.station.Count(EventKind::kConnected) == 1; }));
    host.peer = host.station.First(EventKind::kConnected)->peer;

    std::map<uint32_t, std::vector<uint8_t>> played;
    const uint32_t start = network.Clock().Milliseconds();
    // Bounded: the game's steps, then at most as many again to catch up.
    for (uint32_t s = 0; s < 2 * steps; ++s) {
        const bool playing = s < steps;
        if (playing) {
            const auto record = RecordOf(s);
            played[s].assign(record.begin(), record.end());
            if (s % 30 == 29) {
                Message digest;
                digest.type = MessageType::kDigest;
                digest.digest = {s, s * 0x9E3779B97F4A7C15ull};
                Send(client, digest);
            }
            if (s % 10 == 0) {
                Message ping;
                ping.type = MessageType::kPing;
                ping.ping.stamp = network.Clock().Milliseconds();
                Send(client, ping);
            }
        }
        SendInputs(client, played, std::min(s, steps - 1));
        SendInputs(host, host.heard.steps, host.heard.Through() ? host.heard.Through() - 1 : 0);
        client.secure->Flush();
        host.secure->Flush();
        // A step's worth of time.
        const size_t hostFrom = host.station.heard.size(), clientFrom = client.station.heard.size();
        if (network.IsLoopback()) {
            while (network.Clock().Milliseconds() - start < (s + 1) * 1000 / kStepsPerSecond)
                network.Round({&host.station, &client.station});
        } else {
            network.Round({&host.station, &client.station});
        }
        Take(host, hostFrom, Sender::kClient, network.Clock().Milliseconds());
        Take(client, clientFrom, Sender::kHost, network.Clock().Milliseconds());
        if (!playing && host.heard.Through() == steps && client.heard.Through() == steps &&
            host.digests.size() == steps / 30)
            break;
    }
    return {host.heard, client.heard, host.digests, client.roundTrip, host.refused.Total() + client.refused.Total()};
}

void ExpectWholeGame(const Outcome& outcome, uint32_t steps) {
    ASSERT_EQ(outcome.hostHeard.Through(), steps);
    ASSERT_EQ(outcome.clientHeard.Through(), steps);
    for (uint32_t s = 0; s < steps; ++s) {
        const auto record = RecordOf(s);
        ASSERT_EQ(outcome.hostHeard.steps.at(s), std::vector<uint8_t>(record.begin(), record.end())) << s;
        ASSERT_EQ(outcome.clientHeard.steps.at(s), outcome.hostHeard.steps.at(s)) << s;
    }
    ASSERT_EQ(outcome.digests.size(), steps / 30);
    for (size_t i = 0; i < outcome.digests.size(); ++i) EXPECT_EQ(outcome.digests[i], 30 * i + 29);
    EXPECT_EQ(outcome.refused, 0u);
}

TEST(SessionExchange, OverABadLinkEveryRecordAndDigestArrivesAndTheDelayFollowsTheRoundTrip) {
    LinkConditions bad;
    bad.delayMs = 80;
    bad.jitterMs = 20;
    bad.lossPerMille = 50;
    auto network = TestNetwork::Loopback(42, bad);
    const Outcome outcome = Play(*network, 900);
    ExpectWholeGame(outcome, 900);
    EXPECT_GT(network->Twin().Counters().lost, 50u);
    ASSERT_TRUE(outcome.roundTrip.Measured());
    EXPECT_NEAR(outcome.roundTrip.SmoothedMs(), 175, 30);  // 160 and the steps' waits
    EXPECT_EQ(outcome.roundTrip.InputDelay(), 10);
}

TEST(SessionExchange, OverEnetOnThisMachineEveryRecordAndDigestArrivesWithTheShortestDelay) {
    auto network = TestNetwork::Enet();
    const Outcome outcome = Play(*network, 600);
    ExpectWholeGame(outcome, 600);
    ASSERT_TRUE(outcome.roundTrip.Measured());
    EXPECT_LE(outcome.roundTrip.InputDelay(), 2);
}

// The setup record at its largest goes from the host to a client; the
// host takes nothing of that size from a client.
class LargestSetup : public ::testing::TestWithParam<bool> {};

TEST_P(LargestSetup, ReachesAClientWhileTheHostTakesNoSuchPacket) {
    auto network = GetParam() ? TestNetwork::Loopback(2) : TestNetwork::Enet();
    Station host, client;
    SecureTransport secureHost(network->NewEnd(HostTransportLimits()), network->Clock(), kKey);
    SecureTransport secureClient(network->NewEnd(ClientTransportLimits()), network->Clock(), kKey);
    host.transport = &secureHost;
    client.transport = &secureClient;
    ASSERT_EQ(secureHost.Host(TestNetwork::Bind()), "");
    const PeerId toHost = secureClient.Connect(*secureHost.LocalAddress()).peer;
    ASSERT_TRUE(network->PumpUntil({&host, &client}, [&] {
        return host.Count(EventKind::kConnected) == 1 && client.Count(EventKind::kConnected) == 1;
    }));
    const PeerId toClient = host.First(EventKind::kConnected)->peer;

    std::vector<uint8_t> record(kMaxSetupBytes);
    for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<uint8_t>(i * 31 / 7);
    Message setup;
    setup.type = MessageType::kSetup;
    setup.setup.record = record;
    std::vector<uint8_t> packet;
    EncodeMessage(setup, packet);
    ASSERT_LE(packet.size() + kSealBytes, kMaxHostPacketBytes);
    ASSERT_TRUE(secureHost.Send(toClient, Channel::kSession, packet));
    ASSERT_TRUE(secureClient.Send(toHost, Channel::kInputs, std::vector<uint8_t>(kMaxClientPacketBytes, 1)));
    secureHost.Flush();
    secureClient.Flush();
    network->Pump({&host, &client}, 5);
    ASSERT_TRUE(secureClient.Send(toHost, Channel::kInputs, std::vector<uint8_t>(kMaxClientPacketBytes - kSealBytes, 2)));
    secureClient.Flush();
    ASSERT_TRUE(network->PumpUntil({&host, &client}, [&] { return client.Received(Channel::kSession).size() == 1; }));
    Message read;
    ParseRules rules;
    rules.from = Sender::kHost;
    const std::vector<Event> got = client.Received(Channel::kSession);  // what is read points into it
    ASSERT_EQ(ParseMessage(got[0].bytes, rules, read), ParseError::kNone);
    EXPECT_TRUE(std::ranges::equal(read.setup.record, record));
    network->Pump({&host, &client}, 20);
    ASSERT_EQ(host.Received(Channel::kInputs).size(), 1u);
    EXPECT_EQ(host.Received(Channel::kInputs)[0].bytes[0], 2);
}

INSTANTIATE_TEST_SUITE_P(Transports, LargestSetup, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Loopback" : "Enet"; });

}  // namespace
}  // namespace net_test
