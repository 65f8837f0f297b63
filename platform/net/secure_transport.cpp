/*
 * Wraps a transport so that its caller sees only peers that have passed the handshake, and only
 * opened packets. Poll takes the inner transport's events, Handle and Received drive each peer's
 * stage with them, and ExpireHandshakes ends handshakes that take too long. A client sends hello,
 * gets the answer, sends its proof and waits for an empty sealed packet; the host mirrors these
 * steps. Failures after that cost strikes, and a peer that runs out of them is dropped.
 */
#include "platform/net/secure_transport.h"

#include <sodium.h>

#include <algorithm>
#include <optional>

#include "platform/net/handshake.h"
#include "platform/net/sealed_link.h"

namespace platform::net {

namespace {

// The slots of machines that the join limit remembers.
constexpr size_t kJoinSlots = 64;

}  // namespace

// What is kept for one inner peer. During the handshake either client or host is set, depending on
// which end connected; link replaces it once the keys are agreed.
struct SecureTransport::Peer {
    enum class Stage : uint8_t {
        kConnecting,     // client: the transport is connecting
        kAwaitAnswer,    // client: hello sent
        kAwaitWelcome,   // client: proof sent, waiting for the host's first sealed packet
        kAwaitHello,     // host: connected, waiting for the hello
        kAwaitProof,     // host: answer sent
        kOpen,
        kLeaving,        // told already; the transport's disconnection is not
    };
    PeerId id = kNoPeer;
    Stage stage = Stage::kConnecting;
    // True from the start for a peer this end connects to, and from kOpen for one that came in.
    // Peers that were never known vanish without an event.
    bool known = false;  // the caller knows of this peer
    uint32_t startMs = 0;
    std::unique_ptr<ClientHandshake> client;
    std::unique_ptr<HostHandshake> host;
    std::unique_ptr<SealedLink> link;
    TokenBucket strikes;

    Peer(PeerId peer, Stage first, uint32_t nowMs, const SecurityLimits& limits)
        : id(peer), stage(first), startMs(nowMs), strikes(limits.strikeBurst, limits.strikeIntervalMs, nowMs) {}
};

SecureTransport::SecureTransport(Transport& inner, Clock& clock, const SessionKey& key, const SecurityLimits& limits)
    : TransportOver(inner),
      clock_(clock),
      key_(key),
      limits_(limits),
      joinsByAddress_(kJoinSlots, limits.joinBurst, limits.joinIntervalMs),
      joinsAll_(limits.joinBurstAll, limits.joinIntervalAllMs, clock.Milliseconds()) {}

SecureTransport::~SecureTransport() { sodium_memzero(key_.data(), key_.size()); }

// The pointer stays good when peers_ grows, since the entries are held by unique_ptr, but not
// after Forget removes that peer.
SecureTransport::Peer* SecureTransport::Find(PeerId peer) {
    for (auto& entry : peers_)
        if (entry->id == peer) return entry.get();
    return nullptr;
}

void SecureTransport::Forget(PeerId peer) {
    std::erase_if(peers_, [peer](const auto& entry) { return entry->id == peer; });
}

// The entry is made before the connection completes; finding it at kConnected is how Handle tells
// an outgoing connection from an incoming one.
Connecting SecureTransport::Connect(const Address& host) {
    Connecting connecting = inner_.Connect(host);
    if (connecting.peer != kNoPeer) {
        auto peer = std::make_unique<Peer>(connecting.peer, Peer::Stage::kConnecting, clock_.Milliseconds(), limits_);
        peer->known = true;
        peer->client = std::make_unique<ClientHandshake>(key_);
        peers_.push_back(std::move(peer));
    }
    return connecting;
}

bool SecureTransport::Send(PeerId id, Channel channel, std::span<const uint8_t> bytes) {
    Peer* peer = Find(id);
    // Empty messages are refused because an empty sealed packet is the host's welcome, and an open
    // peer that receives one counts it as forged.
    if (!peer || peer->stage != Peer::Stage::kOpen || bytes.empty()) return false;
    peer->link->Seal(channel, bytes, scratch_);
    return inner_.Send(id, channel, scratch_);
}

void SecureTransport::Disconnect(PeerId id) {
    // The entry stays, so the inner transport's disconnection can still be passed to the caller;
    // Drop forgets the peer at once and no event follows.
    if (Find(id)) inner_.Disconnect(id);
}

void SecureTransport::Drop(PeerId id) {
    if (!Find(id)) return;
    inner_.Drop(id);
    Forget(id);
}

void SecureTransport::Strike(PeerId id) {
    Peer* peer = Find(id);
    if (!peer || peer->stage != Peer::Stage::kOpen) return;
    ++counters_.strikes;
    // A token left means the strike is tolerated. An empty bucket drops the peer, and the next
    // Poll tells the caller through struck_.
    if (peer->strikes.Take(clock_.Milliseconds())) return;
    ++counters_.peersDropped;
    inner_.Drop(id);
    Forget(id);
    struck_.push_back(id);
}

// A peer that failed the handshake goes without a word.
void SecureTransport::Refuse(Peer& peer) {
    // Copied first, because Forget destroys the peer that the reference names. Callers must not
    // touch it afterwards either.
    const PeerId id = peer.id;
    inner_.Drop(id);
    Forget(id);
}

// Turns one inner event into at most one for the caller; true means out has been filled in and
// counts.
bool SecureTransport::Handle(Event& in, Event& out) {
    Peer* peer = Find(in.peer);
    switch (in.kind) {
        case EventKind::kConnected: {
            if (peer) {  // this end connected: say hello
                peer->stage = Peer::Stage::kAwaitAnswer;
                // The time limit for the handshake starts again here, so the time spent connecting
                // is not charged to it.
                peer->startMs = clock_.Milliseconds();
                const auto hello = peer->client->Hello();
                inner_.Send(peer->id, Channel::kSession, hello);
                return false;
            }
            const uint32_t now = clock_.Milliseconds();
            const std::optional<Address> from = inner_.PeerAddress(in.peer);
            // The address's own bucket is asked first: once it is empty, further attempts from
            // that machine take no tokens from the bucket shared by all.
            if (!from || !joinsByAddress_.Allow(*from, now) || !joinsAll_.Take(now)) {
                ++counters_.joinsRateLimited;
                inner_.Drop(in.peer);
                return false;
            }
            auto fresh = std::make_unique<Peer>(in.peer, Peer::Stage::kAwaitHello, now, limits_);
            fresh->host = std::make_unique<HostHandshake>(key_);
            peers_.push_back(std::move(fresh));
            return false;
        }
        case EventKind::kDisconnected: {
            if (!peer) return false;
            // A client refused for its join code has already been told, and must not hear of the
            // same end twice.
            const bool tell = peer->known && peer->stage != Peer::Stage::kLeaving;
            Forget(in.peer);
            if (!tell) return false;
            out.kind = EventKind::kDisconnected;
            out.peer = in.peer;
            out.reason = in.reason;
            return true;
        }
        case EventKind::kReceived:
            if (!peer) return false;
            return Received(*peer, in, out);
    }
    return false;
}

// Advances the handshake by one packet, or opens a packet of an open peer. Refuse and Strike may
// destroy peer, so these paths return without using it again.
bool SecureTransport::Received(Peer& peer, Event& in, Event& out) {
    using Stage = Peer::Stage;
    const bool session = in.channel == Channel::kSession;
    switch (peer.stage) {
        case Stage::kConnecting:
        case Stage::kLeaving:
            return false;
        case Stage::kAwaitHello:
            if (!session || !peer.host->Hello(in.bytes)) {
                ++counters_.malformed;
                Refuse(peer);
                return false;
            }
            inner_.Send(peer.id, Channel::kSession, peer.host->Answer());
            peer.stage = Stage::kAwaitProof;
            return false;
        case Stage::kAwaitProof: {
            // Checking the size first keeps malformed packets apart from proofs that are well
            // formed but wrong in the counters.
            if (!session || in.bytes.size() != kProofBytes) {
                ++counters_.malformed;
                Refuse(peer);
                return false;
            }
            if (!peer.host->Proof(in.bytes)) {
                ++counters_.wrongProofs;
                Refuse(peer);
                return false;
            }
            // The keys must be taken before the handshake object is released.
            peer.link = std::make_unique<SealedLink>(peer.host->Keys());
            peer.host.reset();
            // The first sealed packet, empty, tells the client it is in.
            peer.link->Seal(Channel::kSession, {}, scratch_);
            inner_.Send(peer.id, Channel::kSession, scratch_);
            peer.stage = Stage::kOpen;
            // From here the caller learns of the peer's end as well, since it is about to learn of
            // its connection.
            peer.known = true;
            ++counters_.joined;
            out.kind = EventKind::kConnected;
            out.peer = peer.id;
            out.reason = DisconnectReason::kNone;
            return true;
        }
        case Stage::kAwaitAnswer:
            // The channels are ordered only within themselves, so a packet on the other one may
            // arrive ahead of the handshake. It is dropped without ending the handshake.
            if (!session) {
                ++counters_.early;
                return false;
            }
            if (peer.client->Answer(in.bytes) != ClientHandshake::Outcome::kProve) {
                ++counters_.wrongJoinCodes;
                inner_.Disconnect(peer.id);
                // The entry stays until the inner disconnection arrives; this stage keeps that
                // event, and any packet before it, from the caller.
                peer.stage = Stage::kLeaving;
                out.kind = EventKind::kDisconnected;
                out.peer = peer.id;
                out.reason = DisconnectReason::kWrongJoinCode;
                return true;
            }
            inner_.Send(peer.id, Channel::kSession, peer.client->Proof());
            peer.link = std::make_unique<SealedLink>(peer.client->Keys());
            peer.client.reset();
            peer.stage = Stage::kAwaitWelcome;
            return false;
        case Stage::kAwaitWelcome: {
            if (!session) {
                ++counters_.early;
                return false;
            }
            const SealedLink::Opened opened = peer.link->Open(Channel::kSession, in.bytes, scratch_);
            // Only an empty packet that opens under the new keys shows that the host accepted the
            // proof. Anything else is counted and the wait goes on until the time limit.
            if (opened != SealedLink::Opened::kOk || !scratch_.empty()) {
                ++counters_.forged;
                return false;
            }
            peer.stage = Stage::kOpen;
            ++counters_.joined;
            out.kind = EventKind::kConnected;
            out.peer = peer.id;
            out.reason = DisconnectReason::kNone;
            return true;
        }
        case Stage::kOpen: {
            // Opened straight into the caller's event, which is reported only if the packet is
            // genuine and not empty.
            const SealedLink::Opened opened = peer.link->Open(in.channel, in.bytes, out.bytes);
            if (opened == SealedLink::Opened::kOk && !out.bytes.empty()) {
                out.kind = EventKind::kReceived;
                out.peer = peer.id;
                out.channel = in.channel;
                out.reason = DisconnectReason::kNone;
                return true;
            }
            // Packets that are too short or empty count as forged here.
            if (opened == SealedLink::Opened::kReplayed) ++counters_.replayed;
            else ++counters_.forged;
            const PeerId id = peer.id;
            Strike(id);  // may forget the peer
            return false;
        }
    }
    return false;
}

size_t SecureTransport::ExpireHandshakes(std::span<Event> events, size_t count) {
    const uint32_t now = clock_.Milliseconds();
    for (size_t i = 0; i < peers_.size();) {
        Peer& peer = *peers_[i];
        // kConnecting is left out: until the connection stands, the inner transport decides when
        // to give up.
        const bool shaking = peer.stage == Peer::Stage::kAwaitHello || peer.stage == Peer::Stage::kAwaitProof ||
                             peer.stage == Peer::Stage::kAwaitAnswer || peer.stage == Peer::Stage::kAwaitWelcome;
        // The unsigned difference stays right when the clock wraps at 2^32.
        if (!shaking || now - peer.startMs < limits_.handshakeMs) {
            ++i;
            continue;
        }
        if (peer.known) {
            // With no room for the event the peer is kept, as dropping it now would leave the
            // caller believing it exists.
            if (count == events.size()) {
                ++i;
                continue;  // told at the next poll
            }
            events[count].kind = EventKind::kDisconnected;
            events[count].peer = peer.id;
            events[count].reason = DisconnectReason::kTimedOut;
            ++count;
        }
        ++counters_.handshakeTimeouts;
        inner_.Drop(peer.id);
        // The next entry moves into place i, so i does not advance.
        peers_.erase(peers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return count;
}

size_t SecureTransport::Poll(std::span<Event> events, uint32_t timeoutMs) {
    size_t count = 0;
    // Struck peers are already forgotten, so these events are the caller's only notice of their
    // end.
    while (count < events.size() && !struck_.empty()) {
        events[count].kind = EventKind::kDisconnected;
        events[count].peer = struck_.back();
        events[count].reason = DisconnectReason::kClosed;
        struck_.pop_back();
        ++count;
    }
    // Each inner event yields at most one event, so taking no more than the free places means none
    // is lost.
    const size_t room = std::min(events.size() - count, innerEvents_.size());
    const size_t taken = room > 0 ? inner_.Poll(std::span(innerEvents_).first(room), timeoutMs) : 0;
    // When Handle returns false, count stays and the next event reuses the same place.
    for (size_t i = 0; i < taken; ++i)
        if (Handle(innerEvents_[i], events[count])) ++count;
    // Runs even when nothing arrived, since a silent peer is the one that times out.
    return ExpireHandshakes(events, count);
}

}  // namespace platform::net
