#pragma once
// What the host's session and a client's share: the sealed transport and
// its events, the strict reading of every packet (each one refused is
// counted and struck against its peer), the lobby as last known, the
// game's setup, the steps confirmed so far, this machine's scheduled
// inputs, the pings and the digests.

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "online/digest_check.h"
#include "online/session.h"
#include "online/slot_record.h"
#include "platform/net/join_code.h"
#include "platform/net/messages.h"
#include "platform/net/secure_transport.h"

namespace platform {
class SteadyClock;
}

// How often a machine pings the other end, in the lobby and in a game.
inline constexpr uint32_t kLobbyPingMs = 100;
inline constexpr uint32_t kGamePingMs = 1000;
// A machine heard from for this long is gone.
inline constexpr uint32_t kSilentMs = 5000;
// Inputs not acknowledged go again after this long when nothing new goes.
inline constexpr uint32_t kResendMs = 50;
// A client sends its inputs two steps a packet, which keeps a participant
// well within 4 KB a second on the wire; a step waits at most this long
// for the next.
inline constexpr int32_t kStepsAPacket = 2;
inline constexpr uint32_t kStepWaitsMs = 25;
// Digests are exchanged after every step that is a multiple of this.
inline constexpr int32_t kDigestSteps = 30;

// The text a session ends with when the program's version differs, and
// when the data does.
std::string OtherVersionText(const std::string& host, const std::string& here);
std::string OtherDataText(std::span<const uint64_t> host, std::span<const uint64_t> here);

class cSessionBase : public cOnlineSession {
public:
    cSessionBase(cSessionEnvironment environment, const platform::net::SessionKey& key);
    ~cSessionBase() override;

    eSessionPhase Phase() const override { return lobby_.phase; }
    const cLobbyState& Lobby() const override { return lobby_; }
    std::vector<std::string> TakeNotices() override;
    eSessionEnd EndReason() const override { return endReason_; }
    const std::string& EndText() const override { return endText_; }

    const cGameSetup& Setup() const override { return setup_; }
    const std::string& LevelName() const override { return levelName_; }
    int InputDelay() const override { return inputDelay_; }
    std::array<int, kMostParticipants> LocalSlots() const override { return localSlots_; }
    void Schedule(int32_t step, const cInputRecord& record) override;
    int32_t NextScheduled() const override { return static_cast<int32_t>(scheduled_.size()); }
    bool Confirmed(int32_t step, cInputRecord& record) const override;
    int32_t ConfirmedThrough() const override { return static_cast<int32_t>(confirmed_.size()); }
    void Digest(int32_t step, uint64_t digest) override;
    int32_t OutOfStepAt() const override { return digests_.Mismatch(); }
    const std::string& PausedBy() const override { return pausedBy_; }

    // What was refused, for tests and the bench.
    const platform::net::ParseCounters& Refused() const { return refused_; }
    const platform::net::SecurityCounters& Security() const { return secure_->Security(); }
    uint64_t RefusedInputs() const { return refusedInputs_; }
    // The sealed transport itself, for tests that send what no session does.
    platform::net::SecureTransport& Sealed() { return *secure_; }

protected:
    // Takes what the transport has, waiting at most waitMs for the first.
    void PumpEvents(uint32_t waitMs);
    virtual void OnConnected(platform::net::PeerId peer) = 0;
    virtual void OnDisconnected(platform::net::PeerId peer, platform::net::DisconnectReason reason) = 0;
    virtual void OnPacket(platform::net::PeerId peer, platform::net::Channel channel,
                          std::span<const uint8_t> bytes) = 0;
    // The digest of this machine's world after the step, to go out.
    virtual void SendDigest(int32_t step, uint64_t digest) = 0;

    // The transport under the sealing, and the sealing over it.
    void OpenTransport(const platform::net::TransportLimits& limits);
    // Reads a packet into in_ by the rules; false (the packet struck) when
    // it is refused.
    bool Read(platform::net::PeerId peer, std::span<const uint8_t> bytes, const platform::net::ParseRules& rules);
    // A message that was read but has no place here: struck.
    void Refuse(platform::net::PeerId peer);
    void Send(platform::net::PeerId peer, const platform::net::Message& message);
    void SendPing(platform::net::PeerId peer);
    void SendPong(platform::net::PeerId peer, uint32_t stamp);
    void Notice(std::string text);
    void End(eSessionEnd why, std::string text);
    uint32_t Now();

    // Inputs messages: the records of the slots in mask for the steps
    // [first, first + count) from the record source, into out_.
    template <typename RecordOf>
    void FillInputs(uint8_t mask, int32_t first, int count, int32_t ackedThrough, RecordOf recordOf);
    // The inputs a message holds for the slots in mask, each as the setup's
    // participant can give it, commands only on the first slot's record,
    // none of them but allowed: false when it holds anything else.
    bool TakeInputs(const platform::net::InputsMessage& inputs, uint8_t mask, uint8_t allowedCommands,
                    int32_t step, cInputRecord& record) const;

    platform::Clock* clock_ = nullptr;
    std::unique_ptr<platform::SteadyClock> ownClock_;
    std::unique_ptr<platform::net::Transport> ownTransport_;
    std::unique_ptr<platform::net::Transport> ownImpairment_;
    platform::net::Transport* inner_ = nullptr;
    std::unique_ptr<platform::net::SecureTransport> secure_;
    cSessionEnvironment environment_;
    platform::net::SessionKey key_{};

    std::vector<platform::net::Event> events_;
    platform::net::Message in_, out_;
    std::vector<uint8_t> packet_;
    platform::net::ParseCounters refused_;
    uint64_t refusedInputs_ = 0;  // read, but not inputs this machine could take

    cLobbyState lobby_;
    std::vector<std::string> notices_;
    eSessionEnd endReason_ = eSessionEnd::None;
    std::string endText_;
    std::string pausedBy_;

    std::string levelName_, level_;
    cGameSetup setup_;
    int inputDelay_ = 1;
    std::array<int, kMostParticipants> localSlots_;
    std::vector<cInputRecord> scheduled_;  // this machine's own, from step 0
    std::vector<cInputRecord> confirmed_;  // the game's, from step 0
    cDigestCheck digests_;

    // The encoded records of an inputs message being made.
    std::array<std::array<std::vector<uint8_t>, kMostParticipants>, platform::net::kMaxInputWindow> recordBytes_;
};

template <typename RecordOf>
void cSessionBase::FillInputs(uint8_t mask, int32_t first, int count, int32_t ackedThrough, RecordOf recordOf) {
    using namespace platform::net;
    out_.type = MessageType::kInputs;
    InputsMessage& m = out_.inputs;
    m.firstStep = static_cast<uint32_t>(first);
    m.ackedThrough = static_cast<uint32_t>(ackedThrough);
    m.stepCount = 0;
    m.groupCount = 0;
    if (count <= 0 || mask == 0) return;
    count = std::min<int>(count, static_cast<int>(kMaxInputWindow));
    m.stepCount = static_cast<uint8_t>(count);
    int lowest = -1;
    for (int slot = 0; slot < kMostParticipants; ++slot) {
        if (!(mask >> slot & 1)) continue;
        if (lowest < 0) lowest = slot;
        InputGroup& group = m.groups[m.groupCount];
        group.slot = static_cast<uint8_t>(slot);
        for (int s = 0; s < count; ++s) {
            const cInputRecord& record = recordOf(first + s);
            std::vector<uint8_t>& bytes = recordBytes_[static_cast<size_t>(s)][m.groupCount];
            EncodeSlotRecord(record.participants[static_cast<size_t>(slot)], slot == lowest ? record.commands : 0,
                             bytes);
            group.records[static_cast<size_t>(s)] = bytes;
        }
        ++m.groupCount;
    }
}
