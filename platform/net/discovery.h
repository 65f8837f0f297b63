#pragma once
// Finding games on the local network: a client sends a probe by UDP
// broadcast to port 27191 of every machine, and each host answers with its
// game's name, its players and the port to join at; the join address is
// the one the answer came from. The session key is never part of it.
//   probe   "KQ?" 1, 8 random bytes, zeros up to 64 bytes
//   answer  "KQ!" 1, the probe's 8 bytes, game port (2, low byte first),
//           players, most players, phase (0 lobby, 1 playing),
//           name length, name (at most 40 bytes)
// A probe is never smaller than an answer, so a forged source address
// gains a flood nothing; a host answers at most 20 probes a second.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/address.h"

namespace platform::net {

constexpr uint16_t kDiscoveryPort = 27191;
constexpr size_t kMaxGameNameBytes = 40;

struct Announcement {
    std::string name;
    uint8_t players = 0;
    uint8_t maxPlayers = 8;
    bool playing = false;
    uint16_t gamePort = kDefaultGamePort;
};

struct FoundGame {
    Address address;  // where to join: the answer's sender, the game's port
    Announcement announcement;
};

// The host's side: answers probes on its discovery port.
class DiscoveryResponder {
public:
    DiscoveryResponder() = default;
    ~DiscoveryResponder();
    DiscoveryResponder(const DiscoveryResponder&) = delete;
    DiscoveryResponder& operator=(const DiscoveryResponder&) = delete;

    // Listens at bind (all machines' broadcasts: 0.0.0.0 and the discovery
    // port; port 0: any free port). Returns an empty text, or why not.
    std::string Open(const Address& bind = Address::AnyIpv4(kDiscoveryPort));
    std::optional<Address> LocalAddress() const;
    void Announce(const Announcement& announcement) { announcement_ = announcement; }
    // Answers the probes that have come, at most 16 a call; never waits.
    // Returns how many were answered.
    int Poll(uint32_t nowMs);

private:
    int socket_ = -1;
    Announcement announcement_;
    uint32_t windowMs_ = 0;
    int answeredInWindow_ = 0;
};

// The client's side: probes the targets (by default the broadcast address
// at the discovery port) and lists the answers that come within waitMs,
// one for each address, at most maxGames.
std::vector<FoundGame> FindGames(uint32_t waitMs = 500, size_t maxGames = 32,
                                 std::span<const Address> targets = {});

// The packets themselves, for tests and the fuzzer.
std::vector<uint8_t> ProbePacket(const std::array<uint8_t, 8>& nonce);
std::optional<std::array<uint8_t, 8>> ReadProbe(std::span<const uint8_t> packet);
std::vector<uint8_t> AnswerPacket(const std::array<uint8_t, 8>& nonce, const Announcement& announcement);
std::optional<Announcement> ReadAnswer(std::span<const uint8_t> packet, const std::array<uint8_t, 8>& nonce);

}  // namespace platform::net
