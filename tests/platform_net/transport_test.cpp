// The transport, over ENet on 127.0.0.1 and over the loopback twin: peers
// connect, packets arrive on their channels, goodbyes and silences end
// connections.

#include <gtest/gtest.h>

#include "platform/net/enet_memory.h"
#include "tests/platform_net/net_fixture.h"

namespace net_test {
namespace {

// Each parameterised test runs the same body against two networks. A test makes ends from a
// TestNetwork, hosts on one, connects the other, and pumps until both stations have recorded the
// connection. It then sends, flushes and pumps again, and judges the outcome by the events the
// stations have gathered. The tests after the parameterised ones hold for one network alone:
// address family and block memory for ENet; loss, repeatability and port refusal for the twin.
enum class Kind { kLoopback, kEnet };

// The twin gets a fixed seed and no link conditions of its own; the tests of a bad link build
// their network themselves.
std::unique_ptr<TestNetwork> Make(Kind kind) {
    return kind == Kind::kLoopback ? TestNetwork::Loopback(7) : TestNetwork::Enet();
}

class TransportTest : public ::testing::TestWithParam<Kind> {
protected:
    // A host and a client connected to it.
    void Connect(const TransportLimits& limits = {}) {
        // The network is made here and not in a SetUp, so that each test can pass its own limits
        // before either end exists. Both ends get the same limits.
        network = Make(GetParam());
        host.transport = &network->NewEnd(limits);
        client.transport = &network->NewEnd(limits);
        // Hosting comes before connecting, because the client needs the address, port included,
        // that the host reports once it is bound.
        ASSERT_EQ(host.transport->Host(TestNetwork::Bind()), "");
        const std::optional<Address> at = host.transport->LocalAddress();
        ASSERT_TRUE(at);
        ASSERT_NE(at->port, 0);
        const Connecting connecting = client.transport->Connect(*at);
        ASSERT_NE(connecting.peer, kNoPeer) << connecting.error;
        toHost = connecting.peer;
        // Waiting for the client alone would not do: Connect already gave the client its id for
        // the host, but the host learns its id for the client only from its own kConnected event,
        // read just below.
        ASSERT_TRUE(network->PumpUntil({&host, &client}, [&] {
            return host.Count(EventKind::kConnected) == 1 && client.Count(EventKind::kConnected) == 1;
        }));
        toClient = host.First(EventKind::kConnected)->peer;
        EXPECT_EQ(client.First(EventKind::kConnected)->peer, toHost);
    }

    // The stations hold plain pointers to ends obtained from this network, so it has to outlive
    // their use.
    std::unique_ptr<TestNetwork> network;
    Station host, client;
    // An id belongs to the end that uses it: toHost goes with client.transport, toClient with
    // host.transport. Events at the host therefore carry toClient.
    PeerId toHost = kNoPeer, toClient = kNoPeer;
};

// The two directions differ in length and content, {i, 1} against {i, 2, 2}, so a packet delivered
// to the wrong side or cut short fails the comparison. All 100 packets are queued before the first
// flush.
TEST_P(TransportTest, ReliablePacketsArriveAllAndInOrderBothWays) {
    Connect();
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(client.transport->Send(toHost, Channel::kSession, Bytes({i, 1})));
        ASSERT_TRUE(host.transport->Send(toClient, Channel::kSession, Bytes({i, 2, 2})));
    }
    client.transport->Flush();
    host.transport->Flush();
    ASSERT_TRUE(network->PumpUntil({&host, &client}, [&] {
        return host.Received(Channel::kSession).size() == 50 && client.Received(Channel::kSession).size() == 50;
    }));
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(host.Received(Channel::kSession)[i].bytes, Bytes({i, 1}));
        EXPECT_EQ(host.Received(Channel::kSession)[i].peer, toClient);
        EXPECT_EQ(client.Received(Channel::kSession)[i].bytes, Bytes({i, 2, 2}));
    }
}

// Inputs may be lost, so the test asks only that some arrive and that their numbers strictly rise,
// which rules out duplicates as well as late ones. Flushing and pumping at every step lets the
// packets travel one by one.
TEST_P(TransportTest, InputsArriveOnTheirChannelAndNeverOlderAfterNewer) {
    Connect();
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(client.transport->Send(toHost, Channel::kInputs, Bytes({i})));
        client.transport->Flush();
        network->Round({&host, &client});
    }
    network->Pump({&host, &client}, 50);
    const std::vector<Event> inputs = host.Received(Channel::kInputs);
    ASSERT_FALSE(inputs.empty());
    for (size_t i = 1; i < inputs.size(); ++i) EXPECT_LT(inputs[i - 1].bytes[0], inputs[i].bytes[0]);
    EXPECT_TRUE(host.Received(Channel::kSession).empty());
}

TEST_P(TransportTest, AGoodbyeReachesTheOtherEndAfterWhatWasQueued) {
    Connect();
    // No Flush stands between this and Disconnect on purpose of the check: the queued packet must
    // still arrive before the connection ends.
    ASSERT_TRUE(client.transport->Send(toHost, Channel::kSession, Bytes({9})));
    client.transport->Disconnect(toHost);
    ASSERT_TRUE(network->PumpUntil({&host, &client}, [&] {
        return host.Count(EventKind::kDisconnected) == 1 && client.Count(EventKind::kDisconnected) == 1;
    }));
    ASSERT_EQ(host.Received(Channel::kSession).size(), 1u);
    EXPECT_EQ(host.First(EventKind::kDisconnected)->reason, DisconnectReason::kClosed);
    EXPECT_EQ(client.First(EventKind::kDisconnected)->reason, DisconnectReason::kClosed);
    // Once its disconnection has been reported, a peer id no longer accepts packets.
    EXPECT_FALSE(client.transport->Send(toHost, Channel::kSession, Bytes({1})));
}

TEST_P(TransportTest, APeerThatFallsSilentTimesOut) {
    TransportLimits limits;
    limits.timeoutMs = 300;
    Connect(limits);
    // Unlike Disconnect, Drop leaves the client without an event, as the last check confirms. Only
    // the host is pumped from here, so it must notice the silence through its own 300 ms limit;
    // 5000 bounds the wait.
    client.transport->Drop(toHost);  // as if the client's machine died
    ASSERT_TRUE(network->PumpUntil({&host}, [&] { return host.Count(EventKind::kDisconnected) == 1; }, 5000));
    EXPECT_EQ(host.First(EventKind::kDisconnected)->reason, DisconnectReason::kTimedOut);
    EXPECT_EQ(client.Count(EventKind::kDisconnected), 0u);
}

TEST_P(TransportTest, ConnectingToNobodyTimesOut) {
    // The fixture's Connect is not used, since it insists on a connection being made.
    network = Make(GetParam());
    TransportLimits limits;
    limits.timeoutMs = 300;
    Station nobody;
    nobody.transport = &network->NewEnd(limits);
    ASSERT_EQ(nobody.transport->Host(TestNetwork::Bind()), "");
    const Address silent = *nobody.transport->LocalAddress();
    client.transport = &network->NewEnd(limits);
    const Connecting connecting = client.transport->Connect(silent);  // nobody polls there: no answer
    ASSERT_NE(connecting.peer, kNoPeer);
    ASSERT_TRUE(network->PumpUntil({&client}, [&] { return client.Count(EventKind::kDisconnected) == 1; }, 5000));
    // Looking at the first event, not just any, also shows that no kConnected came before the
    // timeout.
    EXPECT_EQ(client.heard.front().reason, DisconnectReason::kTimedOut);
    EXPECT_EQ(client.heard.front().peer, connecting.peer);
}

// (Over ENet a reliable packet over the limit is never acknowledged, and
// stops its sender's channel: it is a peer that does not follow the rules.)
TEST_P(TransportTest, PacketsOverTheLimitAreDroppedWhileTheLimitHoldsOnlyForWhatComesIn) {
    TransportLimits limits;
    limits.maxPacketBytes = 64;
    Connect(limits);
    // Send accepts 65 bytes although this end's own limit is 64, since the limit applies to the
    // receiver's side. The fill values 1 and 2 tell the packets apart: only the one filled with 2
    // may arrive.
    ASSERT_TRUE(client.transport->Send(toHost, Channel::kInputs, std::vector<uint8_t>(65, 1)));
    client.transport->Flush();
    network->Pump({&host, &client}, 20);
    ASSERT_TRUE(client.transport->Send(toHost, Channel::kInputs, std::vector<uint8_t>(64, 2)));
    client.transport->Flush();
    ASSERT_TRUE(network->PumpUntil({&host, &client}, [&] { return !host.Received(Channel::kInputs).empty(); }));
    ASSERT_EQ(host.Received(Channel::kInputs).size(), 1u);
    EXPECT_EQ(host.Received(Channel::kInputs)[0].bytes, std::vector<uint8_t>(64, 2));
}

TEST_P(TransportTest, AHostTakesNoMorePeersThanItsLimit) {
    TransportLimits limits;
    limits.maxPeers = 1;
    Connect(limits);
    Station third;
    third.transport = &network->NewEnd();
    // A valid id means only that the attempt has begun. The refusal shows in the missing
    // kConnected event at the third station.
    ASSERT_NE(third.transport->Connect(*host.transport->LocalAddress()).peer, kNoPeer);
    network->Pump({&host, &client, &third}, 200);
    EXPECT_EQ(host.Count(EventKind::kConnected), 1u);
    EXPECT_EQ(third.Count(EventKind::kConnected), 0u);
}

// The name generator ends each test's name in the network it ran on, so a failure tells which one
// broke.
INSTANTIATE_TEST_SUITE_P(Transports, TransportTest, ::testing::Values(Kind::kLoopback, Kind::kEnet),
                         [](const auto& info) { return info.param == Kind::kLoopback ? "Loopback" : "Enet"; });

// This ENet speaks IPv4 only: IPv6 is refused with the reason.
TEST(EnetTransport, RefusesIpv6WithTheReason) {
    EnetTransport end;
    EXPECT_FALSE(end.CarriesIpv6());
    const Address v6 = *ParseAddress("[::1]:27190");
    EXPECT_NE(end.Host(v6).find("IPv6"), std::string::npos);
    // Host returns its reason directly, while Connect pairs kNoPeer with an error text; both paths
    // must name IPv6.
    const Connecting connecting = end.Connect(v6);
    EXPECT_EQ(connecting.peer, kNoPeer);
    EXPECT_NE(connecting.error.find("IPv6"), std::string::npos);
}

// ENet's packets and commands come from blocks given back by earlier ones:
// once a game's traffic runs, sending and receiving ask the system for no
// memory, whatever the number of packets.
TEST(EnetTransport, ATrafficThatRunsAsksTheSystemForNoMemory) {
    auto network = TestNetwork::Enet();
    Station host, client;
    host.transport = &network->NewEnd();
    client.transport = &network->NewEnd();
    ASSERT_EQ(host.transport->Host(TestNetwork::Bind()), "");
    const PeerId toHost = client.transport->Connect(*host.transport->LocalAddress()).peer;
    ASSERT_TRUE(network->PumpUntil({&host, &client}, [&] {
        return host.Count(EventKind::kConnected) == 1 && client.Count(EventKind::kConnected) == 1;
    }));
    const PeerId toClient = host.First(EventKind::kConnected)->peer;
    auto exchange = [&](int rounds) {
        // The remainder by 251 keeps the number within one byte over the 1000 rounds.
        for (int i = 0; i < rounds; ++i) {
            // A step's inputs both ways, and now and then a session message.
            client.transport->Send(toHost, Channel::kInputs, Bytes({i % 251, 1, 2, 3, 4, 5, 6, 7}));
            host.transport->Send(toClient, Channel::kInputs, Bytes({i % 251, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
            if (i % 30 == 0) host.transport->Send(toClient, Channel::kSession, Bytes({i % 251, 30}));
            client.transport->Flush();
            host.transport->Flush();
            network->Round({&host, &client});
        }
    };
    // The first 200 rounds let the pool grow to what this traffic needs. The counts are taken only
    // afterwards, so that growth is not held against the longer run.
    exchange(200);
    const EnetMemoryCounts warm = CountEnetMemory();
    const size_t heardBefore = host.Received(Channel::kInputs).size();
    exchange(1000);
    const EnetMemoryCounts after = CountEnetMemory();
    // This and the next check prove that traffic really ran: over half of the 1000 inputs arrived
    // and more than two blocks per round were taken. Without them, an idle network would pass the
    // comparison of chunkBytes.
    EXPECT_GT(host.Received(Channel::kInputs).size(), heardBefore + 500);
    EXPECT_GT(after.taken, warm.taken + 2000);
    EXPECT_EQ(after.chunkBytes, warm.chunkBytes);
}

// ENet gives a block back by its address alone: blocks of every size, the
// pooled ones and those beyond, come back aligned, whole and given back.
TEST(EnetMemory, BlocksOfEverySizeAreAlignedAndWhole) {
    // All blocks stay taken until every one has been written. Giving each back at once would let
    // the next reuse its memory, and an overlap would go unseen.
    std::vector<unsigned char*> blocks;
    for (size_t bytes : {size_t{0}, size_t{1}, size_t{47}, size_t{48}, size_t{1000}, size_t{2032}, size_t{2033},
                         size_t{70000}}) {
        auto* block = static_cast<unsigned char*>(TakeEnetBlock(bytes));
        // A request for zero bytes must also yield a block.
        ASSERT_NE(block, nullptr) << bytes;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0u) << bytes;
        // The pattern starts at the block's size modulo 256, so neighbouring sizes hold different
        // bytes at the same offset: 47 begins with 47, 48 with 48, and 1000 with 232.
        for (size_t i = 0; i < bytes; ++i) block[i] = static_cast<unsigned char>(bytes + i);
        blocks.push_back(block);
    }
    // None overlaps another: each still holds what was written in it.
    size_t index = 0;
    // The sizes must match the first loop in value and order, since index pairs each with its
    // block.
    for (size_t bytes : {size_t{0}, size_t{1}, size_t{47}, size_t{48}, size_t{1000}, size_t{2032}, size_t{2033},
                         size_t{70000}}) {
        for (size_t i = 0; i < bytes; ++i) ASSERT_EQ(blocks[index][i], static_cast<unsigned char>(bytes + i));
        GiveBackEnetBlock(blocks[index++]);
    }
    GiveBackEnetBlock(nullptr);
}

// --- what only the twin does ------------------------------------------------

struct LinkRun {
    // Times count from the first send, after the connection was made. The number is the packet's
    // single byte.
    std::vector<std::pair<uint32_t, int>> reliable;  // arrival ms, number
    std::vector<std::pair<uint32_t, int>> inputs;
    LoopbackCounters carried;
};

// A client sends one inputs packet and one reliable packet every 16 ms for
// two seconds over a bad link; the host notes what arrives when.
LinkRun RunOverBadLink(uint64_t seed) {
    LinkConditions bad;
    bad.delayMs = 80;
    bad.jitterMs = 20;
    bad.lossPerMille = 50;
    auto network = TestNetwork::Loopback(seed, bad);
    Station host, client;
    host.transport = &network->NewEnd();
    client.transport = &network->NewEnd();
    EXPECT_EQ(host.transport->Host(TestNetwork::Bind()), "");
    const PeerId toHost = client.transport->Connect(*host.transport->LocalAddress()).peer;
    EXPECT_TRUE(network->PumpUntil({&host, &client}, [&] { return client.Count(EventKind::kConnected) == 1; }));
    LinkRun run;
    const uint32_t start = network->Virtual().Milliseconds();
    // A round stands for one millisecond here. Sends fall on i = 0, 16, ... 1984, which gives 125
    // packets numbered 0 to 124; the last 1000 rounds send nothing new and leave time for resent
    // packets to arrive.
    for (int i = 0; i < 2000 + 1000; ++i) {
        if (i % 16 == 0 && i < 2000) {
            client.transport->Send(toHost, Channel::kInputs, Bytes({i / 16}));
            client.transport->Send(toHost, Channel::kSession, Bytes({i / 16}));
        }
        // Marks where this round's events begin, so that each is stamped with the clock of the
        // round that delivered it.
        const size_t before = host.heard.size();
        network->Round({&host, &client});
        for (size_t e = before; e < host.heard.size(); ++e) {
            const Event& event = host.heard[e];
            if (event.kind != EventKind::kReceived) continue;
            auto& list = event.channel == Channel::kSession ? run.reliable : run.inputs;
            list.emplace_back(network->Virtual().Milliseconds() - start, event.bytes[0]);
        }
    }
    run.carried = network->Twin().Counters();
    return run;
}

TEST(LoopbackTwin, ABadLinkDelaysLosesAndReordersInputsButNoReliablePacket) {
    const LinkRun run = RunOverBadLink(21);
    ASSERT_EQ(run.reliable.size(), 125u);
    for (size_t i = 0; i < run.reliable.size(); ++i) {
        EXPECT_EQ(run.reliable[i].second, static_cast<int>(i));
        // Packet 10, sent at 160 ms, cannot arrive before 220 ms. There is no upper bound, because
        // a lost packet comes later when sent again.
        EXPECT_GE(run.reliable[i].first, i * 16 + 60);  // delay less the jitter
    }
    // About one in twenty lost, a few more dropped for coming after a newer one.
    EXPECT_GT(run.inputs.size(), 95u);
    // Five percent of 125 is about 6, leaving some 119 before latecomers are dropped. At least
    // four must be missing to pass, and at most 29. With 20 ms of jitter either way and 16 ms
    // between sends, a packet can overtake the one before it.
    EXPECT_LT(run.inputs.size(), 122u);
    for (size_t i = 1; i < run.inputs.size(); ++i) EXPECT_LT(run.inputs[i - 1].second, run.inputs[i].second);
    EXPECT_GT(run.carried.lost, 0u);
}

// The lists hold arrival times as well as numbers, so equal runs match to the millisecond. That is
// possible because the times come from the network's virtual clock.
TEST(LoopbackTwin, TheSameSeedGivesTheSameRunAndAnotherSeedAnother) {
    const LinkRun first = RunOverBadLink(5), again = RunOverBadLink(5), other = RunOverBadLink(6);
    EXPECT_EQ(first.inputs, again.inputs);
    EXPECT_EQ(first.reliable, again.reliable);
    EXPECT_NE(first.inputs, other.inputs);
}

TEST(LoopbackTwin, APortInUseIsRefused) {
    auto network = TestNetwork::Loopback(1);
    Transport& a = network->NewEnd();
    Transport& b = network->NewEnd();
    ASSERT_EQ(a.Host(Address::Loopback(4000)), "");
    // The refusals are compared as whole texts, so rewording a message means changing it here too.
    // The second one shows that an open end cannot host again, even on a free port.
    EXPECT_EQ(b.Host(Address::Loopback(4000)), "UDP port 4000 is in use");
    EXPECT_EQ(a.Host(Address::Loopback(4001)), "the network end is open already");
}

}  // namespace
}  // namespace net_test
