/*
 * Gathers the machines in a lobby and then merges their separate inputs into one list of confirmed
 * steps that all of them run. Poll drives it: packets fill a machine's upstream ring through
 * OnPacket and OnInputs, Confirm merges a step once every playing machine's record of it is here,
 * and Tick sends the result and drops the silent. Start takes the session from Lobby to Playing,
 * and Finish ends it. Machines that leave during the game stay in machines_, since steps before
 * their leaving still need their inputs. The message out_ and the buffer payload_ are shared, so
 * each message is sent before the next is filled.
 */
#include "online/host_session.h"

#include <algorithm>
#include <chrono>

#include "online/names.h"
#include "online/setup_payload.h"
#include "platform/net/discovery.h"
#include "platform/net/enet_transport.h"
#include "platform/net/interfaces.h"
#include "platform/net/port_mapping.h"

using namespace platform::net;

namespace {

// The steps of a machine's inputs the host holds before confirming them:
// more than the input delay and a window.
constexpr int32_t kUpstreamSteps = 64;
// A connected machine must say who it is within this.
constexpr uint32_t kJoinMs = 5000;
// The status goes out again after this long even when nothing changed, so that new round trips
// reach the lobbies of the others.
constexpr uint32_t kStatusMs = 1000;
// Round trips measured before a machine counts as measured.
constexpr int kMeasuredPongs = 3;

}  // namespace

// One connection, from its connecting until it is erased. Inputs coming in are counted by
// upThrough and ackSent, confirmed steps going out by acked, sentParts and sentTop. All of these
// are ends: an upThrough of 10 means that steps 0 to 9 are here and 10 is the next one wanted.
struct cHostSession::cMachine {
    PeerId peer = kNoPeer;
    int number = 0;
    bool joined = false;
    bool watcher = false;
    std::string name;
    std::vector<cLobbyParticipant> participants;
    uint32_t connectedMs = 0, heardMs = 0, pingMs = 0;
    RoundTrip roundTrip;
    // CanStart wants enough of these before the round trips may decide the input delay.
    int pongs = 0;
    // The game.
    bool inGame = false;
    uint8_t slots = 0;     // the player slots it plays in
    int32_t upThrough = 0;  // every step below is here from it
    std::array<cInputRecord, kUpstreamSteps> upstream{};
    int32_t acked = 0;      // it has every confirmed step below
    int32_t sentParts = 0;  // steps sent to it in steps parts
    int32_t sentTop = 0;    // the end of the last inputs sent
    uint32_t sentMs = 0;
    int32_t ackSent = -1;
    int32_t leftAt = -1;  // its participants stand still from this step
    // Set once the connection is over. Lookups by peer and all sends pass over such an entry, but
    // Confirm still reads its upstream for the steps before leftAt.
    bool gone = false;
};

cHostSession::cHostSession(const cHostOptions& options, cSessionEnvironment environment, const SessionKey& key)
    : cSessionBase(std::move(environment), key), options_(options) {
    machines_.reserve(kMaxMachines + 8);
}

cHostSession::~cHostSession() {
    // Open can return before there is a transport, so secure_ may be null here.
    if (secure_)
        for (auto& machine : machines_)
            if (!machine->gone) secure_->Disconnect(machine->peer);
    if (secure_) secure_->Flush();
}

// Tests the level first, as that needs no network, then listens, and only then seats this
// machine's own participants and opens the lobby. Returns the reason of a failure, or an empty
// string.
std::string cHostSession::Open(const std::string& levelPath, const std::string& levelName, std::string level) {
    levelName_ = levelName;
    level_ = std::move(level);
    // Encoded here only to learn its size. SendLevel encodes the same name and level again for
    // each machine, so a level that passes here fits then too.
    EncodeLevelPart(levelName_, level_, payload_);
    if (payload_.size() + 8 > kMaxSetupBytes)
        return levelPath + " is too large to send: " + std::to_string(level_.size()) + " bytes, at most " +
               std::to_string(kMaxSetupBytes - 1024) + " go";
    if (environment_.checkLevel)
        if (std::string why = environment_.checkLevel(level_, levelName_); !why.empty()) return why;
    const std::optional<Address> bind = ParseAddress(environment_.bindAddress, options_.port);
    if (!bind) return environment_.bindAddress + " is no address to host at";
    OpenTransport(HostTransportLimits());
    if (std::string error = secure_->Host(*bind); !error.empty()) return error;
    // Read back from the transport after listening, because the router, the LAN answer and the
    // join code all need the port really in use.
    port_ = secure_->LocalAddress() ? secure_->LocalAddress()->port : options_.port;
    // A host bound to 127.x.x.x is reached from this machine alone, so it asks no router and
    // answers no LAN search. Neither does one whose environment brings its own transport.
    const bool loopback = bind->family == Family::kIpv4 && bind->bytes[0] == 127;
    if (options_.askRouter && !loopback && !environment_.transport)
        router_ = std::make_unique<BackgroundPortMapper>(port_);
    if (options_.answerLan && !loopback && !environment_.transport) {
        lan_ = std::make_unique<DiscoveryResponder>();
        if (!lan_->Open().empty()) lan_.reset();  // another game answers on this machine
    }
    for (const cParticipantSetup& p : environment_.participants) {
        cLobbyParticipant participant;
        participant.localSlot = p.slot;
        // TakenNames is read anew for each participant, so it already holds the ones pushed in the
        // rounds before.
        participant.name = UnlikeTakenNames(FitName(p.name, kMostNameBytes), TakenNames(), kMostNameBytes);
        own_.push_back(participant);
    }
    SeatAll(0, own_);
    ownName_ = MachineName(own_);
    // The LAN's list shows whose game it is and what it plays.
    lanAnnouncement_.name = FitName(ownName_ + " (" + levelName_ + ")", platform::net::kMaxGameNameBytes);
    lobby_.phase = eSessionPhase::Lobby;
    lobby_.levelName = levelName_;
    RebuildLobby();
    return {};
}

// Passing over machines that are gone makes the callers ignore whatever still comes from a peer
// that has left.
cHostSession::cMachine* cHostSession::Find(PeerId peer) {
    for (auto& machine : machines_)
        if (machine->peer == peer && !machine->gone) return machine.get();
    return nullptr;
}

// The joined test is needed because a machine has number 0, the host's own, until it joins. One
// that is gone can still be found, so the caller tests that itself.
cHostSession::cMachine* cHostSession::FindNumber(int number) {
    for (auto& machine : machines_)
        if (machine->number == number && machine->joined) return machine.get();
    return nullptr;
}

// --- the lobby ---------------------------------------------------------------

std::vector<std::string> cHostSession::TakenNames() const {
    // Names of machines that left during the game count as taken too, as their entries stay in the
    // list.
    std::vector<std::string> names;
    for (const cLobbyParticipant& p : own_) names.push_back(p.name);
    for (const auto& m : machines_)
        for (const cLobbyParticipant& p : m->participants) names.push_back(p.name);
    return names;
}

// Gives each participant without a seat the lowest free slot, and leaves the seated where they
// are. With slots 0 and 2 taken, the next one gets 1. When no slot is free, the participant stays
// unseated.
void cHostSession::SeatAll(int machine, std::vector<cLobbyParticipant>& participants) {
    std::array<bool, kMostParticipants> taken{};
    for (const cLobbyParticipant& p : own_)
        if (p.seat >= 0) taken[static_cast<size_t>(p.seat)] = true;
    for (const auto& m : machines_)
        for (const cLobbyParticipant& p : m->participants)
            if (p.seat >= 0) taken[static_cast<size_t>(p.seat)] = true;
    (void)machine;
    for (cLobbyParticipant& p : participants) {
        if (p.seat >= 0) continue;
        for (int slot = 0; slot < kMostParticipants; ++slot) {
            if (taken[static_cast<size_t>(slot)]) continue;
            taken[static_cast<size_t>(slot)] = true;
            p.seat = slot;
            break;
        }
    }
}

// Builds the lobby's view anew from own_ and machines_, so a change to those shows only after this
// has run. Machines still joining or gone are left out, and their slots show as empty.
void cHostSession::RebuildLobby() {
    lobby_.machines.clear();
    lobby_.seats.fill(cLobbySeat{});
    cLobbyMachine self;
    self.number = 0;
    self.name = ownName_;
    self.you = true;
    self.participants = own_;
    lobby_.machines.push_back(std::move(self));
    uint32_t longest = 0;
    // Starts from the delay of a zero round trip and rises to the largest that a measured, playing
    // machine needs. With one machine at 40 ms and another at 120 ms, the second decides. Watchers
    // have no say in it.
    int delay = InputDelayForRoundTrip(0);
    for (const auto& m : machines_) {
        if (!m->joined || m->gone) continue;
        cLobbyMachine entry;
        entry.number = m->number;
        entry.name = m->name;
        entry.watcher = m->watcher;
        entry.roundTripMs = m->roundTrip.SmoothedMs();
        entry.participants = m->participants;
        lobby_.machines.push_back(std::move(entry));
        if (!m->watcher && m->roundTrip.Measured()) {
            longest = std::max(longest, m->roundTrip.SmoothedMs());
            delay = std::max<int>(delay, m->roundTrip.InputDelay());
        }
    }
    // Machines join in another order than they connected in: the lobby
    // lists them by their numbers.
    std::sort(lobby_.machines.begin(), lobby_.machines.end(),
              [](const cLobbyMachine& a, const cLobbyMachine& b) { return a.number < b.number; });
    for (const cLobbyMachine& machine : lobby_.machines)
        for (const cLobbyParticipant& p : machine.participants)
            if (p.seat >= 0) lobby_.seats[static_cast<size_t>(p.seat)] = {machine.number, p.localSlot, p.name};
    lobby_.roundTripMs = longest;
    // Once the game runs, the delay stays what Start fixed, since steps are already scheduled by
    // it. Later round trips still change the number shown, but not the delay.
    lobby_.inputDelay = lobby_.phase == eSessionPhase::Lobby ? delay : inputDelay_;
}

void cHostSession::SendStatus() {
    RebuildLobby();
    Message& m = out_;
    m.type = MessageType::kStatus;
    StatusMessage& s = m.status;
    s.phase = lobby_.phase == eSessionPhase::Lobby     ? Phase::kLobby
              : lobby_.phase == eSessionPhase::Playing ? (paused_ ? Phase::kPaused : Phase::kPlaying)
                                                       : Phase::kEnded;
    s.inputDelay = static_cast<uint8_t>(lobby_.inputDelay);
    s.machineCount = 0;
    for (const cLobbyMachine& machine : lobby_.machines) {
        if (s.machineCount == kMaxMachines) break;
        MachineEntry& e = s.machines[s.machineCount++];
        e.number = static_cast<uint8_t>(machine.number);
        e.watcher = machine.watcher;
        // The message has 16 bits for it, so a longer round trip is sent as 65535 and does not
        // wrap to a small one.
        e.roundTripMs = static_cast<uint16_t>(std::min<uint32_t>(machine.roundTripMs, 0xFFFF));
        e.name = machine.name;
    }
    s.seatCount = 0;
    for (int slot = 0; slot < kMostParticipants; ++slot) {
        const cLobbySeat& seat = lobby_.seats[static_cast<size_t>(slot)];
        if (seat.machine < 0) continue;
        SeatEntry& e = s.seats[s.seatCount++];
        e.slot = static_cast<uint8_t>(slot);
        e.machine = static_cast<uint8_t>(seat.machine);
        e.controller = static_cast<uint8_t>(seat.localSlot);
        e.name = seat.name;
    }
    for (auto& machine : machines_) {
        if (!machine->joined || machine->gone) continue;
        // The one field that differs between the copies, so the rest is filled once and sent to
        // every joined machine.
        s.you = static_cast<uint8_t>(machine->number);
        Send(machine->peer, m);
    }
    lobbyChanged_ = false;
    lastStatusMs_ = Now();
}

// Encodes the level again for each machine, because SendGame and SendSteps write other parts into
// the same payload_.
void cHostSession::SendLevel(cMachine& machine) {
    EncodeLevelPart(levelName_, level_, payload_);
    out_.type = MessageType::kSetup;
    out_.setup.record = payload_;
    Send(machine.peer, out_);
}

// Sends the setup before the start message, and begins at step 0 even for a watcher who joins
// late: its acked is still 0, so SendSteps then brings it everything from the first step.
void cHostSession::SendGame(cMachine& machine) {
    EncodeGamePart(setup_, payload_);
    out_.type = MessageType::kSetup;
    out_.setup.record = payload_;
    Send(machine.peer, out_);
    out_.type = MessageType::kStart;
    out_.start.firstStep = 0;
    out_.start.inputDelay = static_cast<uint8_t>(inputDelay_);
    Send(machine.peer, out_);
    machine.inGame = true;
    // The ring is blank at first, so counting these steps as received lets Confirm read blank
    // records for them. With a delay of 4 the first record taken from the machine is that of step
    // 4. A machine without slots is not waited for and stays at 0.
    machine.upThrough = machine.slots ? inputDelay_ : 0;
}

// Works in the lobby only, because Start copies the seats into the setup. Machine 0 is the host
// itself. On false nothing has changed.
bool cHostSession::Seat(int slot, int machine, int localSlot) {
    if (lobby_.phase != eSessionPhase::Lobby || slot < 0 || slot >= kMostParticipants) return false;
    std::vector<cLobbyParticipant>* list = nullptr;
    if (machine == 0) list = &own_;
    else if (cMachine* m = FindNumber(machine); m && !m->gone) list = &m->participants;
    if (!list) return false;
    cLobbyParticipant* moving = nullptr;
    for (cLobbyParticipant& p : *list)
        if (p.localSlot == localSlot) moving = &p;
    if (!moving) return false;
    // Whoever sits in the slot takes the mover's old seat, so the two swap: moving from 2 to 0
    // sends the one in 0 to 2. A mover without a seat has -1, which unseats the other. This must
    // run before the mover's own seat is set, or the old one would be lost.
    auto vacate = [&](std::vector<cLobbyParticipant>& participants) {
        for (cLobbyParticipant& p : participants)
            if (p.seat == slot && &p != moving) p.seat = moving->seat;
    };
    vacate(own_);
    for (auto& m : machines_) vacate(m->participants);
    moving->seat = slot;
    lobbyChanged_ = true;
    RebuildLobby();
    return true;
}

// The participant stays in its machine's list with seat -1, so Seat can bring it back. It does not
// get a slot by itself, as SeatAll is run only when the game opens and for the list of a machine
// that joins.
bool cHostSession::Unseat(int slot) {
    if (lobby_.phase != eSessionPhase::Lobby || slot < 0 || slot >= kMostParticipants) return false;
    bool found = false;
    auto empty = [&](std::vector<cLobbyParticipant>& participants) {
        for (cLobbyParticipant& p : participants)
            if (p.seat == slot) {
                p.seat = -1;
                found = true;
            }
    };
    empty(own_);
    for (auto& m : machines_) empty(m->participants);
    lobbyChanged_ |= found;
    RebuildLobby();
    return found;
}

// The reason is written only if the caller gives a place for it. A machine that has connected but
// not joined holds up the start, though no longer than kJoinMs, after which Tick drops it.
bool cHostSession::CanStart(std::string* why) const {
    auto fail = [why](const char* text) {
        if (why) *why = text;
        return false;
    };
    if (lobby_.phase != eSessionPhase::Lobby) return fail("The game has begun already.");
    if (lobby_.SeatedCount() == 0) return fail("Nobody is seated to play.");
    for (const auto& m : machines_) {
        if (m->gone) continue;
        if (!m->joined) return fail("A machine is still joining.");
        // Start fixes the input delay for the whole game, so it waits for three pongs from every
        // machine, watchers included.
        if (m->pongs < kMeasuredPongs) return fail("The round trips are still being measured.");
    }
    return true;
}

bool cHostSession::Start() {
    if (!CanStart(nullptr)) return false;
    // Must run while the phase is still Lobby: only then does it take the delay from the round
    // trips. In the game it would give back inputDelay_, which is itself set from this result
    // below.
    RebuildLobby();
    setup_ = cGameSetup{};
    setup_.level = level_;
    // Drawn once by the host and kept in the setup that SendGame encodes. Without a given seed,
    // the low 32 bits of the clock's count are used.
    setup_.seed = options_.seed ? *options_.seed
                                : static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    setup_.options = options_.worldOptions.value_or(0);
    for (int slot = 0; slot < kMostParticipants; ++slot) {
        const cLobbySeat& seat = lobby_.seats[static_cast<size_t>(slot)];
        if (seat.machine < 0) continue;
        setup_.participants.push_back({slot, ControllerKindOfSlot(seat.localSlot), seat.name});
        // Confirm takes from this machine's own record just the slots marked here.
        if (seat.machine == 0) localSlots_[static_cast<size_t>(slot)] = seat.localSlot;
    }
    inputDelay_ = lobby_.inputDelay;
    // Inputs are scheduled inputDelay_ steps ahead, so nobody can give any for the first steps,
    // and they are filled in blank. With a delay of 4 these are steps 0 to 3.
    scheduled_.assign(static_cast<size_t>(inputDelay_), cInputRecord{});
    for (auto& m : machines_) {
        // One bit for each seat: participants in seats 1 and 3 give 2 + 8 = 10. A machine whose
        // participants are all unseated gets 0, so the game does not wait for it.
        m->slots = 0;
        for (const cLobbyParticipant& p : m->participants)
            if (p.seat >= 0) m->slots = static_cast<uint8_t>(m->slots | 1u << p.seat);
    }
    lobby_.phase = eSessionPhase::Playing;
    SendStatus();
    for (auto& m : machines_)
        if (m->joined && !m->gone) SendGame(*m);
    // Comes after SendGame, because Confirm passes over machines that are not yet inGame.
    Confirm();
    return true;
}

// In the game the end is itself a step that the others must receive, so the session stays open for
// now. With steps 0 to 99 confirmed, endAt_ becomes 100, and Confirm adds kCommandEscape to step
// 100 and confirms none after it. A second call keeps the first endAt_.
void cHostSession::Leave() {
    if (lobby_.phase == eSessionPhase::Playing) {
        // The game ends for all in the first step not confirmed yet.
        if (endAt_ < 0) endAt_ = ConfirmedThrough();
        Confirm();
        return;
    }
    Finish(eSessionEnd::LeftHere);
}

void cHostSession::Finish(eSessionEnd why) {
    if (lobby_.phase == eSessionPhase::Ended) return;
    for (auto& machine : machines_) {
        if (!machine->joined || machine->gone) continue;
        out_.type = MessageType::kLeave;
        // The 0 is the host's own number, as RebuildLobby lists it.
        out_.leave = {LeaveReason::kEnded, 0};
        Send(machine->peer, out_);
        secure_->Disconnect(machine->peer);
    }
    // Poll returns at once in the Ended phase, so the leave messages are flushed here and not left
    // to it.
    secure_->Flush();
    End(why, {});
}

// --- what comes --------------------------------------------------------------

void cHostSession::OnConnected(PeerId peer) {
    // The new entry is not joined yet: it has no place in the lobby and gets no status until
    // OnJoin accepts it. Its connectedMs starts the time Tick allows it for that.
    auto machine = std::make_unique<cMachine>();
    machine->peer = peer;
    machine->connectedMs = machine->heardMs = Now();
    machines_.push_back(std::move(machine));
}

void cHostSession::OnDisconnected(PeerId peer, DisconnectReason reason) {
    cMachine* machine = Find(peer);
    if (!machine) return;
    Gone(*machine, reason == DisconnectReason::kTimedOut ? LeaveReason::kDropped : LeaveReason::kLeft);
}

// May erase the entry that its argument refers to, so a caller must not touch the machine
// afterwards. A second call while the entry is still in the list does nothing.
void cHostSession::Gone(cMachine& machine, LeaveReason reason) {
    if (machine.gone) return;
    machine.gone = true;
    secure_->Drop(machine.peer);
    if (machine.joined) {
        if (reason == LeaveReason::kDropped)
            Notice(machine.name + " was dropped: nothing heard from it for 5 seconds");
        else
            Notice(machine.name + (lobby_.phase == eSessionPhase::Lobby ? " left" : " left the game"));
    }
    if (lobby_.phase == eSessionPhase::Playing && machine.joined) {
        // Inputs already here are still used. With steps through 120 received, upThrough and
        // leftAt are 121, so Confirm reads its records up to 120 and leaves its slots blank from
        // 121.
        machine.leftAt = machine.upThrough;
        out_.type = MessageType::kLeave;
        out_.leave = {reason, static_cast<uint8_t>(machine.number)};
        for (auto& other : machines_)
            if (other->joined && !other->gone) Send(other->peer, out_);
        // Steps that waited for this machine alone can be confirmed now.
        Confirm();
    }
    // During the game the entry must stay, as Confirm may still read its ring. In other phases
    // nothing needs it any more.
    if (lobby_.phase != eSessionPhase::Playing)
        std::erase_if(machines_, [&machine](const auto& m) { return m.get() == &machine; });
    lobbyChanged_ = true;
}

void cHostSession::OnPacket(PeerId peer, Channel channel, std::span<const uint8_t> bytes) {
    cMachine* machine = Find(peer);
    if (!machine) return;
    machine->heardMs = Now();
    ParseRules rules;
    rules.channel = channel;
    rules.from = Sender::kClient;
    const auto up = static_cast<uint32_t>(machine->upThrough);
    // The window of steps follows what has come from this machine: at an upThrough of 5000 the
    // lowest is 904. The values are unsigned, so below 4096 the subtraction would wrap to a huge
    // step, and 0 is taken.
    rules.lowestStep = up > 4096 ? up - 4096 : 0;
    rules.highestStep = up + 2 * kMaxInputWindow;
    if (!Read(peer, bytes, rules)) return;
    // Before it has joined, a machine is heard only for its join. Pings and pongs are let pass
    // without an answer, and anything else is refused. OnJoin may erase the entry, so nothing
    // follows it but the return.
    if (!machine->joined) {
        if (in_.type == MessageType::kJoin) OnJoin(*machine);
        else if (in_.type != MessageType::kPing && in_.type != MessageType::kPong) Refuse(peer);
        return;
    }
    switch (in_.type) {
        case MessageType::kPing: SendPong(peer, in_.ping.stamp); break;
        case MessageType::kPong:
            machine->roundTrip.Pong(in_.ping.stamp, Now());
            ++machine->pongs;
            break;
        case MessageType::kInputs: OnInputs(*machine); break;
        default: OnSessionMessage(*machine); break;
    }
}

// Gives the text for the first reason against the join, or an empty string if the machine may come
// in. It changes nothing, so OnJoin can ask before it touches the entry.
std::string cHostSession::JoinRefusal(const JoinMessage& join) const {
    if (join.program != environment_.version) return OtherVersionText(environment_.version, std::string(join.program));
    std::vector<uint64_t> theirs;
    for (size_t at = 0; at + 8 <= join.dataDigest.size(); at += 8) {
        uint64_t value = 0;
        // Puts each digest together from eight bytes, lowest first: 1, 2 and six zeros give 513.
        // Bytes left over at the end are not read by this loop, which is why the length is tested
        // as well.
        for (int i = 0; i < 8; ++i) value |= uint64_t{join.dataDigest[at + static_cast<size_t>(i)]} << (8 * i);
        theirs.push_back(value);
    }
    if (theirs != environment_.dataDigests || join.dataDigest.size() % 8 != 0)
        return OtherDataText(environment_.dataDigests, theirs);
    if (lobby_.phase != eSessionPhase::Lobby && !join.watcher)
        return "The game has begun: only watchers can join it now.";
    size_t joined = 0;
    for (const auto& m : machines_) joined += m->joined && !m->gone;
    // The host is a machine too, so the others may number one less than kMaxMachines. Watchers
    // count like players.
    if (joined + 1 >= kMaxMachines) return "The game is full.";
    // Demanding that the slots rise finds doubles by comparing neighbours alone: 0, 2 passes,
    // while 1, 1 and 2, 0 do not.
    for (size_t i = 1; i < join.participantCount; ++i)
        if (join.participants[i].controller <= join.participants[i - 1].controller)
            return "The machine's players are listed twice.";
    for (size_t i = 0; i < join.participantCount; ++i)
        if (join.participants[i].controller >= kMostParticipants) return "The machine's players are listed twice.";
    return {};
}

void cHostSession::OnJoin(cMachine& machine) {
    const JoinMessage& join = in_.join;
    if (std::string refusal = JoinRefusal(join); !refusal.empty()) {
        out_.type = MessageType::kJoinRefused;
        out_.joinRefused.text = refusal;
        Send(machine.peer, out_);
        secure_->Disconnect(machine.peer);
        machine.gone = true;
        // Destroys the entry that the reference names, so the method must return right after it.
        std::erase_if(machines_, [&machine](const auto& m) { return m.get() == &machine; });
        return;
    }
    machine.joined = true;
    machine.number = nextNumber_++;
    machine.watcher = join.watcher;
    for (size_t i = 0; i < join.participantCount; ++i) {
        cLobbyParticipant p;
        p.localSlot = join.participants[i].controller;
        p.name = UnlikeTakenNames(FitName(std::string(join.participants[i].name), kMostNameBytes), TakenNames(),
                                  kMostNameBytes);
        machine.participants.push_back(std::move(p));
    }
    machine.name = machine.watcher ? "watcher " + std::to_string(machine.number) : MachineName(machine.participants);
    // A machine that joins during the game gets no seat, since the seats are fixed in setup_. Its
    // slots stay 0, as only Start sets them, so no step waits for it.
    if (lobby_.phase == eSessionPhase::Lobby) SeatAll(machine.number, machine.participants);
    Notice(machine.name + (machine.watcher ? " joined to watch" : " joined"));
    SendLevel(machine);
    SendStatus();
    if (lobby_.phase == eSessionPhase::Playing) SendGame(machine);
    // The first ping goes at once, so that measuring begins with the join and not a ping interval
    // later.
    SendPing(machine.peer);
    machine.pingMs = Now();
}

void cHostSession::OnSessionMessage(cMachine& machine) {
    switch (in_.type) {
        case MessageType::kLeave:
            // A machine can report only its own leaving, and only as a plain one: another number
            // or reason is refused.
            if (in_.leave.reason != LeaveReason::kLeft || in_.leave.machine != machine.number) return Refuse(machine.peer);
            secure_->Disconnect(machine.peer);
            Gone(machine, LeaveReason::kLeft);
            return;
        case MessageType::kDigest: {
            // Cut to the largest signed value first, so that a huge step cannot turn negative and
            // slip under the test against the confirmed steps.
            const auto step = static_cast<int32_t>(std::min<uint32_t>(in_.digest.step, 0x7FFFFFFF));
            // Nobody can have run a step that is not confirmed, and digests are given at fixed
            // steps. With 75 steps confirmed and a digest every 30, step 60 is taken and 90 is
            // refused.
            if (!machine.inGame || machine.watcher || step == 0 || step % kDigestSteps != 0 ||
                step > ConfirmedThrough())
                return Refuse(machine.peer);
            digests_.Theirs(step, in_.digest.digest);
            // Every player's machine compares every digest.
            const Message relay = in_;
            // The clients connect to the host alone, so they get each other's digests through
            // this. The sender is left out, as its own digest would tell it nothing.
            for (auto& other : machines_)
                if (other.get() != &machine && other->inGame && !other->gone && !other->watcher)
                    Send(other->peer, relay);
            return;
        }
        default: return Refuse(machine.peer);
    }
}

void cHostSession::OnInputs(cMachine& machine) {
    if (lobby_.phase != eSessionPhase::Playing || !machine.inGame) return;
    const InputsMessage& inputs = in_.inputs;
    // A machine cannot have steps that were never confirmed. Letting such a number in would make
    // SendSteps begin past the end of confirmed_.
    if (inputs.ackedThrough > static_cast<uint32_t>(ConfirmedThrough())) return Refuse(machine.peer);
    // Packets can overtake each other, so an older one that comes late must not take the
    // acknowledgement back.
    machine.acked = std::max(machine.acked, static_cast<int32_t>(inputs.ackedThrough));
    if (inputs.stepCount == 0) return;
    if (machine.slots == 0 || machine.leftAt >= 0) return Refuse(machine.peer);
    cInputRecord record;
    for (int s = 0; s < inputs.stepCount; ++s) {
        const int32_t step = static_cast<int32_t>(inputs.firstStep) + s;
        // Packets overlap, as inputs are sent until acknowledged. With upThrough at 10, a packet
        // of steps 8 to 12 has 8 and 9 passed over and 10 to 12 taken.
        if (step < machine.upThrough) continue;
        if (step > machine.upThrough) break;  // a gap: the rest comes again
        // No machine schedules further ahead than the delay.
        if (step >= ConfirmedThrough() + kUpstreamSteps) return Refuse(machine.peer);
        if (!TakeInputs(inputs, machine.slots, kCommandPause | kCommandResume, step, record))
            return Refuse(machine.peer);
        // The step is less than 64 past the first unconfirmed one, so this place can only hold a
        // record already confirmed. Step 70 goes to place 6, and step 6 must be confirmed by then.
        machine.upstream[static_cast<size_t>(step % kUpstreamSteps)] = record;
        ++machine.upThrough;
    }
    Confirm();
}

// --- the game ----------------------------------------------------------------

void cHostSession::Confirm() {
    if (lobby_.phase != eSessionPhase::Playing) return;
    // Goes on until a step lacks somebody's record. Each return comes before paused_ or confirmed_
    // is changed, so a step gathered halfway is just begun again at the next call.
    for (;;) {
        const int32_t step = ConfirmedThrough();
        if (endAt_ >= 0 && step > endAt_) return;
        if (step >= NextScheduled()) return;  // this machine's own record first
        const cInputRecord& own = scheduled_[static_cast<size_t>(step)];
        cInputRecord record;
        // Of the host's own commands only these two are passed on. The end of the game enters
        // through endAt_ below.
        record.commands = own.commands & (kCommandPause | kCommandResume);
        std::string who = record.commands ? ownName_ : std::string();
        for (int slot = 0; slot < kMostParticipants; ++slot)
            if (localSlots_[static_cast<size_t>(slot)] >= 0)
                record.participants[static_cast<size_t>(slot)] = own.participants[static_cast<size_t>(slot)];
        for (const auto& m : machines_) {
            // Not waited for are machines without slots and those that have left, the latter from
            // leftAt on. Their slots keep the blank input of a new record.
            if (!m->inGame || m->slots == 0 || (m->leftAt >= 0 && step >= m->leftAt)) continue;
            if (step >= m->upThrough) return;  // not here yet
            const cInputRecord& theirs = m->upstream[static_cast<size_t>(step % kUpstreamSteps)];
            // Copies only the slots that the machine plays, so its record cannot change the input
            // of anyone else.
            for (int slot = 0; slot < kMostParticipants; ++slot)
                if (m->slots >> slot & 1)
                    record.participants[static_cast<size_t>(slot)] = theirs.participants[static_cast<size_t>(slot)];
            if (theirs.commands && who.empty()) who = m->name;
            record.commands = static_cast<uint8_t>(record.commands | theirs.commands);
        }
        if (step == endAt_) record.commands |= kCommandEscape;
        record = FitInputToSetup(setup_, record);
        // Whether the step pauses or resumes the game, as it will run.
        const bool wasPaused = paused_;
        // Pause switches back and forth, while resume only ends a pause. Commands of one step are
        // joined by bits, so two machines pausing in the same step switch once. If both commands
        // are there, resume comes second and the game runs on.
        if (record.commands & kCommandPause) paused_ = !paused_;
        if (record.commands & kCommandResume) paused_ = false;
        confirmed_.push_back(record);
        if (paused_ != wasPaused && !who.empty()) {
            pausedBy_ = paused_ ? who : std::string();
            Notice(paused_ ? "Paused by " + who : who + " resumed the game");
            // The confirmed record already carries the pause itself. This message adds whose it
            // was, which the record does not tell.
            out_.type = MessageType::kPause;
            out_.pause = {paused_, static_cast<uint32_t>(step), 0, who};
            for (const auto& m : machines_)
                if (m->inGame && !m->gone) Send(m->peer, out_);
        }
    }
}

void cHostSession::SendSteps(cMachine& machine, uint32_t now) {
    if (!machine.inGame || machine.gone) return;
    const int32_t confirmed = ConfirmedThrough();
    // Steps that went out in parts are not sent again as inputs, even while the machine has yet to
    // acknowledge them.
    const int32_t from = std::max(machine.acked, machine.sentParts);
    // A watcher far behind gets the game so far in large parts, a few at a
    // time so as not to flood its link.
    if (machine.watcher && confirmed - from > 2 * static_cast<int32_t>(kMaxInputWindow) &&
        machine.sentParts - machine.acked < 2 * kMostChunkSteps) {
        // Another part goes out only while fewer than two full chunks of steps are unacknowledged.
        // The machine's own acknowledgements thus set the pace of the catching up.
        const int32_t first = from;
        const int32_t count = std::min(kMostChunkSteps, confirmed - first);
        EncodeStepsPart(setup_, first, std::span(confirmed_).subspan(static_cast<size_t>(first), static_cast<size_t>(count)),
                        payload_);
        out_.type = MessageType::kSetup;
        out_.setup.record = payload_;
        Send(machine.peer, out_);
        machine.sentParts = first + count;
        return;
    }
    // There are three reasons to send: newly confirmed steps, steps still unacknowledged after
    // kResendMs, and inputs of the machine to acknowledge. The last waits kStepWaitsMs, since any
    // packet with steps carries the acknowledgement along.
    const bool fresh = confirmed > machine.sentTop;
    const bool owed = from < confirmed && now - machine.sentMs >= kResendMs;
    const bool ack = machine.slots && machine.upThrough != machine.ackSent && now - machine.sentMs >= kStepWaitsMs;
    if (!fresh && !owed && !ack) return;
    // Starts at the first unacknowledged step each time, so a lost packet is made good by the
    // next. With 100 acknowledged and 104 confirmed, steps 100 to 103 go together, up to the
    // window's size.
    const int count = std::min<int>(kMaxInputWindow, std::max(0, confirmed - from));
    const int32_t ackedThrough = machine.slots ? machine.upThrough : 0;
    FillInputs(setup_.ParticipantMask(), from, count, ackedThrough,
               [this](int32_t step) -> const cInputRecord& { return confirmed_[static_cast<size_t>(step)]; });
    Send(machine.peer, out_);
    machine.sentTop = from + count;
    machine.sentMs = now;
    machine.ackSent = machine.upThrough;
}

void cHostSession::SendDigest(int32_t step, uint64_t digest) {
    out_.type = MessageType::kDigest;
    out_.digest = {static_cast<uint32_t>(step), digest};
    // Watchers get no digests, just as theirs are refused in OnSessionMessage.
    for (const auto& m : machines_)
        if (m->inGame && !m->gone && !m->watcher) Send(m->peer, out_);
}

void cHostSession::Tick(uint32_t now) {
    const uint32_t pingEvery = lobby_.phase == eSessionPhase::Lobby ? kLobbyPingMs : kGamePingMs;
    for (size_t i = 0; i < machines_.size(); ++i) {
        cMachine& m = *machines_[i];
        if (m.gone) continue;
        // Unsigned subtraction keeps these spans right even when the millisecond clock wraps
        // around. A machine that has not joined has the shorter limit as well, however much it
        // sends.
        if (now - m.heardMs >= kSilentMs || (!m.joined && now - m.connectedMs >= kJoinMs)) {
            Gone(m, LeaveReason::kDropped);
            // The loop's increment wraps this to 0, so the walk starts over. Machines already
            // pinged have a fresh pingMs and are not pinged twice.
            i = static_cast<size_t>(-1);  // the list may have changed
            continue;
        }
        if (m.joined && now - m.pingMs >= pingEvery) {
            SendPing(m.peer);
            m.pingMs = now;
        }
    }
    if (lobby_.phase == eSessionPhase::Lobby) {
        if (lobbyChanged_ || now - lastStatusMs_ >= kStatusMs) SendStatus();
        if (options_.startWithMachines > 0) {
            // The host counts as the first machine, so a startWithMachines of 3 waits for two
            // others that play. CanStart may still put it off to a later Tick.
            int players = 1;
            for (const auto& m : machines_) players += m->joined && !m->gone && !m->watcher;
            if (players >= options_.startWithMachines && CanStart(nullptr)) Start();
        }
    } else if (lobby_.phase == eSessionPhase::Playing) {
        if (lobbyChanged_ || now - lastStatusMs_ >= kStatusMs) SendStatus();
        for (auto& m : machines_) SendSteps(*m, now);
    }
    AnnounceOnLan();
}

// Runs last in Tick, so the answer shows the seats and the phase as this round left them.
void cHostSession::AnnounceOnLan() {
    if (!lan_) return;
    lanAnnouncement_.players = static_cast<uint8_t>(lobby_.SeatedCount());
    lanAnnouncement_.playing = lobby_.phase != eSessionPhase::Lobby;
    lanAnnouncement_.gamePort = port_;
    lan_->Announce(lanAnnouncement_);
    lan_->Poll(Now());
}

// The order lets inputs that have just come go out as confirmed steps in the same call: receive,
// confirm, send, flush. Confirm is called even if no packet came, because the missing record may
// have been this machine's own.
void cHostSession::Poll(uint32_t waitMs) {
    if (lobby_.phase == eSessionPhase::Ended || !secure_) return;
    PumpEvents(waitMs);
    Confirm();
    Tick(Now());
    secure_->Flush();
}

// --- what the lobby shows ----------------------------------------------------

std::string cHostSession::Progress() const {
    switch (lobby_.phase) {
        case eSessionPhase::Connecting:
        case eSessionPhase::Lobby: {
            // Counted as Tick counts it for the automatic start: the host is one, and watchers are
            // left out.
            int players = 1;
            for (const auto& m : machines_) players += m->joined && !m->gone && !m->watcher;
            if (options_.startWithMachines > 0)
                return "Waiting for players: " + std::to_string(players) + " of " +
                       std::to_string(options_.startWithMachines) + " machines are in";
            return "Waiting for players: " + std::to_string(players) + (players == 1 ? " machine is in" : " machines are in");
        }
        case eSessionPhase::Playing: return "Playing";
        case eSessionPhase::Ended: return "Ended";
    }
    return {};
}

std::string cHostSession::JoinCode() const {
    platform::net::JoinCode code;
    code.key = key_;
    const std::optional<Address> bind = ParseAddress(environment_.bindAddress, port_);
    // A host bound to one address can be reached only there, so the code holds just that one.
    // Bound to any address, it lists what the router gave and what the machine has.
    if (bind && bind->bytes != Address::AnyIpv4(0).bytes) {
        code.addresses.push_back(*bind);
        code.addresses.back().port = port_;
    } else {
        // The router's address is added first, so the limit for its family cannot leave it out.
        // Until the router has answered, the code is made without it.
        if (router_)
            if (const std::optional<PortMappingResult> result = router_->Result(); result && result->mapped)
                if (std::optional<Address> external = ParseAddress(result->externalAddress, port_))
                    code.addresses.push_back(*external);
        for (const Address& address : MachineAddresses(port_)) {
            // An address no machine of this build can reach only makes the
            // code longer to read out.
            if (address.family == Family::kIpv6 && !(secure_ && secure_->CarriesIpv6())) continue;
            // The limit holds for each family by itself, so many IPv4 addresses do not push out
            // the IPv6 ones.
            size_t family = 0;
            for (const Address& a : code.addresses) family += a.family == address.family;
            if (family < kMaxJoinCodeAddresses) code.addresses.push_back(address);
        }
        // With no address found, the code still holds one, which works for a second game on this
        // machine.
        if (code.addresses.empty()) code.addresses.push_back(Address::Loopback(port_));
    }
    // The code lists the IPv6 addresses first.
    std::stable_partition(code.addresses.begin(), code.addresses.end(),
                          [](const Address& a) { return a.family == Family::kIpv6; });
    return FormatJoinCode(code);
}

cRouterState cHostSession::Router() const {
    cRouterState state;
    // The state tells three cases apart: never asked, asked and still waiting, and answered, where
    // mapped says whether it worked.
    if (!router_) return state;
    state.asked = true;
    if (const std::optional<PortMappingResult> result = router_->Result()) {
        state.answered = true;
        state.mapped = result->mapped;
        state.text = result->text;
    } else {
        state.text = "asking the router to forward UDP port " + std::to_string(port_) + "...";
    }
    return state;
}

uint32_t cHostSession::RoundTripMs() const { return lobby_.roundTripMs; }

// True once every machine still in the game has acknowledged all confirmed steps, watchers
// included. After Leave this covers the ending step too. Machines that are gone are passed over,
// as they would hold it up for good.
bool cHostSession::Delivered() const {
    for (const auto& m : machines_)
        if (m->inGame && !m->gone && m->acked < ConfirmedThrough()) return false;
    return true;
}
