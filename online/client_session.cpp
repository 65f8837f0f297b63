/*
 * Runs a joining machine's side of an online game against one host. Open starts the connection and
 * Poll drives the rest: it pumps transport events into the handlers, then lets Tick watch for
 * silence and send. The phase goes from Connecting through Lobby to Playing, and a start is
 * accepted only after a status, the level and the game setup have come. While playing, confirmed_
 * collects the steps the host sends, and scheduled_ holds this machine's own, which are sent again
 * until the host acknowledges them.
 */
#include "online/client_session.h"

#include "online/names.h"
#include "online/setup_payload.h"
#include "platform/net/enet_transport.h"

using namespace platform::net;

namespace {

// The most steps a machine keeps of a game: more than four hours.
constexpr size_t kMostKeptSteps = size_t{1} << 20;

}  // namespace

cClientSession::cClientSession(const cJoinOptions& options, cSessionEnvironment environment, const SessionKey& key,
                               const Address& host)
    : cSessionBase(std::move(environment), key), host_(host), watching_(options.watch) {
    // -1 marks a seat that no controller of this machine holds; OnStatus fills in the others.
    statusSeats_.fill(-1);
    if (watching_) environment_.participants.clear();
}

// Tells the host when the session is destroyed while still running. The flush pushes the
// disconnect out before the transport goes.
cClientSession::~cClientSession() {
    if (secure_ && connected_ && lobby_.phase != eSessionPhase::Ended) {
        secure_->Disconnect(peer_);
        secure_->Flush();
    }
}

// Returns an empty text on success, otherwise why no connection could be begun. Success only means
// the attempt is under way: OnConnected or a timeout in Tick follows.
std::string cClientSession::Open() {
    OpenTransport(ClientTransportLimits());
    const Connecting connecting = secure_->Connect(host_);
    if (connecting.peer == kNoPeer) return connecting.error;
    peer_ = connecting.peer;
    // Starts the silence clock, so that Tick can give up on a host that never answers.
    heardMs_ = Now();
    lobby_.phase = eSessionPhase::Connecting;
    return {};
}

std::string cClientSession::Progress() const {
    switch (lobby_.phase) {
        case eSessionPhase::Connecting:
            return connected_ ? "Joining..." : "Connecting to " + FormatAddress(host_) + "...";
        case eSessionPhase::Lobby: return watching_ ? "Waiting for the game to start" : "Waiting for the host to start";
        case eSessionPhase::Playing: return watching_ ? "Watching" : "Playing";
        case eSessionPhase::Ended: return endText_.empty() ? "Ended" : endText_;
    }
    return {};
}

bool cClientSession::CanStart(std::string* why) const {
    if (why) *why = "Only the host starts the game.";
    return false;
}

void cClientSession::Leave() { Finish(eSessionEnd::LeftHere); }

// Ends the session from this side, once: a second call returns at the phase check, so the first
// reason stands. An attempt still connecting is dropped without a message.
void cClientSession::Finish(eSessionEnd why) {
    if (lobby_.phase == eSessionPhase::Ended) return;
    if (connected_) {
        out_.type = MessageType::kLeave;
        out_.leave = {LeaveReason::kLeft, static_cast<uint8_t>(std::max(you_, 0))};
        // Before a status has given this machine its number there is none to sign the message
        // with, so only the disconnect goes out.
        if (you_ > 0) Send(peer_, out_);
        secure_->Disconnect(peer_);
        secure_->Flush();
    } else if (secure_ && peer_ != kNoPeer) {
        secure_->Drop(peer_);
    }
    End(why, {});
}

// Leaves because this machine cannot accept the game. The text is set after Finish, since Finish
// ends the session with an empty one.
void cClientSession::Decline(std::string text) {
    Finish(eSessionEnd::Refused);
    endReason_ = eSessionEnd::Refused;
    endText_ = std::move(text);
}

// Whether nothing of this machine's own is still waiting for the host. hostAcked_ is the first
// step not yet acknowledged, so 14 scheduled steps are delivered once it reaches 14. A lost
// connection counts as delivered because no acknowledgement can come any more.
bool cClientSession::Delivered() const { return watching_ || hostAcked_ >= NextScheduled() || !connected_; }

// --- what comes --------------------------------------------------------------

void cClientSession::OnConnected(PeerId peer) {
    // Introduces this machine with its version, data digests and participants. The answer is a
    // status or a refusal.
    if (peer != peer_) return;
    connected_ = true;
    heardMs_ = Now();
    Message& m = out_;
    m.type = MessageType::kJoin;
    JoinMessage& join = m.join;
    join.program = environment_.version;
    payload_.clear();
    // Each digest goes out as eight bytes, lowest first, whatever the machine's own byte order:
    // 0x0102 becomes 02 01 and six zeros.
    for (uint64_t digest : environment_.dataDigests)
        for (int i = 0; i < 8; ++i) payload_.push_back(static_cast<uint8_t>(digest >> (8 * i)));
    join.dataDigest = payload_;
    join.watcher = watching_;
    join.participantCount = 0;
    std::vector<std::string> names;
    // The join message refers to the names kept here. Reserving up front keeps the strings from
    // moving as more are added, and the vector must live until Send is done.
    names.reserve(kMostParticipants);
    for (const cParticipantSetup& p : environment_.participants) {
        if (join.participantCount == kMaxParticipants) break;
        names.push_back(FitName(p.name, kMaxNameBytes));
        join.participants[join.participantCount++] = {names.back(), static_cast<uint8_t>(p.slot)};
    }
    // A player's machine brings someone; with nobody selected it watches.
    if (join.participantCount == 0) {
        join.watcher = true;
        watching_ = true;
    }
    Send(peer_, m);
    SendPing(peer_);
    pingMs_ = Now();
}

// The order of the checks picks the text: a wrong code is told first, then whether the connection
// ever stood, then whether a game was running. After End, a late disconnect changes nothing.
void cClientSession::OnDisconnected(PeerId peer, DisconnectReason reason) {
    if (peer != peer_ || lobby_.phase == eSessionPhase::Ended) return;
    const bool wasConnected = connected_;
    connected_ = false;
    if (reason == DisconnectReason::kWrongJoinCode) return End(eSessionEnd::WrongCode, kWrongJoinCodeText);
    if (!wasConnected) return End(eSessionEnd::Unreachable, "No host answered at " + FormatAddress(host_) + ".");
    if (lobby_.phase == eSessionPhase::Playing) return End(eSessionEnd::HostLost, "The host left the game.");
    End(eSessionEnd::HostLost, "The host closed the game.");
}

void cClientSession::OnPacket(PeerId peer, Channel channel, std::span<const uint8_t> bytes) {
    if (peer != peer_ || lobby_.phase == eSessionPhase::Ended) return;
    heardMs_ = Now();
    ParseRules rules;
    rules.channel = channel;
    rules.from = Sender::kHost;
    // Steps far from what is confirmed are rejected while parsing. The lower bound stops at 0
    // instead of wrapping: 5000 confirmed steps give 904, 100 give 0.
    const auto through = static_cast<uint32_t>(ConfirmedThrough());
    rules.lowestStep = through > 4096 ? through - 4096 : 0;
    rules.highestStep = through + 2 * kMostChunkSteps + 2 * kMaxInputWindow;
    if (!Read(peer, bytes, rules)) return;
    switch (in_.type) {
        case MessageType::kPing: SendPong(peer_, in_.ping.stamp); break;
        case MessageType::kPong: roundTrip_.Pong(in_.ping.stamp, Now()); break;
        case MessageType::kInputs: OnInputs(); break;
        case MessageType::kStatus: OnStatus(); break;
        case MessageType::kSetup: OnSetup(); break;
        case MessageType::kStart: OnStart(); break;
        case MessageType::kLeave: OnLeave(); break;
        // The text is copied out of the message first, and the connection is closed before End
        // reports the refusal.
        case MessageType::kJoinRefused: {
            const std::string text(in_.joinRefused.text);
            secure_->Disconnect(peer_);
            connected_ = false;
            End(eSessionEnd::Refused, text);
            break;
        }
        case MessageType::kPause:
            pausedBy_ = in_.pause.paused ? std::string(in_.pause.who) : std::string();
            Notice(in_.pause.paused ? "Paused by " + std::string(in_.pause.who)
                                    : std::string(in_.pause.who) + " resumed the game");
            break;
        case MessageType::kDigest: {
            // Capped so that the signed step cannot turn negative. Digests are exchanged only at
            // nonzero multiples of kDigestSteps, and any other step is refused.
            const auto step = static_cast<int32_t>(std::min<uint32_t>(in_.digest.step, 0x7FFFFFFF));
            if (lobby_.phase != eSessionPhase::Playing || step == 0 || step % kDigestSteps != 0) return Refuse(peer);
            if (!watching_) digests_.Theirs(step, in_.digest.digest);
            break;
        }
        case MessageType::kJoin: Refuse(peer); break;
    }
}

// Rebuilds the lobby from nothing on each status, so machines and seats that are gone need no
// removal. The first status also turns Connecting into Lobby.
void cClientSession::OnStatus() {
    const StatusMessage& s = in_.status;
    if (lobby_.phase == eSessionPhase::Connecting) lobby_.phase = eSessionPhase::Lobby;
    you_ = s.you;
    lobby_.machines.clear();
    lobby_.seats.fill(cLobbySeat{});
    statusSeats_.fill(-1);
    uint32_t longest = 0;
    for (size_t i = 0; i < s.machineCount; ++i) {
        const MachineEntry& e = s.machines[i];
        cLobbyMachine machine;
        machine.number = e.number;
        machine.name = std::string(e.name);
        machine.watcher = e.watcher;
        machine.you = e.number == s.you;
        machine.roundTripMs = e.roundTripMs;
        // Watchers do not count towards the longest round trip, since they send no inputs the
        // others would wait for.
        if (!e.watcher) longest = std::max<uint32_t>(longest, e.roundTripMs);
        // This machine's participants come from its own settings, unseated (-1) until the seat
        // loop below finds them. Those of other machines are known only through their seats.
        if (machine.you)
            for (const cParticipantSetup& p : environment_.participants)
                machine.participants.push_back({p.slot, FitName(p.name, kMostNameBytes), -1});
        lobby_.machines.push_back(std::move(machine));
    }
    for (size_t i = 0; i < s.seatCount; ++i) {
        const SeatEntry& e = s.seats[i];
        lobby_.seats[e.slot] = {e.machine, e.controller, std::string(e.name)};
        for (cLobbyMachine& machine : lobby_.machines) {
            if (machine.number != e.machine) continue;
            if (machine.you) {
                // Links the seat to the controller used here: seat 2 held by controller 1 sets
                // statusSeats_[2] to 1, and the participant with local slot 1 gets seat 2. OnSetup
                // relies on this table.
                statusSeats_[e.slot] = e.controller;
                for (cLobbyParticipant& p : machine.participants)
                    if (p.localSlot == e.controller) p.seat = e.slot;
            } else {
                machine.participants.push_back({e.controller, std::string(e.name), e.slot});
            }
        }
    }
    lobby_.roundTripMs = longest;
    // Once playing, the delay fixed by the start message holds, whatever a later status says.
    lobby_.inputDelay = lobby_.phase == eSessionPhase::Playing ? inputDelay_ : s.inputDelay;
    lobby_.levelName = levelName_;
}

// Takes the setup in its parts: the level once, then the game once, and confirmed steps only while
// playing. A part out of turn or repeated is refused.
void cClientSession::OnSetup() {
    const std::span<const uint8_t> payload = in_.setup.record;
    switch (SetupPartOf(payload)) {
        case eSetupPart::Level: {
            if (levelRead_ || !DecodeLevelPart(payload, levelName_, level_)) return Refuse(peer_);
            levelRead_ = true;
            lobby_.levelName = levelName_;
            if (environment_.checkLevel)
                if (std::string why = environment_.checkLevel(level_, levelName_); !why.empty()) Decline(why);
            return;
        }
        case eSetupPart::Game: {
            const char* why = nullptr;
            cGameSetup setup;
            if (!levelRead_ || gameRead_ || !DecodeGamePart(payload, setup, &why)) return Refuse(peer_);
            // This machine's seats, as the lobby said them, with the
            // controllers its participants have here.
            std::array<int, kMostParticipants> local;
            local.fill(-1);
            for (const cParticipantSetup& p : setup.participants) {
                const int here = statusSeats_[static_cast<size_t>(p.slot)];
                if (here < 0) continue;
                // The kind the host recorded must match the controller that really sits at this
                // seat here.
                if (p.kind != ControllerKindOfSlot(here)) return Refuse(peer_);
                local[static_cast<size_t>(p.slot)] = here;
            }
            setup.level = level_;
            setup_ = std::move(setup);
            localSlots_ = local;
            // One bit for each seat played from here: seats 0 and 2 give 1 + 4 = 5. A watcher
            // keeps 0 and so sends no inputs.
            ownSlots_ = 0;
            if (!watching_)
                for (int slot = 0; slot < kMostParticipants; ++slot)
                    if (local[static_cast<size_t>(slot)] >= 0) ownSlots_ = static_cast<uint8_t>(ownSlots_ | 1u << slot);
            gameRead_ = true;
            return;
        }
        case eSetupPart::Steps: {
            if (lobby_.phase != eSessionPhase::Playing) return Refuse(peer_);
            int32_t first = 0;
            const size_t before = confirmed_.size();
            // The steps must begin exactly where confirmed_ ends, because a record's index is its
            // step number. On failure the resize takes back whatever the decoder had already
            // added.
            if (!DecodeStepsPart(payload, setup_, first, confirmed_) || first != static_cast<int32_t>(before) ||
                confirmed_.size() > kMostKeptSteps) {
                confirmed_.resize(before);
                return Refuse(peer_);
            }
            return;
        }
    }
    Refuse(peer_);
}

// Begins play at step 0. With a delay of 3, steps 0 to 2 get blank records, and hostAcked_ and
// sentTop_ start at 3, so the blanks are never sent. A second start is refused, as the phase has
// left Lobby.
void cClientSession::OnStart() {
    if (!gameRead_ || lobby_.phase != eSessionPhase::Lobby || in_.start.firstStep != 0) return Refuse(peer_);
    inputDelay_ = in_.start.inputDelay;
    scheduled_.assign(static_cast<size_t>(inputDelay_), cInputRecord{});
    hostAcked_ = inputDelay_;
    sentTop_ = inputDelay_;
    lobby_.phase = eSessionPhase::Playing;
    lobby_.inputDelay = inputDelay_;
    // A machine none of whose participants were seated watches the game.
    if (ownSlots_ == 0) watching_ = true;
}

std::string cClientSession::MachineNameOf(int number) const {
    const cLobbyMachine* machine = lobby_.Machine(number);
    return machine ? machine->name : "machine " + std::to_string(number);
}

// Machine 0 stands for the host, and only it may end the game. This machine's own number means it
// was dropped; other numbers only give a notice.
void cClientSession::OnLeave() {
    const LeaveMessage& leave = in_.leave;
    if (leave.machine == 0 && leave.reason == LeaveReason::kEnded) {
        secure_->Disconnect(peer_);
        connected_ = false;
        return End(eSessionEnd::HostEnded, "The host ended the game.");
    }
    if (leave.machine == 0 || leave.reason == LeaveReason::kEnded) return Refuse(peer_);
    if (static_cast<int>(leave.machine) == you_) {
        connected_ = false;
        secure_->Disconnect(peer_);
        return End(eSessionEnd::Dropped, "The host dropped this machine.");
    }
    const std::string name = MachineNameOf(leave.machine);
    Notice(leave.reason == LeaveReason::kDropped ? name + " was dropped: nothing heard from it for 5 seconds"
                                                 : name + " left the game");
}

// Takes the host's acknowledgement and appends new confirmed steps. An acknowledgement beyond what
// was scheduled here is refused, and max keeps an older one from taking back progress.
void cClientSession::OnInputs() {
    if (lobby_.phase != eSessionPhase::Playing) return;  // it came before the start: it comes again
    const InputsMessage& inputs = in_.inputs;
    if (!watching_) {
        if (inputs.ackedThrough > static_cast<uint32_t>(NextScheduled())) return Refuse(peer_);
        hostAcked_ = std::max(hostAcked_, static_cast<int32_t>(inputs.ackedThrough));
    }
    cInputRecord record;
    const uint8_t mask = setup_.ParticipantMask();
    for (int s = 0; s < inputs.stepCount; ++s) {
        const int32_t step = static_cast<int32_t>(inputs.firstStep) + s;
        // Keeps confirmed_ without gaps or repeats. With 10 steps confirmed, a packet of steps 8
        // to 12 skips 8 and 9 and adds 10 to 12; one beginning at 12 adds nothing.
        if (step < ConfirmedThrough()) continue;
        if (step > ConfirmedThrough() || confirmed_.size() >= kMostKeptSteps) break;
        if (!TakeInputs(inputs, mask, kCommands, step, record)) return Refuse(peer_);
        confirmed_.push_back(record);
    }
}

void cClientSession::SendDigest(int32_t step, uint64_t digest) {
    if (!connected_ || watching_) return;
    out_.type = MessageType::kDigest;
    out_.digest = {static_cast<uint32_t>(step), digest};
    Send(peer_, out_);
}

// Checks for silence first, even before the connection stands, so a host that never answers ends
// the attempt too. Pings go out in the lobby as well; inputs only while playing.
void cClientSession::Tick(uint32_t now) {
    if (now - heardMs_ >= kSilentMs) {
        secure_->Drop(peer_);
        connected_ = false;
        if (lobby_.phase == eSessionPhase::Connecting && peer_ != kNoPeer && !levelRead_)
            return End(eSessionEnd::Unreachable, "No host answered at " + FormatAddress(host_) + ".");
        return End(eSessionEnd::HostLost, lobby_.phase == eSessionPhase::Playing ? "The host left the game."
                                                                               : "The host closed the game.");
    }
    if (!connected_) return;
    if (now - pingMs_ >= (lobby_.phase == eSessionPhase::Lobby ? kLobbyPingMs : kGamePingMs)) {
        SendPing(peer_);
        pingMs_ = now;
    }
    if (lobby_.phase != eSessionPhase::Playing) return;
    const int32_t unsent = NextScheduled() - sentTop_;
    // While nothing is unsent the clock is moved along, so the wait below counts from about when
    // the oldest unsent step appeared.
    if (unsent <= 0) unsentMs_ = now;
    // Three reasons to send: enough new steps or one that has waited long enough, sent steps not
    // acknowledged in time, or newly confirmed steps the host has not been told of.
    const bool fresh = unsent >= kStepsAPacket || (unsent > 0 && now - unsentMs_ >= kStepWaitsMs);
    const bool owed = hostAcked_ < sentTop_ && now - sentMs_ >= kResendMs;
    const bool ack = ConfirmedThrough() != ackSent_ && now - sentMs_ >= kStepWaitsMs;
    if (watching_ || ownSlots_ == 0) {
        if (!ack) return;
        // Nothing of its own to send: the acknowledgement alone.
        FillInputs(0, 0, 0, ConfirmedThrough(), [this](int32_t) -> const cInputRecord& { return scheduled_[0]; });
    } else {
        if (!fresh && !owed && !ack) return;
        // Starts from the first unacknowledged step, not the first unsent one, so a lost packet is
        // made good by the next. With 10 acknowledged and 14 scheduled, steps 10 to 13 go out;
        // what exceeds the window stays unsent.
        const int32_t from = std::min(hostAcked_, NextScheduled());
        const int32_t count = std::min<int32_t>(kMaxInputWindow, NextScheduled() - from);
        FillInputs(ownSlots_, from, count, ConfirmedThrough(),
                   [this](int32_t step) -> const cInputRecord& { return scheduled_[static_cast<size_t>(step)]; });
        sentTop_ = from + count;
        unsentMs_ = now;
    }
    Send(peer_, out_);
    sentMs_ = now;
    // Input packets carry the acknowledgement too, so either kind of packet settles it and
    // restarts both the resend and the acknowledgement wait.
    ackSent_ = ConfirmedThrough();
}

// To be called again and again while the session lives. Handling events may end the session, so
// the phase is checked once more before Tick; the flush then sends what both have queued.
void cClientSession::Poll(uint32_t waitMs) {
    if (lobby_.phase == eSessionPhase::Ended || !secure_) return;
    PumpEvents(waitMs);
    if (lobby_.phase == eSessionPhase::Ended) return;
    Tick(Now());
    if (secure_) secure_->Flush();
}
