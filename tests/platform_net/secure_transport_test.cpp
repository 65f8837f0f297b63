// Only holders of the session key get in, and what they send can be neither
// read, changed nor sent again by anyone else.

#include <gtest/gtest.h>

#include "platform/net/handshake.h"
#include "platform/net/secure_transport.h"
#include "tests/platform_net/net_fixture.h"

namespace net_test {
namespace {

// Passes everything through, and on request changes one byte of the next
// packet sent, or sends the last one again: a machine on the way.
class Meddler : public TransportOver {
public:
    explicit Meddler(Transport& inner) : TransportOver(inner) {}
    bool tamperNext = false;
    // Goes straight to inner_, past the tampering, and leaves last_ as it is, so one packet can be
    // repeated several times. A Send must have come first, or lastPeer_ is still kNoPeer.
    void Replay() { inner_.Send(lastPeer_, lastChannel_, last_); }

    bool Send(PeerId peer, Channel channel, std::span<const uint8_t> bytes) override {
        // Kept before any byte is changed, so a replay after tampering repeats the packet as it
        // was handed in.
        last_.assign(bytes.begin(), bytes.end());
        lastPeer_ = peer;
        lastChannel_ = channel;
        if (!tamperNext) return inner_.Send(peer, channel, bytes);
        tamperNext = false;
        std::vector<uint8_t> changed = last_;
        // Flips a single bit of the middle byte, so the packet keeps its length and is sure to
        // differ: 0x41 becomes 0x61, for instance. The packet must have at least one byte.
        changed[changed.size() / 2] ^= 0x20;
        return inner_.Send(peer, channel, changed);
    }

private:
    std::vector<uint8_t> last_;
    PeerId lastPeer_ = kNoPeer;
    Channel lastChannel_ = Channel::kSession;
};

const SessionKey kKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
// Differs from kKey in the last byte alone, so a near miss has to fail too.
const SessionKey kOtherKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17};

class SecureWorld {
public:
    explicit SecureWorld(std::unique_ptr<TestNetwork> net, const SecurityLimits& limits = {})
        : network(std::move(net)), limits_(limits) {
        secureHost = std::make_unique<SecureTransport>(network->NewEnd(), network->Clock(), kKey, limits_);
        host.transport = secureHost.get();
        EXPECT_EQ(host.transport->Host(TestNetwork::Bind()), "");
        // Bind asks for port 0, so the address the clients need is known only once Host has
        // succeeded, which an empty string reports.
        at = *host.transport->LocalAddress();
    }

    // A client end with this key, through a meddler; connecting.
    SecureTransport& NewClient(Station& station, const SessionKey& key, PeerId* peer = nullptr) {
        // The meddler sits between the secure transport and the plain end, so it handles packets
        // as they travel, already sealed. Both layers are held by pointer, which keeps references
        // to them valid while the vectors grow. Connect only starts the joining; the caller pumps
        // the network until an event tells how it ended.
        meddlers.push_back(std::make_unique<Meddler>(network->NewEnd()));
        clients.push_back(std::make_unique<SecureTransport>(*meddlers.back(), network->Clock(), key, limits_));
        station.transport = clients.back().get();
        const Connecting connecting = station.transport->Connect(at);
        EXPECT_NE(connecting.peer, kNoPeer);
        if (peer) *peer = connecting.peer;
        return *clients.back();
    }

    // Declared before the secure transports, as meddlers is before clients, so that destruction
    // runs from the outermost layer inwards and none outlives the one it refers to.
    std::unique_ptr<TestNetwork> network;
    Station host;
    std::unique_ptr<SecureTransport> secureHost;
    Address at;
    std::vector<std::unique_ptr<Meddler>> meddlers;
    std::vector<std::unique_ptr<SecureTransport>> clients;

private:
    SecurityLimits limits_;
};

enum class Kind { kLoopback, kEnet };

class SecureTransportTest : public ::testing::TestWithParam<Kind> {
protected:
    std::unique_ptr<TestNetwork> Network() {
        return GetParam() == Kind::kLoopback ? TestNetwork::Loopback(3) : TestNetwork::Enet();
    }
};

TEST_P(SecureTransportTest, TheHolderOfTheKeyGetsInAndPacketsOpenBothWays) {
    SecureWorld world(Network());
    Station client;
    PeerId toHost = kNoPeer;
    world.NewClient(client, kKey, &toHost);
    // Each end reports the connection by itself, perhaps in different rounds, so both are waited
    // for before either sends. The host's id for the client is then taken from the host's own
    // event, not from the id Connect gave the client.
    ASSERT_TRUE(world.network->PumpUntil({&world.host, &client}, [&] {
        return world.host.Count(EventKind::kConnected) == 1 && client.Count(EventKind::kConnected) == 1;
    }));
    const PeerId toClient = world.host.First(EventKind::kConnected)->peer;
    EXPECT_EQ(client.First(EventKind::kConnected)->peer, toHost);

    ASSERT_TRUE(client.transport->Send(toHost, Channel::kSession, Bytes({'h', 'i'})));
    ASSERT_TRUE(client.transport->Send(toHost, Channel::kInputs, Bytes({1, 2, 3})));
    ASSERT_TRUE(world.host.transport->Send(toClient, Channel::kSession, Bytes({'o', 'k'})));
    client.transport->Flush();
    world.host.transport->Flush();
    ASSERT_TRUE(world.network->PumpUntil({&world.host, &client}, [&] {
        return world.host.Received(Channel::kSession).size() == 1 && world.host.Received(Channel::kInputs).size() == 1 &&
               client.Received(Channel::kSession).size() == 1;
    }));
    EXPECT_EQ(world.host.Received(Channel::kSession)[0].bytes, Bytes({'h', 'i'}));
    EXPECT_EQ(world.host.Received(Channel::kInputs)[0].bytes, Bytes({1, 2, 3}));
    EXPECT_EQ(client.Received(Channel::kSession)[0].bytes, Bytes({'o', 'k'}));
    EXPECT_EQ(world.secureHost->Security().joined, 1u);

    client.transport->Disconnect(toHost);
    ASSERT_TRUE(world.network->PumpUntil({&world.host, &client}, [&] {
        return world.host.Count(EventKind::kDisconnected) == 1 && client.Count(EventKind::kDisconnected) == 1;
    }));
    EXPECT_EQ(world.host.First(EventKind::kDisconnected)->reason, DisconnectReason::kClosed);
}

TEST_P(SecureTransportTest, AWrongJoinCodeHearsThatAndNothingElse) {
    SecureWorld world(Network());
    Station client;
    PeerId toHost = kNoPeer;
    SecureTransport& secure = world.NewClient(client, kOtherKey, &toHost);
    ASSERT_TRUE(world.network->PumpUntil({&world.host, &client}, [&] { return !client.heard.empty(); }));
    // The first pump stops at the first event; 200 rounds more give a late connect or a second
    // disconnect time to show up in the size check.
    world.network->Pump({&world.host, &client}, 200);
    ASSERT_EQ(client.heard.size(), 1u);
    EXPECT_EQ(client.heard[0].kind, EventKind::kDisconnected);
    EXPECT_EQ(client.heard[0].peer, toHost);
    EXPECT_EQ(client.heard[0].reason, DisconnectReason::kWrongJoinCode);
    EXPECT_STREQ(kWrongJoinCodeText, "Wrong join code");
    EXPECT_EQ(secure.Security().wrongJoinCodes, 1u);
    EXPECT_TRUE(world.host.heard.empty());
    EXPECT_FALSE(client.transport->Send(toHost, Channel::kSession, Bytes({1})));
}

INSTANTIATE_TEST_SUITE_P(Transports, SecureTransportTest, ::testing::Values(Kind::kLoopback, Kind::kEnet),
                         [](const auto& info) { return info.param == Kind::kLoopback ? "Loopback" : "Enet"; });

// --- on the loopback twin ---------------------------------------------------

class SecureTwinTest : public ::testing::Test {
protected:
    void Join(const SecurityLimits& limits = {}) {
        world = std::make_unique<SecureWorld>(TestNetwork::Loopback(11), limits);
        secureClient = &world->NewClient(client, kKey, &toHost);
        ASSERT_TRUE(world->network->PumpUntil({&world->host, &client}, [&] {
            return world->host.Count(EventKind::kConnected) == 1 && client.Count(EventKind::kConnected) == 1;
        }));
        toClient = world->host.First(EventKind::kConnected)->peer;
    }
    // Pumps 20 rounds first, 20 ms on the virtual clock, so that packets on the way can arrive.
    // heard is not cleared, so a repeated call returns the earlier packets as well.
    std::vector<Event> HostGot(Channel channel) {
        world->network->Pump({&world->host, &client}, 20);
        return world->host.Received(channel);
    }

    std::unique_ptr<SecureWorld> world;
    Station client;
    SecureTransport* secureClient = nullptr;
    PeerId toHost = kNoPeer, toClient = kNoPeer;
};

TEST_F(SecureTwinTest, ATamperedPacketIsDroppedAndTheNextOnesOpen) {
    Join();
    // Set only after Join, so the handshake passes untouched. The meddler clears the flag in Send,
    // which leaves the second packet whole.
    world->meddlers[0]->tamperNext = true;
    client.transport->Send(toHost, Channel::kInputs, Bytes({1, 1, 1, 1}));
    client.transport->Send(toHost, Channel::kInputs, Bytes({2, 2, 2, 2}));
    const std::vector<Event> got = HostGot(Channel::kInputs);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].bytes, Bytes({2, 2, 2, 2}));
    EXPECT_EQ(world->secureHost->Security().forged, 1u);
}

TEST_F(SecureTwinTest, APacketSentAgainIsDroppedOnEitherChannel) {
    Join();
    for (Channel channel : {Channel::kInputs, Channel::kSession}) {
        client.transport->Send(toHost, channel, Bytes({7, 7}));
        // Each packet is repeated right behind itself: two packets on each of two channels make
        // the four replays counted below, while the host hears each packet once.
        world->meddlers[0]->Replay();
        client.transport->Send(toHost, channel, Bytes({8, 8}));
        world->meddlers[0]->Replay();
    }
    ASSERT_EQ(HostGot(Channel::kInputs).size(), 2u);
    ASSERT_EQ(HostGot(Channel::kSession).size(), 2u);
    EXPECT_EQ(HostGot(Channel::kSession)[1].bytes, Bytes({8, 8}));
    EXPECT_EQ(world->secureHost->Security().replayed, 4u);
}

TEST_F(SecureTwinTest, APeerWhosePacketsKeepFailingIsDropped) {
    SecurityLimits limits;
    // The burst lets three strikes pass and the fourth drops the peer. The pump between them moves
    // the clock 5 ms, far less than the 1000 ms interval, so no strike is forgiven on the way.
    limits.strikeBurst = 3;
    limits.strikeIntervalMs = 1000;
    Join(limits);
    for (int i = 0; i < 3; ++i) world->secureHost->Strike(toClient);
    world->network->Pump({&world->host, &client}, 5);
    EXPECT_EQ(world->host.Count(EventKind::kDisconnected), 0u);
    world->secureHost->Strike(toClient);
    world->network->Pump({&world->host, &client}, 5);
    ASSERT_EQ(world->host.Count(EventKind::kDisconnected), 1u);
    EXPECT_EQ(world->host.First(EventKind::kDisconnected)->peer, toClient);
    EXPECT_EQ(world->secureHost->Security().peersDropped, 1u);
    EXPECT_FALSE(world->host.transport->Send(toClient, Channel::kSession, Bytes({1})));
}

// A stranger: a plain end that connects to the host and sends whatever it
// likes. None of it gets through, and the stranger is dropped.
struct StrangerCase {
    const char* name;
    std::vector<std::pair<Channel, std::vector<uint8_t>>> packets;
    // Points to the counter this case must bring to exactly 1, so one test body can check a
    // different field from case to case.
    uint64_t SecurityCounters::*counter;
};

std::vector<uint8_t> Repeat(size_t n, uint8_t byte) { return std::vector<uint8_t>(n, byte); }

std::vector<uint8_t> HelloOf(const SessionKey& key) {
    ClientHandshake handshake(key);
    // Copies the bytes out, since handshake ends with this function. Both calls of Hello must
    // refer to the same stored bytes for the two iterators to form a range.
    return {handshake.Hello().begin(), handshake.Hello().end()};
}

class StrangerTest : public ::testing::TestWithParam<StrangerCase> {};

TEST_P(StrangerTest, GetsNothingThroughAndIsDropped) {
    SecurityLimits limits;
    limits.handshakeMs = 500;
    SecureWorld world(TestNetwork::Loopback(5), limits);
    Station stranger;
    // A plain end without the secure layer: the connection beneath succeeds and the stranger hears
    // kConnected, while the host's station hears nothing of a peer that has not finished the
    // handshake.
    stranger.transport = &world.network->NewEnd();
    const PeerId peer = stranger.transport->Connect(world.at).peer;
    ASSERT_TRUE(world.network->PumpUntil({&world.host, &stranger}, [&] { return stranger.Count(EventKind::kConnected); }));
    for (const auto& [channel, bytes] : GetParam().packets) stranger.transport->Send(peer, channel, bytes);
    // 700 rounds are 700 ms on the virtual clock, past the 500 ms handshake limit, so the cases
    // that merely fall silent are decided here too.
    world.network->Pump({&world.host, &stranger}, 700);
    EXPECT_TRUE(world.host.heard.empty());
    EXPECT_EQ(world.secureHost->Security().*GetParam().counter, 1u);
    EXPECT_EQ(world.secureHost->Security().joined, 0u);
    // Dropped: what it sends now goes nowhere, and it times out.
    ASSERT_TRUE(world.network->PumpUntil({&world.host, &stranger},
                                         [&] { return stranger.Count(EventKind::kDisconnected) == 1; }, 6000));
}

// The counter shows how far the stranger got. A hello made with the right key is not enough:
// silence after it counts as a timeout, and a second hello as malformed. The guessed proof has the
// length kProofBytes and starts with 'p', so it is judged as a proof and counted as a wrong one,
// not as malformed.
INSTANTIATE_TEST_SUITE_P(
    Packets, StrangerTest,
    ::testing::Values(
        StrangerCase{"Silence", {}, &SecurityCounters::handshakeTimeouts},
        StrangerCase{"Garbage", {{Channel::kSession, Repeat(40, 0xAB)}}, &SecurityCounters::malformed},
        StrangerCase{"EmptyPacket", {{Channel::kSession, {}}}, &SecurityCounters::malformed},
        StrangerCase{"HelloOnTheInputsChannel", {{Channel::kInputs, HelloOf(kKey)}}, &SecurityCounters::malformed},
        StrangerCase{"HelloCutShort", {{Channel::kSession, [] { auto h = HelloOf(kKey); h.pop_back(); return h; }()}},
                     &SecurityCounters::malformed},
        StrangerCase{"HelloOfAnotherVersion",
                     {{Channel::kSession, [] { auto h = HelloOf(kKey); h[3] = kProtocolVersion + 1; return h; }()}},
                     &SecurityCounters::malformed},
        StrangerCase{"SealedLookingPacket", {{Channel::kSession, Repeat(60, 0)}}, &SecurityCounters::malformed},
        StrangerCase{"HelloThenAGuessedProof",
                     {{Channel::kSession, HelloOf(kKey)}, {Channel::kSession, [] { auto p = Repeat(kProofBytes, 7); p[0] = 'p'; return p; }()}},
                     &SecurityCounters::wrongProofs},
        StrangerCase{"HelloThenNothing", {{Channel::kSession, HelloOf(kKey)}}, &SecurityCounters::handshakeTimeouts},
        StrangerCase{"HelloTwice", {{Channel::kSession, HelloOf(kKey)}, {Channel::kSession, HelloOf(kKey)}},
                     &SecurityCounters::malformed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SecureJoins, AFloodOfConnectionsIsLimitedAndTheDoorOpensAgainLater) {
    SecurityLimits limits;
    limits.joinBurst = 4;
    limits.joinIntervalMs = 500;
    SecureWorld world(TestNetwork::Loopback(9), limits);
    // Sized once at the start: all holds pointers into this vector, and growing it would leave
    // them dangling.
    std::vector<Station> strangers(10);
    for (Station& s : strangers) {
        s.transport = &world.network->NewEnd();
        s.transport->Connect(world.at);
    }
    std::vector<Station*> all = {&world.host};
    for (Station& s : strangers) all.push_back(&s);
    // Ten connect at the same virtual time against a burst of 4, which leaves 10 - 4 = 6 refused.
    // The 50 ms pumped here fall well short of the 500 ms that would admit another.
    world.network->Pump(all, 50);
    EXPECT_EQ(world.secureHost->Security().joinsRateLimited, 6u);
    // The flood is over: after a while a player gets in.
    world.network->Pump(all, 1000);
    Station player;
    world.NewClient(player, kKey);
    all.push_back(&player);
    EXPECT_TRUE(world.network->PumpUntil(all, [&] { return player.Count(EventKind::kConnected) == 1; }));
}

}  // namespace
}  // namespace net_test
