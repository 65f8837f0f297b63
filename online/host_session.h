#pragma once
// The host's session. In the lobby it lets in the machines that hold the
// key and run the same version on the same data, seats their participants
// and sends each the level and the lobby. In the game it stamps the steps:
// a step is confirmed once the record of every seated participant for it
// is here (a machine that left stands its participants still from the
// first step it did not send), with the commands all machines gave in it,
// and every machine, this one too, runs the confirmed steps only. Each
// machine gets the confirmed steps it has not acknowledged, a window at a
// time; a watcher who joins late gets the game so far in large parts first.

#include <memory>

#include "online/session_base.h"
#include "platform/net/discovery.h"
#include "platform/net/round_trip.h"

namespace platform::net {
class BackgroundPortMapper;
class DiscoveryResponder;
}  // namespace platform::net

class cHostSession : public cSessionBase {
public:
    cHostSession(const cHostOptions& options, cSessionEnvironment environment, const platform::net::SessionKey& key);
    ~cHostSession() override;
    // Opens the port and what goes with it; why not, or "".
    std::string Open(const std::string& levelPath, const std::string& levelName, std::string level);

    void Poll(uint32_t waitMs) override;
    bool IsHost() const override { return true; }
    std::string Progress() const override;
    std::string JoinCode() const override;
    uint16_t Port() const override { return port_; }
    cRouterState Router() const override;
    bool Seat(int slot, int machine, int localSlot) override;
    bool Unseat(int slot) override;
    bool CanStart(std::string* why) const override;
    bool Start() override;
    void Leave() override;
    bool Watching() const override { return false; }
    uint32_t RoundTripMs() const override;
    bool Delivered() const override;
    void Finish(eSessionEnd why) override;

private:
    struct cMachine;
    cMachine* Find(platform::net::PeerId peer);
    cMachine* FindNumber(int number);

    void OnConnected(platform::net::PeerId peer) override;
    void OnDisconnected(platform::net::PeerId peer, platform::net::DisconnectReason reason) override;
    void OnPacket(platform::net::PeerId peer, platform::net::Channel channel, std::span<const uint8_t> bytes) override;
    void SendDigest(int32_t step, uint64_t digest) override;

    void OnJoin(cMachine& machine);
    std::string JoinRefusal(const platform::net::JoinMessage& join) const;
    void OnSessionMessage(cMachine& machine);
    void OnInputs(cMachine& machine);
    // The machine is gone: in the lobby its seats empty, in the game its
    // participants stand still from the first step it did not send.
    void Gone(cMachine& machine, platform::net::LeaveReason reason);
    void SeatAll(int machine, std::vector<cLobbyParticipant>& participants);
    // The names of every participant this session knows, its own first.
    std::vector<std::string> TakenNames() const;

    void RebuildLobby();
    void SendStatus();
    void SendLevel(cMachine& machine);
    void SendGame(cMachine& machine);
    void Confirm();
    void SendSteps(cMachine& machine, uint32_t now);
    void Tick(uint32_t now);
    void AnnounceOnLan();

    cHostOptions options_;
    uint16_t port_ = 0;
    std::vector<std::unique_ptr<cMachine>> machines_;
    int nextNumber_ = 1;
    platform::net::Announcement lanAnnouncement_;  // what the LAN's searches are answered
    std::vector<cLobbyParticipant> own_;  // this machine's participants and their seats
    std::string ownName_;
    std::unique_ptr<platform::net::BackgroundPortMapper> router_;
    std::unique_ptr<platform::net::DiscoveryResponder> lan_;
    bool lobbyChanged_ = true;
    uint32_t lastStatusMs_ = 0;
    uint32_t lastPingMs_ = 0;
    bool paused_ = false;    // as the confirmed steps leave the game
    int32_t endAt_ = -1;     // the step the host's Escape ends the game in
    int32_t lastConfirmedShown_ = 0;
    std::vector<uint8_t> payload_;
    std::vector<cInputRecord> chunk_;
};
