// What the machines of a network game send each other under the sealing,
// as arbitrary bytes: the first byte chooses what reads them.
//   0  the readers of the host's setup parts (level, game, steps) for a
//      game of eight participants: every part taken, written again, must
//      be read as the same
//   1  the reader of a participant's record in an inputs message: each
//      record taken must be the one its writer writes
//   2  a host in a game of two honest machines: a third that holds the key
//      sends the packets that follow (each a length byte, bit 7 the inputs
//      channel, 127 for two more bytes of length; then bytes). The honest
//      ones play on: what the host confirms is the same for both, fits the
//      setup, and holds no end nobody gave.
//   3  a client that joined a host which then sends the packets that
//      follow: whatever it takes fits the setup it holds.
// Packets from peers are untrusted input: no crash, no allocation beyond
// the limits, nothing through that must not get through.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

#include "online/client_session.h"
#include "online/host_session.h"
#include "online/setup_payload.h"
#include "online/slot_record.h"
#include "platform/headless/headless.h"
#include "platform/net/join_code.h"
#include "platform/net/loopback_transport.h"
#include "platform/net/messages.h"
#include "platform/net/secure_transport.h"

namespace {

using namespace platform::net;

void Require(bool condition) {
    if (!condition) std::abort();
}

cGameSetup EightOfEveryKind() {
    cGameSetup setup;
    for (int slot = 0; slot < kMostParticipants; ++slot)
        setup.participants.push_back({slot, slot == 6 ? eControllerKind::None : ControllerKindOfSlot(7 - slot), "P"});
    return setup;
}

void ReadSetupParts(std::span<const uint8_t> data) {
    static const cGameSetup setup = EightOfEveryKind();
    std::vector<uint8_t> again;
    std::string name, level;
    if (DecodeLevelPart(data, name, level)) {
        EncodeLevelPart(name, level, again);
        std::string name2, level2;
        Require(DecodeLevelPart(again, name2, level2) && name2 == name && level2 == level);
    }
    cGameSetup game;
    const char* why = nullptr;
    if (DecodeGamePart(data, game, &why)) {
        EncodeGamePart(game, again);
        cGameSetup game2;
        Require(DecodeGamePart(again, game2, &why) && game2 == game);
    }
    int32_t first = 0;
    std::vector<cInputRecord> steps;
    if (DecodeStepsPart(data, setup, first, steps)) {
        Require(!steps.empty() && steps.size() <= static_cast<size_t>(kMostChunkSteps));
        EncodeStepsPart(setup, first, steps, again);
        int32_t first2 = 0;
        std::vector<cInputRecord> steps2;
        Require(DecodeStepsPart(again, setup, first2, steps2) && first2 == first && steps2 == steps);
    } else {
        Require(steps.empty());
    }
}

void ReadSlotRecord(std::span<const uint8_t> data) {
    cParticipantInput input;
    uint8_t commands = 0;
    if (!DecodeSlotRecord(data, input, commands)) return;
    std::vector<uint8_t> again;
    EncodeSlotRecord(input, commands, again);
    Require(std::ranges::equal(again, data));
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
        size_t length = head & 0x7F;
        if (length == 127 && at + 2 <= data.size()) {
            length = data[at] | size_t{data[at + 1]} << 8;
            at += 2;
        }
        length = std::min(length, data.size() - at);
        pieces.push_back({head & 0x80 ? Channel::kInputs : Channel::kSession,
                          std::vector<uint8_t>(data.begin() + static_cast<long>(at),
                                               data.begin() + static_cast<long>(at + length))});
        at += length;
    }
    return pieces;
}

std::string TheCode() {
    JoinCode code;
    code.key = {2, 7, 1, 8, 2, 8, 1, 8, 2, 8, 4, 5, 9, 0, 4, 5};
    return FormatJoinCode(code);
}

std::string AcceptLevel(const std::string&, const std::string&) { return {}; }

const std::string& LevelPath() {
    static const std::string path = [] {
        char pattern[] = "/tmp/kqfuzz-online-XXXXXX";
        const std::string folder = mkdtemp(pattern);
        std::ofstream(folder + "/pebble.kql") << "TYPE=KROMBIT LEVEL;\nVERSION=3;\n";
        return folder + "/pebble.kql";
    }();
    return path;
}

// Machines of a game on the loopback twin, a millisecond a round.
struct Game {
    platform::VirtualClock clock;
    LoopbackNetwork network{clock, 3};
    std::vector<std::unique_ptr<Transport>> ends;
    std::vector<std::unique_ptr<cOnlineSession>> sessions;

    cSessionEnvironment Environment(std::vector<cParticipantSetup> participants, bool host) {
        ends.push_back(network.NewEndpoint(host ? HostTransportLimits() : ClientTransportLimits()));
        cSessionEnvironment environment;
        environment.transport = ends.back().get();
        environment.clock = &clock;
        environment.participants = std::move(participants);
        environment.version = "1";
        environment.dataDigests = {1, 2};
        environment.checkLevel = AcceptLevel;
        environment.bindAddress = "127.0.0.1";
        return environment;
    }
    cOnlineSession& Host() {
        cHostOptions options;
        options.levelPath = LevelPath();
        options.port = 0;
        options.code = TheCode();
        std::string error;
        sessions.push_back(HostSession(options, Environment({{0, eControllerKind::Keyboard, "H"}}, true), error));
        Require(sessions.back() != nullptr);
        return *sessions.back();
    }
    cOnlineSession& Join(uint16_t port, std::vector<cParticipantSetup> participants) {
        cJoinOptions options;
        options.where = "127.0.0.1:" + std::to_string(port);
        options.code = TheCode();
        std::string error;
        sessions.push_back(JoinSession(options, Environment(std::move(participants), false), error));
        Require(sessions.back() != nullptr);
        return *sessions.back();
    }
    void Round(size_t polled = 99) {
        for (size_t i = 0; i < sessions.size() && i < polled; ++i) sessions[i]->Poll(0);
        clock.Advance(1);
    }
    template <typename Done>
    bool Until(Done done, int rounds = 3000, size_t polled = 99) {
        for (int i = 0; i < rounds && !done(); ++i) Round(polled);
        return done();
    }
    // Each of the first machines schedules rest inputs ahead of step.
    void Schedule(size_t machines, int32_t step) {
        for (size_t i = 0; i < machines; ++i) {
            cOnlineSession& s = *sessions[i];
            if (s.Phase() != eSessionPhase::Playing) continue;
            while (s.NextScheduled() <= step + s.InputDelay()) {
                cInputRecord record;
                for (int slot = 0; slot < kMostParticipants; ++slot)
                    if (s.LocalSlots()[slot] >= 0) record.participants[slot].buttons = static_cast<uint8_t>(step % 7);
                s.Schedule(s.NextScheduled(), record);
            }
        }
    }
};

void RequireFits(const cOnlineSession& session, int32_t through) {
    cInputRecord record;
    for (int32_t step = 0; step < through; ++step) {
        Require(session.Confirmed(step, record));
        Require(FitInputToSetup(session.Setup(), record) == record);
    }
}

void HostOfAMachineThatMisbehaves(std::span<const uint8_t> data) {
    const std::vector<Piece> pieces = Pieces(data);
    Game game;
    cOnlineSession& host = game.Host();
    cOnlineSession& honest = game.Join(host.Port(), {{0, eControllerKind::Keyboard, "A"}});
    cOnlineSession& rogue = game.Join(host.Port(), {{3, eControllerKind::Mouse, "B"}});
    Require(game.Until([&] {
        return honest.Phase() == eSessionPhase::Lobby && rogue.Phase() == eSessionPhase::Lobby && host.CanStart(nullptr);
    }));
    Require(host.Start());
    Require(game.Until([&] { return rogue.Phase() == eSessionPhase::Playing && honest.Phase() == eSessionPhase::Playing; }));
    auto& sealed = static_cast<cClientSession&>(rogue).Sealed();
    const PeerId toHost = static_cast<cClientSession&>(rogue).HostPeer();
    for (const Piece& piece : pieces)
        if (!piece.bytes.empty()) sealed.Send(toHost, piece.channel, piece.bytes);
    sealed.Flush();
    // The honest machines play 120 steps; the rogue's session is no more
    // polled, so that only the bytes above speak for it.
    for (int32_t step = 0; step < 120; ++step) {
        game.Schedule(2, step);
        cInputRecord record;
        Require(game.Until([&] { return host.Confirmed(step, record) && honest.Confirmed(step, record); }, 8000, 2));
    }
    RequireFits(host, 120);
    cInputRecord mine, theirs;
    for (int32_t step = 0; step < 120; ++step) {
        Require(host.Confirmed(step, mine) && honest.Confirmed(step, theirs));
        Require(mine == theirs);
        Require((mine.commands & kCommandEscape) == 0);
    }
}

void ClientOfAHostThatMisbehaves(std::span<const uint8_t> data) {
    const std::vector<Piece> pieces = Pieces(data);
    Game game;
    cOnlineSession& host = game.Host();
    cOnlineSession& client = game.Join(host.Port(), {{1, eControllerKind::Keyboard, "A"}});
    Require(game.Until([&] { return client.Phase() == eSessionPhase::Lobby && host.CanStart(nullptr); }));
    if (!pieces.empty() && (pieces[0].bytes.size() % 2)) {
        Require(host.Start());
        Require(game.Until([&] { return client.Phase() == eSessionPhase::Playing; }));
    }
    // The host's end says what the pieces say, and its session no more.
    auto& sealed = static_cast<cSessionBase&>(host).Sealed();
    for (PeerId peer = 1; peer < 8; ++peer)
        for (const Piece& piece : pieces)
            if (!piece.bytes.empty()) sealed.Send(peer, piece.channel, piece.bytes);
    sealed.Flush();
    for (int i = 0; i < 200; ++i) {
        if (client.Phase() == eSessionPhase::Playing) game.Schedule(2, client.ConfirmedThrough());
        client.Poll(0);
        sealed.Poll(std::span<Event>(), 0);
        game.clock.Advance(1);
    }
    if (client.Phase() == eSessionPhase::Playing || client.ConfirmedThrough() > 0) RequireFits(client, client.ConfirmedThrough());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    switch (data[0] % 4) {
        case 0: ReadSetupParts(rest); break;
        case 1: ReadSlotRecord(rest); break;
        case 2: HostOfAMachineThatMisbehaves(rest); break;
        case 3: ClientOfAHostThatMisbehaves(rest); break;
    }
    return 0;
}
