/*
 * The part of a session that host and client have in common. OpenTransport stacks the sealing over
 * a network link, and PumpEvents hands what arrives there to the derived class's handlers. Those
 * use Read, Refuse and TakeInputs to turn packets into checked messages and step records, and Send
 * to answer. The step lists are indexed by step number, so their sizes tell the next step to
 * schedule and how far the game is confirmed. Nothing can be pumped or sent until OpenTransport
 * has run.
 */
#include "online/session_base.h"

#include "online/slot_record.h"
#include "platform/net/enet_transport.h"
#include "platform/net/impaired_transport.h"
#include "platform/steady_clock.h"
#include "replay/data_digest.h"

using namespace platform::net;

std::string OtherVersionText(const std::string& host, const std::string& here) {
    return "The host runs version " + host + " of Krombit Quorvane; this machine runs version " + here + ".";
}

// Compares the digests by position, and one that only one side has counts as different: with three
// on the host and two here, index 2 is named. Meant for lists that differ, as equal ones would
// name no part.
std::string OtherDataText(std::span<const uint64_t> host, std::span<const uint64_t> here) {
    std::string parts;
    size_t differ = 0;
    const size_t count = std::max(host.size(), here.size());
    for (size_t i = 0; i < count; ++i) {
        const bool same = i < host.size() && i < here.size() && host[i] == here[i];
        if (same) continue;
        const char* name = DataPartName(i);
        parts += (differ == 0 ? "" : ", ") + std::string(name ? name : "other files");
        ++differ;
    }
    return "The host plays on other data: " + parts + (differ == 1 ? " differs" : " differ") +
           " from this machine's.";
}

cSessionBase::cSessionBase(cSessionEnvironment environment, const SessionKey& key)
    : environment_(std::move(environment)), key_(key), events_(32) {
    // Reads the member, since the parameter has already been moved from.
    if (environment_.clock) {
        clock_ = environment_.clock;
    } else {
        ownClock_ = std::make_unique<platform::SteadyClock>();
        clock_ = ownClock_.get();
    }
    localSlots_.fill(-1);
    // Room for 65536 steps each, so that adding a step does not reallocate during play until then.
    scheduled_.reserve(size_t{1} << 16);
    confirmed_.reserve(size_t{1} << 16);
    for (auto& step : recordBytes_)
        for (auto& bytes : step) bytes.reserve(kMostSlotRecordBytes);
    packet_.reserve(kMaxClientPacketBytes);
}

// Defined here, where SteadyClock is a complete type; the header only declares it, and its
// unique_ptr needs the whole type to delete it.
cSessionBase::~cSessionBase() = default;

std::vector<std::string> cSessionBase::TakeNotices() {
    std::vector<std::string> taken;
    taken.swap(notices_);
    return taken;
}

void cSessionBase::Schedule(int32_t step, const cInputRecord& record) {
    // A step given twice or ahead of its turn is ignored, which keeps each record's index equal to
    // its step.
    if (step != NextScheduled()) return;
    // Fitted before it is stored, because TakeInputs refuses a record that fitting would change.
    scheduled_.push_back(FitInputToSetup(setup_, record));
}

bool cSessionBase::Confirmed(int32_t step, cInputRecord& record) const {
    if (step < 0 || step >= ConfirmedThrough()) return false;
    record = confirmed_[static_cast<size_t>(step)];
    return true;
}

void cSessionBase::Digest(int32_t step, uint64_t digest) {
    digests_.Own(step, digest);
    SendDigest(step, digest);
}

uint32_t cSessionBase::Now() { return clock_->Milliseconds(); }

void cSessionBase::OpenTransport(const TransportLimits& limits) {
    if (environment_.transport) {
        inner_ = environment_.transport;
    } else {
        // Each layer holds a reference to the one below. The members are declared from the bottom
        // up, so destruction takes the sealing down first and the link after it. Impairment
        // applies only to a link opened here, not to a transport the environment brings.
        ownTransport_ = std::make_unique<EnetTransport>(limits);
        inner_ = ownTransport_.get();
        if (environment_.impairment) {
            ownImpairment_ = std::make_unique<ImpairedTransport>(*inner_, *clock_, *environment_.impairment, Now());
            inner_ = ownImpairment_.get();
        }
    }
    secure_ = std::make_unique<SecureTransport>(*inner_, *clock_, key_);
}

void cSessionBase::Notice(std::string text) { notices_.push_back(std::move(text)); }

void cSessionBase::End(eSessionEnd why, std::string text) {
    // The first reason stands; a later one, such as a disconnect that follows a refusal, changes
    // nothing.
    if (endReason_ != eSessionEnd::None) return;
    endReason_ = why;
    endText_ = std::move(text);
    lobby_.phase = eSessionPhase::Ended;
}

void cSessionBase::PumpEvents(uint32_t waitMs) {
    if (!secure_) return;
    // A few rounds at most: what keeps coming waits for the next poll.
    for (int round = 0; round < 8; ++round) {
        // Only the first round may wait. With 32 events a round, one call handles at most 256, and
        // a round that comes back short ends the loop early.
        const size_t count = secure_->Poll(events_, round == 0 ? waitMs : 0);
        for (size_t i = 0; i < count; ++i) {
            Event& event = events_[i];
            switch (event.kind) {
                case EventKind::kConnected: OnConnected(event.peer); break;
                case EventKind::kDisconnected: OnDisconnected(event.peer, event.reason); break;
                case EventKind::kReceived: OnPacket(event.peer, event.channel, event.bytes); break;
            }
        }
        if (count < events_.size()) break;
    }
}

// Each call parses into the same in_, so a message must be used before the next packet is read.
bool cSessionBase::Read(PeerId peer, std::span<const uint8_t> bytes, const ParseRules& rules) {
    const ParseError error = ParseMessage(bytes, rules, in_);
    if (error == ParseError::kNone) return true;
    refused_.Count(error);
    secure_->Strike(peer);
    return false;
}

void cSessionBase::Refuse(PeerId peer) {
    ++refusedInputs_;
    secure_->Strike(peer);
}

void cSessionBase::Send(PeerId peer, const Message& message) {
    EncodeMessage(message, packet_);
    secure_->Send(peer, ChannelOf(message.type), packet_);
}

void cSessionBase::SendPing(PeerId peer) {
    // Shares out_ with FillInputs, so a filled inputs message must be sent before a ping or pong
    // is made.
    Message& m = out_;
    m.type = MessageType::kPing;
    m.ping.stamp = Now();
    Send(peer, m);
}

void cSessionBase::SendPong(PeerId peer, uint32_t stamp) {
    Message& m = out_;
    m.type = MessageType::kPong;
    // The peer's own stamp goes back unchanged, so the round trip can be measured on one clock.
    m.ping.stamp = stamp;
    Send(peer, m);
}

bool cSessionBase::TakeInputs(const InputsMessage& inputs, uint8_t mask, uint8_t allowedCommands, int32_t step,
                              cInputRecord& record) const {
    // The step must be one the message holds, as it becomes an index directly: step 12 of a
    // message starting at 10 reads record 2.
    const size_t s = static_cast<size_t>(step - static_cast<int32_t>(inputs.firstStep));
    record = cInputRecord{};
    size_t group = 0;
    for (int slot = 0; slot < kMostParticipants; ++slot) {
        if (!(mask >> slot & 1)) continue;
        // Groups must follow the mask's slots in rising order. For slots 1 and 3, group 0 must be
        // slot 1 and group 1 slot 3.
        if (group >= inputs.groupCount || inputs.groups[group].slot != slot) return false;
        uint8_t commands = 0;
        if (!DecodeSlotRecord(inputs.groups[group].records[s], record.participants[static_cast<size_t>(slot)], commands))
            return false;
        // With allowed commands 1, a value of 3 leaves 2 after masking and is refused.
        if (commands && (group != 0 || (commands & ~allowedCommands))) return false;
        record.commands = static_cast<uint8_t>(record.commands | commands);
        ++group;
    }
    // Groups left over mean slots outside the mask. The record must also survive fitting
    // unchanged, so an input the setup does not permit is refused and not quietly corrected.
    return group == inputs.groupCount && FitInputToSetup(setup_, record) == record;
}
