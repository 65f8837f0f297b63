// What a peer can send a machine of a network game, as arbitrary bytes:
// the first byte chooses what reads them.
//   0  the message reader, with rules from the next five bytes: every
//      packet it takes must be the one its message writes again
//   1  a host: a stranger connects and sends the packets that follow
//      (each a length byte, then bytes; bit 7 of the length: the inputs
//      channel); then a player with the key joins and the same packets
//      come as if from that player. Nothing forged gets through.
//   2  a client with the key, connecting to a host that answers with the
//      packets that follow: without the key it never gets in.
//   3  the LAN discovery readers and join codes.
// Packets from peers are untrusted input: the reader must never crash,
// allocate beyond its limits, or let through what it must not.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/net/discovery.h"
#include "platform/net/join_code.h"
#include "platform/net/loopback_transport.h"
#include "platform/net/messages.h"
#include "platform/net/secure_transport.h"

namespace {

using namespace platform::net;

constexpr SessionKey kKey = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3};

void Require(bool condition) {
    if (!condition) std::abort();
}

struct Piece {
    Channel channel;
    std::vector<uint8_t> bytes;
};

std::vector<Piece> Pieces(std::span<const uint8_t> data) {
    std::vector<Piece> pieces;
    size_t at = 0;
    while (at < data.size() && pieces.size() < 16) {
        const uint8_t head = data[at++];
        const size_t length = std::min<size_t>(head & 0x7F, data.size() - at);
        pieces.push_back({head & 0x80 ? Channel::kInputs : Channel::kSession,
                          std::vector<uint8_t>(data.begin() + at, data.begin() + at + length)});
        at += length;
    }
    return pieces;
}

void ReadMessage(std::span<const uint8_t> data) {
    if (data.size() < 5) return;
    ParseRules rules;
    rules.channel = data[0] & 1 ? Channel::kInputs : Channel::kSession;
    rules.from = data[0] & 2 ? Sender::kHost : Sender::kClient;
    rules.lowestStep = uint32_t{data[1]} | uint32_t{data[2]} << 8 | uint32_t{data[3]} << 16 | uint32_t{data[4]} << 24;
    rules.highestStep = rules.lowestStep + (data[0] >> 2) * 1024u;
    const std::span<const uint8_t> packet = data.subspan(5);
    static Message message;  // large; read in place like the session does
    if (ParseMessage(packet, rules, message) != ParseError::kNone) return;
    std::vector<uint8_t> again;
    EncodeMessage(message, again);
    Require(std::ranges::equal(again, packet));
}

struct Ends {
    platform::VirtualClock clock;
    LoopbackNetwork network{clock, 1};
    std::vector<Event> events = std::vector<Event>(16);

    // Polls an end a few rounds; what it told.
    std::vector<Event> Run(std::initializer_list<Transport*> ends, Transport* watched, int rounds = 40) {
        std::vector<Event> told;
        for (int i = 0; i < rounds; ++i) {
            for (Transport* end : ends) {
                const size_t n = end->Poll(events, 0);
                if (end == watched) told.insert(told.end(), events.begin(), events.begin() + static_cast<long>(n));
            }
            clock.Advance(1);
        }
        return told;
    }
};

void StrangerThenPlayer(std::span<const uint8_t> data) {
    const std::vector<Piece> pieces = Pieces(data);
    Ends ends;
    std::unique_ptr<Transport> hostEnd = ends.network.NewEndpoint();
    SecureTransport host(*hostEnd, ends.clock, kKey);
    Require(host.Host(Address::Loopback(0)).empty());
    const Address at = *host.LocalAddress();

    std::unique_ptr<Transport> stranger = ends.network.NewEndpoint();
    const PeerId peer = stranger->Connect(at).peer;
    ends.Run({&host, stranger.get()}, &host, 5);
    for (const Piece& piece : pieces) stranger->Send(peer, piece.channel, piece.bytes);
    for (const Event& e : ends.Run({&host, stranger.get()}, &host)) Require(e.kind != EventKind::kReceived && e.kind != EventKind::kConnected);

    // A player who holds the key; then the same bytes come from its end,
    // under the sealing.
    std::unique_ptr<Transport> playerEnd = ends.network.NewEndpoint();
    SecureTransport player(*playerEnd, ends.clock, kKey);
    const PeerId toHost = player.Connect(at).peer;
    size_t joined = 0;
    for (const Event& e : ends.Run({&host, &player}, &host)) joined += e.kind == EventKind::kConnected;
    Require(joined == 1);
    for (const Piece& piece : pieces) playerEnd->Send(toHost, piece.channel, piece.bytes);
    for (const Event& e : ends.Run({&host, &player}, &host)) Require(e.kind != EventKind::kReceived);
}

void ClientOfAForgedHost(std::span<const uint8_t> data) {
    const std::vector<Piece> pieces = Pieces(data);
    Ends ends;
    std::unique_ptr<Transport> forged = ends.network.NewEndpoint();
    Require(forged->Host(Address::Loopback(0)).empty());
    std::unique_ptr<Transport> clientEnd = ends.network.NewEndpoint();
    SecureTransport client(*clientEnd, ends.clock, kKey);
    client.Connect(*forged->LocalAddress());
    PeerId toClient = kNoPeer;
    for (int i = 0; i < 10 && toClient == kNoPeer; ++i) {
        const size_t n = forged->Poll(ends.events, 0);
        for (size_t e = 0; e < n; ++e)
            if (ends.events[e].kind == EventKind::kConnected) toClient = ends.events[e].peer;
        client.Poll(ends.events, 0);
        ends.clock.Advance(1);
    }
    for (const Piece& piece : pieces) forged->Send(toClient, piece.channel, piece.bytes);
    for (const Event& e : ends.Run({forged.get(), &client}, &client))
        Require(e.kind != EventKind::kReceived && e.kind != EventKind::kConnected);
}

void ReadLanAndCodes(std::span<const uint8_t> data) {
    const std::array<uint8_t, 8> nonce = {1, 2, 3, 4, 5, 6, 7, 8};
    (void)ReadProbe(data);
    if (const std::optional<Announcement> answer = ReadAnswer(data, nonce))
        Require(ReadAnswer(AnswerPacket(nonce, *answer), nonce)->name == answer->name);
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    if (const JoinCodeReading read = ParseJoinCode(text); read.code) {
        const JoinCodeReading again = ParseJoinCode(FormatJoinCode(*read.code));
        Require(again.code && again.code->key == read.code->key && again.code->addresses == read.code->addresses);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    switch (data[0] % 4) {
        case 0: ReadMessage(rest); break;
        case 1: StrangerThenPlayer(rest); break;
        case 2: ClientOfAForgedHost(rest); break;
        case 3: ReadLanAndCodes(rest); break;
    }
    return 0;
}
