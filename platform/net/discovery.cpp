/*
 * Lets a client find hosts on the local network over IPv4 UDP. FindGames sends one probe with a
 * random nonce to each target and collects answers until time, datagrams or room for games run
 * out. On the host, Open must succeed before Poll does anything; Poll then reads waiting probes
 * and answers with the last announcement given. The packet builders and readers hold the wire
 * layout for both sides, and the echoed nonce ties an answer to the search that asked for it.
 */
#include "platform/net/discovery.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/net/sodium_start.h"

namespace platform::net {

namespace {

constexpr size_t kProbeBytes = 64;
constexpr int kAnswersPerSecond = 20;
constexpr int kAnswersPerPoll = 16;

// Copies four bytes without looking at the family, so callers check for IPv4 first, as Open and
// FindGames do.
sockaddr_in ToSockaddr(const Address& address) {
    sockaddr_in out{};
    out.sin_family = AF_INET;
    std::memcpy(&out.sin_addr, address.bytes.data(), 4);
    out.sin_port = htons(address.port);
    return out;
}

Address FromSockaddr(const sockaddr_in& in) {
    Address address;
    std::memcpy(address.bytes.data(), &in.sin_addr, 4);
    address.port = ntohs(in.sin_port);
    return address;
}

int OpenSocket() {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // Without this option the system refuses to send to a broadcast address, which is the default
    // target of FindGames.
    setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    return fd;
}

// The 32-bit count wraps after about 49 days, so only differences of two readings mean anything:
// from 4294967290 to 4 the unsigned subtraction still gives 10 ms.
uint32_t SteadyMs() {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

std::vector<uint8_t> ProbePacket(const std::array<uint8_t, 8>& nonce) {
    std::vector<uint8_t> packet(kProbeBytes, 0);
    packet[0] = 'K';
    packet[1] = 'Q';
    packet[2] = '?';
    packet[3] = 1;
    std::copy(nonce.begin(), nonce.end(), packet.begin() + 4);
    return packet;
}

std::optional<std::array<uint8_t, 8>> ReadProbe(std::span<const uint8_t> packet) {
    if (packet.size() != kProbeBytes || packet[0] != 'K' || packet[1] != 'Q' || packet[2] != '?' || packet[3] != 1)
        return std::nullopt;
    std::array<uint8_t, 8> nonce;
    std::copy(packet.begin() + 4, packet.begin() + 12, nonce.begin());
    return nonce;
}

std::vector<uint8_t> AnswerPacket(const std::array<uint8_t, 8>& nonce, const Announcement& announcement) {
    std::vector<uint8_t> packet;
    packet.reserve(kProbeBytes);
    for (uint8_t byte : {'K', 'Q', '!', '\1'}) packet.push_back(byte);
    for (uint8_t byte : nonce) packet.push_back(byte);
    // Low byte first, whatever the machine's byte order: port 27190 goes out as 54, 106 and is
    // read back as 54 + 106 * 256.
    packet.push_back(static_cast<uint8_t>(announcement.gamePort));
    packet.push_back(static_cast<uint8_t>(announcement.gamePort >> 8));
    packet.push_back(announcement.players);
    packet.push_back(announcement.maxPlayers);
    packet.push_back(announcement.playing ? 1 : 0);
    // The cut keeps the length within its byte and the whole answer at 58 bytes at most, below the
    // probe's 64.
    const std::string_view name = std::string_view(announcement.name).substr(0, kMaxGameNameBytes);
    packet.push_back(static_cast<uint8_t>(name.size()));
    for (char c : name) packet.push_back(static_cast<uint8_t>(c));
    return packet;
}

std::optional<Announcement> ReadAnswer(std::span<const uint8_t> packet, const std::array<uint8_t, 8>& nonce) {
    // Magic and version 4, nonce 8, port 2, then players, most players and phase, then the name's
    // length: 18 bytes, so the name starts at offset 18. Checking this size first makes the fixed
    // offsets below valid to read.
    constexpr size_t kHead = 4 + 8 + 2 + 3 + 1;
    if (packet.size() < kHead || packet[0] != 'K' || packet[1] != 'Q' || packet[2] != '!' || packet[3] != 1)
        return std::nullopt;
    if (!std::equal(nonce.begin(), nonce.end(), packet.begin() + 4)) return std::nullopt;
    Announcement a;
    a.gamePort = static_cast<uint16_t>(packet[12] | packet[13] << 8);
    a.players = packet[14];
    a.maxPlayers = packet[15];
    const uint8_t phase = packet[16];
    const size_t length = packet[17];
    // The size must match exactly, so a cut name or trailing bytes reject the packet.
    if (a.gamePort == 0 || a.maxPlayers == 0 || a.maxPlayers > 8 || a.players > a.maxPlayers || phase > 1 ||
        length > kMaxGameNameBytes || packet.size() != kHead + length)
        return std::nullopt;
    a.playing = phase == 1;
    a.name.assign(packet.begin() + kHead, packet.end());
    // Control characters are refused. The cast matters where char is signed: bytes from 0x80 up
    // would otherwise be negative and count as below 0x20.
    if (std::any_of(a.name.begin(), a.name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return std::nullopt;
    return a;
}

DiscoveryResponder::~DiscoveryResponder() {
    if (socket_ >= 0) close(socket_);
}

std::string DiscoveryResponder::Open(const Address& bind) {
    if (socket_ >= 0) return "the discovery port is open already";
    if (bind.family != Family::kIpv4) return "LAN discovery speaks IPv4 only";
    socket_ = OpenSocket();
    const sockaddr_in address = ToSockaddr(bind);
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (socket_ >= 0) close(socket_);
        // Back to -1, so that Open can be tried again and Poll and the destructor leave the closed
        // descriptor alone.
        socket_ = -1;
        return "UDP port " + std::to_string(bind.port) + " for finding games cannot be opened";
    }
    return {};
}

std::optional<Address> DiscoveryResponder::LocalAddress() const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (socket_ < 0 || getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return std::nullopt;
    return FromSockaddr(address);
}

int DiscoveryResponder::Poll(uint32_t nowMs) {
    if (socket_ < 0) return 0;
    // A new window starts at the first call at least 1000 ms after the last one began: with a
    // window from 5000, a call at 5999 still shares its count and one at 6000 starts afresh.
    // Unsigned subtraction keeps this right when nowMs wraps.
    if (nowMs - windowMs_ >= 1000) {
        windowMs_ = nowMs;
        answeredInWindow_ = 0;
    }
    int answered = 0;
    for (int i = 0; i < kAnswersPerPoll; ++i) {
        // One byte more than a probe: a longer datagram is cut to 65 bytes, not 64, and so fails
        // the size check in ReadProbe.
        uint8_t packet[kProbeBytes + 1];
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t got = recvfrom(socket_, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (got < 0) break;
        const std::optional<std::array<uint8_t, 8>> nonce = ReadProbe({packet, static_cast<size_t>(got)});
        // Probes over the limit are still read and dropped, so they do not wait in the socket's
        // queue to be answered late. They use up turns of this loop as well.
        if (!nonce || answeredInWindow_ >= kAnswersPerSecond) continue;
        const std::vector<uint8_t> answer = AnswerPacket(*nonce, announcement_);
        sendto(socket_, answer.data(), answer.size(), 0, reinterpret_cast<const sockaddr*>(&from), length);
        ++answeredInWindow_;
        ++answered;
    }
    return answered;
}

std::vector<FoundGame> FindGames(uint32_t waitMs, size_t maxGames, std::span<const Address> targets) {
    std::vector<FoundGame> found;
    const int fd = OpenSocket();
    if (fd < 0) return found;
    StartSodium();
    std::array<uint8_t, 8> nonce;
    randombytes_buf(nonce.data(), nonce.size());
    const std::vector<uint8_t> probe = ProbePacket(nonce);
    // Declared at function level because targets may point at it until the sending is done.
    const Address broadcast = Address::Ipv4(255, 255, 255, 255, kDiscoveryPort);
    if (targets.empty()) targets = std::span(&broadcast, 1);
    for (const Address& target : targets) {
        if (target.family != Family::kIpv4) continue;
        const sockaddr_in to = ToSockaddr(target);
        sendto(fd, probe.data(), probe.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    // Answers until the time is up, and never more datagrams than a
    // crowded network could bring in that time.
    const uint32_t start = SteadyMs();
    for (int datagrams = 0; datagrams < 1024 && found.size() < maxGames;) {
        const uint32_t spent = SteadyMs() - start;
        if (spent >= waitMs) break;
        pollfd waiting{fd, POLLIN, 0};
        // Waits only for what is left, such as 380 ms after 120 of 500. The check above keeps the
        // difference from wrapping; a timeout goes back to that check, which ends the loop.
        if (poll(&waiting, 1, static_cast<int>(waitMs - spent)) <= 0) continue;
        uint8_t packet[256];
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t got = recvfrom(fd, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (got < 0) continue;
        // Counted before the packet is checked, so datagrams that are no answer also use up the
        // limit.
        ++datagrams;
        std::optional<Announcement> answer = ReadAnswer({packet, static_cast<size_t>(got)}, nonce);
        if (!answer) continue;
        Address address = FromSockaddr(from);
        address.port = answer->gamePort;
        // Compared after the port is replaced by the game's: repeated answers from one host merge,
        // while two games on one machine with different ports are both listed.
        if (std::any_of(found.begin(), found.end(), [&](const FoundGame& g) { return g.address == address; }))
            continue;
        found.push_back({address, std::move(*answer)});
    }
    close(fd);
    return found;
}

}  // namespace platform::net
