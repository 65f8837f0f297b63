#include "platform/net/enet_transport.h"

#include <enet/enet.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/net/enet_memory.h"

namespace platform::net {

namespace {

// What a peer sends with its goodbye: a disconnection without it is a
// timeout (ENet says 0 then).
constexpr enet_uint32 kGoodbye = 1;

void StartEnet() {
    static std::once_flag started;
    std::call_once(started, [] {
        // ENet's packets and commands come from blocks kept for reuse: a
        // running game then asks the system for no memory.
        ENetCallbacks callbacks{};
        callbacks.malloc = TakeEnetBlock;
        callbacks.free = GiveBackEnetBlock;
        enet_initialize_with_callbacks(ENET_VERSION, &callbacks);
    });
}

ENetAddress ToEnet(const Address& address) {
    ENetAddress enet{};
    std::memcpy(&enet.host, address.bytes.data(), 4);
    enet.port = address.port;
    return enet;
}

Address FromEnet(const ENetAddress& enet) {
    Address address;
    std::memcpy(address.bytes.data(), &enet.host, 4);
    address.port = enet.port;
    return address;
}

PeerId IdOf(const ENetPeer* peer) { return static_cast<PeerId>(reinterpret_cast<uintptr_t>(peer->data)); }

const char kNoIpv6[] = "IPv6 addresses cannot be used: this build's ENet speaks IPv4 only";

}  // namespace

EnetTransport::EnetTransport(const TransportLimits& limits) : limits_(limits) {
    StartEnet();
    peers_.reserve(limits_.maxPeers);
}

EnetTransport::~EnetTransport() {
    if (host_) {
        enet_host_flush(host_);
        enet_host_destroy(host_);
    }
}

std::string EnetTransport::Open(const Address* bind) {
    if (host_) return "the network end is open already";
    ENetAddress address{};
    if (bind) address = ToEnet(*bind);
    host_ = enet_host_create(bind ? &address : nullptr, limits_.maxPeers, kChannelCount, 0, 0);
    if (!host_) {
        return bind ? "UDP port " + std::to_string(bind->port) + " of " + FormatHost(*bind) + " cannot be opened"
                    : "no UDP port can be opened";
    }
    host_->maximumPacketSize = limits_.maxPacketBytes;
    host_->maximumWaitingData = limits_.maxWaitingBytes;
    return {};
}

std::string EnetTransport::Host(const Address& bind) {
    if (bind.family == Family::kIpv6) return kNoIpv6;
    return Open(&bind);
}

Connecting EnetTransport::Connect(const Address& host) {
    if (host.family == Family::kIpv6) return {kNoPeer, kNoIpv6};
    if (!host_) {
        if (std::string error = Open(nullptr); !error.empty()) return {kNoPeer, error};
    }
    if (peers_.size() >= limits_.maxPeers) return {kNoPeer, "too many connections"};
    const ENetAddress address = ToEnet(host);
    ENetPeer* peer = enet_host_connect(host_, &address, kChannelCount, 0);
    if (!peer) return {kNoPeer, "too many connections"};
    return {Adopt(peer), {}};
}

PeerId EnetTransport::Adopt(ENetPeer* peer) {
    const PeerId id = nextPeer_++;
    peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
    enet_peer_timeout(peer, 0, limits_.timeoutMs, limits_.timeoutMs);
    peers_.push_back({id, peer, false});
    return id;
}

EnetTransport::Known* EnetTransport::Find(PeerId peer) {
    for (Known& known : peers_)
        if (known.id == peer) return &known;
    return nullptr;
}

void EnetTransport::Forget(PeerId peer) {
    std::erase_if(peers_, [peer](const Known& known) { return known.id == peer; });
}

bool EnetTransport::Send(PeerId peer, Channel channel, std::span<const uint8_t> bytes) {
    Known* known = Find(peer);
    if (!known || known->peer->state != ENET_PEER_STATE_CONNECTED) return false;
    ENetPeer* enet = known->peer;
    // An inputs packet over the MTU goes in unreliable fragments: ENet
    // would send it reliably otherwise.
    const enet_uint32 flags =
        channel == Channel::kSession ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    if (!packet) return false;
    // ENet holds packets it sends to the limit of those it takes; the limit
    // is for what peers send here, so it steps aside for this one.
    host_->maximumPacketSize = std::max(limits_.maxPacketBytes, bytes.size());
    const int sent = enet_peer_send(enet, static_cast<enet_uint8>(channel), packet);
    host_->maximumPacketSize = limits_.maxPacketBytes;
    if (sent < 0) {
        enet_packet_destroy(packet);
        return false;
    }
    return true;
}

void EnetTransport::Flush() {
    if (host_) enet_host_flush(host_);
}

bool EnetTransport::Convert(const ENetEvent& from, Event& to) {
    switch (from.type) {
        case ENET_EVENT_TYPE_CONNECT:
            // A peer that connected to this end is new; one this end
            // connected to has its number already.
            to.peer = IdOf(from.peer) != kNoPeer ? IdOf(from.peer) : Adopt(from.peer);
            to.kind = EventKind::kConnected;
            return true;
        case ENET_EVENT_TYPE_DISCONNECT: {
            to.peer = IdOf(from.peer);
            const Known* known = Find(to.peer);
            if (!known) return false;
            // ENet tells the end that said goodbye with 0, as a timeout.
            to.kind = EventKind::kDisconnected;
            to.reason = from.data == kGoodbye || known->leaving ? DisconnectReason::kClosed : DisconnectReason::kTimedOut;
            Forget(to.peer);
            from.peer->data = nullptr;
            return true;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
            to.peer = IdOf(from.peer);
            const bool known = to.peer != kNoPeer && from.channelID < kChannelCount;
            if (known) {
                to.kind = EventKind::kReceived;
                to.channel = static_cast<Channel>(from.channelID);
                to.bytes.assign(from.packet->data, from.packet->data + from.packet->dataLength);
            }
            enet_packet_destroy(from.packet);
            return known;
        }
        case ENET_EVENT_TYPE_NONE:
            break;
    }
    return false;
}

size_t EnetTransport::Poll(std::span<Event> events, uint32_t timeoutMs) {
    if (!host_ || events.empty()) return 0;
    size_t count = 0;
    ENetEvent event;
    // Only the first call waits; the rest take what has arrived already.
    int got = enet_host_service(host_, &event, timeoutMs);
    for (size_t tries = 0; got > 0 && tries < events.size() * 4; ++tries) {
        Event& out = events[count];
        out.reason = DisconnectReason::kNone;
        out.channel = Channel::kSession;
        if (Convert(event, out) && ++count == events.size()) break;
        got = enet_host_check_events(host_, &event);
    }
    return count;
}

void EnetTransport::Disconnect(PeerId peer) {
    Known* known = Find(peer);
    if (!known) return;
    known->leaving = true;
    enet_peer_disconnect_later(known->peer, kGoodbye);
}

void EnetTransport::Drop(PeerId peer) {
    Known* known = Find(peer);
    if (!known) return;
    known->peer->data = nullptr;
    enet_peer_reset(known->peer);
    Forget(peer);
}

std::optional<Address> EnetTransport::LocalAddress() const {
    if (!host_) return std::nullopt;
    ENetAddress address{};
    if (enet_socket_get_address(host_->socket, &address) < 0) return std::nullopt;
    return FromEnet(address);
}

std::optional<Address> EnetTransport::PeerAddress(PeerId peer) const {
    for (const Known& known : peers_)
        if (known.id == peer) return FromEnet(known.peer->address);
    return std::nullopt;
}

uint64_t EnetTransport::SentBytes() const { return host_ ? host_->totalSentData : 0; }
uint64_t EnetTransport::SentDatagrams() const { return host_ ? host_->totalSentPackets : 0; }

}  // namespace platform::net
