#pragma once
// A client's session: it connects to the host and proves the key, says
// what it runs and whom it brings, checks the level the host sends with
// the level loader, and follows the lobby. In the game it sends its
// inputs for the steps the host has not acknowledged, takes the confirmed
// steps as they come (a watcher who joins late takes the game so far in
// large parts first), and runs only those.

#include "online/session_base.h"
#include "platform/net/round_trip.h"

class cClientSession : public cSessionBase {
public:
    cClientSession(const cJoinOptions& options, cSessionEnvironment environment, const platform::net::SessionKey& key,
                   const platform::net::Address& host);
    ~cClientSession() override;
    // Starts connecting; why not, or "".
    std::string Open();

    void Poll(uint32_t waitMs) override;
    bool IsHost() const override { return false; }
    std::string Progress() const override;
    std::string JoinCode() const override { return {}; }
    uint16_t Port() const override { return host_.port; }
    cRouterState Router() const override { return {}; }
    bool Seat(int, int, int) override { return false; }
    bool Unseat(int) override { return false; }
    bool CanStart(std::string* why) const override;
    bool Start() override { return false; }
    void Leave() override;
    bool Watching() const override { return watching_; }
    uint32_t RoundTripMs() const override { return roundTrip_.SmoothedMs(); }
    bool Delivered() const override;
    void Finish(eSessionEnd why) override;
    platform::net::PeerId HostPeer() const { return peer_; }

private:
    void OnConnected(platform::net::PeerId peer) override;
    void OnDisconnected(platform::net::PeerId peer, platform::net::DisconnectReason reason) override;
    void OnPacket(platform::net::PeerId peer, platform::net::Channel channel, std::span<const uint8_t> bytes) override;
    void SendDigest(int32_t step, uint64_t digest) override;

    void OnStatus();
    void OnSetup();
    void OnStart();
    void OnLeave();
    void OnInputs();
    // Leaves with a refusal of this machine's own (the host's level).
    void Decline(std::string text);
    void Tick(uint32_t now);
    std::string MachineNameOf(int number) const;

    platform::net::Address host_;
    platform::net::PeerId peer_ = platform::net::kNoPeer;
    bool connected_ = false;
    bool watching_ = false;
    bool levelRead_ = false;
    bool gameRead_ = false;
    int you_ = -1;
    platform::net::RoundTrip roundTrip_;
    uint32_t pingMs_ = 0;
    uint32_t heardMs_ = 0;
    int32_t hostAcked_ = 0;  // the host has every step of this machine below
    int32_t sentTop_ = 0;
    uint32_t sentMs_ = 0;
    uint32_t unsentMs_ = 0;  // since when a step waits to be sent
    int32_t ackSent_ = -1;
    uint8_t ownSlots_ = 0;  // the player slots this machine plays
    std::array<int, kMostParticipants> statusSeats_;  // each slot's local slot here, as the lobby says
    std::vector<uint8_t> payload_;
};
