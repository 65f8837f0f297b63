/*
 * Moves packets between endpoints of one process through a single list of datagrams under way.
 * Send and SendControl hand a datagram to Carry, which draws its losses and delay, stamps its due
 * time and appends it. Poll of the endpoint that holds the destination port takes it out once the
 * clock has reached that time, and Receive checks it against the links and fills an event. A link
 * opens with a connect answered by an accept, and ends by goodbye, Drop or timeout. All endpoints
 * share one random stream, so a run repeats only if their calls come in the same order.
 */
#include "platform/net/loopback_transport.h"

#include <algorithm>
#include <deque>

namespace platform::net {

enum class DatagramKind : uint8_t { kConnect, kAccept, kData, kGoodbye };

struct LoopbackNetwork::Datagram {
    uint64_t sequence = 0;
    uint32_t dueMs = 0;
    uint16_t fromPort = 0, toPort = 0;
    PeerId fromPeer = kNoPeer;  // the link's number at the sender
    PeerId toPeer = kNoPeer;    // and at the receiver; none for a connect
    DatagramKind kind = DatagramKind::kData;
    Channel channel = Channel::kSession;
    uint64_t unreliableSequence = 0;
    std::vector<uint8_t> bytes;
};

namespace {

// Compares by signed difference, so the order holds across the wrap of the 32-bit clock for times
// less than 2^31 ms apart: 0xFFFFFFF0 and 0x10 differ by -32, so the first is before the second.
bool Before(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) < 0; }

}  // namespace

class LoopbackTransport : public Transport {
public:
    LoopbackTransport(LoopbackNetwork& network, const TransportLimits& limits) : network_(network), limits_(limits) {}
    ~LoopbackTransport() override { network_.Leave(this); }

    std::string Host(const Address& bind) override;
    Connecting Connect(const Address& host) override;
    bool Send(PeerId peer, Channel channel, std::span<const uint8_t> bytes) override;
    void Flush() override {}
    size_t Poll(std::span<Event> events, uint32_t timeoutMs) override;
    void Disconnect(PeerId peer) override;
    void Drop(PeerId peer) override;
    std::optional<Address> LocalAddress() const override {
        if (port_ == 0) return std::nullopt;
        return Address::Loopback(port_);
    }
    std::optional<Address> PeerAddress(PeerId peer) const override {
        const Link* link = Find(peer);
        if (!link) return std::nullopt;
        return Address::Loopback(link->remotePort);
    }
    bool CarriesIpv6() const override { return true; }
    const TransportCounters& Counters() const override { return counters_; }

private:
    friend class LoopbackNetwork;
    enum class State : uint8_t { kConnecting, kConnected };
    struct Link {
        PeerId id = kNoPeer;
        uint16_t remotePort = 0;
        PeerId remoteId = kNoPeer;
        State state = State::kConnecting;
        uint32_t sinceMs = 0;  // when connecting started, or silence began
        bool silent = false;   // the other end is gone
        uint32_t reliableDue = 0;
        uint64_t unreliableSent = 0;
        uint64_t unreliableDelivered = 0;
    };
    struct LocalEvent {
        EventKind kind;
        PeerId peer;
        DisconnectReason reason;
    };

    // The pointer leads into links_, so it is good only until a link is added or erased.
    Link* Find(PeerId peer) {
        for (Link& link : links_)
            if (link.id == peer) return &link;
        return nullptr;
    }
    const Link* Find(PeerId peer) const { return const_cast<LoopbackTransport*>(this)->Find(peer); }
    void Forget(PeerId peer) {
        std::erase_if(links_, [peer](const Link& link) { return link.id == peer; });
    }
    bool OpenPort(uint16_t port, std::string& error);
    // The other end of a link hears nothing more from this one.
    void Silence(const Link& link);
    void SendControl(Link& link, DatagramKind kind);
    // Takes one datagram; true when it made an event.
    bool Receive(LoopbackNetwork::Datagram& datagram, Event& event);

    LoopbackNetwork& network_;
    TransportLimits limits_;
    uint16_t port_ = 0;
    bool hosting_ = false;
    std::vector<Link> links_;
    std::deque<LocalEvent> pending_;
    // Forget doesn't give a number back, so a datagram still under way to a forgotten link finds
    // no link instead of a newer one.
    PeerId nextPeer_ = 1;
    TransportCounters counters_;
};

// --- the network ---------------------------------------------------------

LoopbackNetwork::LoopbackNetwork(Clock& clock, uint64_t seed, const LinkConditions& conditions)
    : clock_(clock), state_(seed), conditions_(conditions) {}

// Defined here because the vector of Datagram needs the complete type, which the header only
// declares.
LoopbackNetwork::~LoopbackNetwork() = default;

std::unique_ptr<Transport> LoopbackNetwork::NewEndpoint(const TransportLimits& limits) {
    auto endpoint = std::make_unique<LoopbackTransport>(*this, limits);
    endpoints_.push_back(endpoint.get());
    return endpoint;
}

// splitmix64: small, fast, and every seed gives a good stream.
uint64_t LoopbackNetwork::Draw() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Port 0 marks an endpoint that hasn't opened yet; several can have it at once, so it never
// matches.
LoopbackTransport* LoopbackNetwork::FindEndpoint(uint16_t port) const {
    for (LoopbackTransport* endpoint : endpoints_)
        if (endpoint->port_ == port && port != 0) return endpoint;
    return nullptr;
}

uint16_t LoopbackNetwork::FreePort() const {
    uint16_t port = nextPort_;
    while (FindEndpoint(port) || port == 0) ++port;
    return port;
}

// A null reliableDue marks the datagram as unreliable. The counter sent takes a datagram once,
// however often it is resent, while lost takes each failed try of a reliable one.
void LoopbackNetwork::Carry(Datagram datagram, uint32_t* reliableDue) {
    ++counters_.sent;
    counters_.bytes += datagram.bytes.size();
    // The cap ends the loop even when lossPerMille is 1000; a reliable packet then pays 16 resend
    // intervals, 1600 ms at the default of 100.
    uint32_t losses = 0;
    while (losses < 16 && Draw() % 1000 < conditions_.lossPerMille) ++losses;
    if (losses > 0 && !reliableDue) {
        ++counters_.lost;
        return;
    }
    counters_.lost += losses;
    int64_t delay = conditions_.delayMs;
    // A delay of 50 with jitter 10 draws 0 to 20 and takes 10 off, giving 40 to 60. Jitter larger
    // than the delay can make the result negative, hence the clamp to 0 below.
    if (conditions_.jitterMs > 0)
        delay += static_cast<int64_t>(Draw() % (2 * uint64_t{conditions_.jitterMs} + 1)) - conditions_.jitterMs;
    delay += int64_t{losses} * conditions_.resendMs;
    datagram.dueMs = Now() + static_cast<uint32_t>(std::max<int64_t>(delay, 0));
    if (reliableDue) {
        // If the last reliable packet is due at 160 and this one drew 145, it waits until 160 too;
        // its higher sequence then puts it second.
        if (Before(datagram.dueMs, *reliableDue)) datagram.dueMs = *reliableDue;
        *reliableDue = datagram.dueMs;
    }
    // Asked only after the draws, so a missing receiver doesn't alter the random stream.
    if (!FindEndpoint(datagram.toPort)) return;  // nobody there: gone
    datagram.sequence = nextSequence_++;
    inFlight_.push_back(std::move(datagram));
}

// What the endpoint sent before it left still arrives. What was on the way to it is removed, since
// another endpoint may open the same port before it falls due.
void LoopbackNetwork::Leave(LoopbackTransport* endpoint) {
    for (const LoopbackTransport::Link& link : endpoint->links_) endpoint->Silence(link);
    std::erase(endpoints_, endpoint);
    const uint16_t port = endpoint->port_;
    if (port != 0)
        std::erase_if(inFlight_, [port](const Datagram& datagram) { return datagram.toPort == port; });
}

// --- one endpoint --------------------------------------------------------

bool LoopbackTransport::OpenPort(uint16_t port, std::string& error) {
    if (port_ != 0) {
        error = "the network end is open already";
        return false;
    }
    if (port == 0) port = network_.FreePort();
    if (network_.FindEndpoint(port)) {
        error = "UDP port " + std::to_string(port) + " is in use";
        return false;
    }
    port_ = port;
    return true;
}

std::string LoopbackTransport::Host(const Address& bind) {
    std::string error;
    if (!OpenPort(bind.port, error)) return error;
    hosting_ = true;
    return {};
}

// Returns at once with the link still connecting; Poll later reports it connected or timed out. An
// end that is full or not hosting sends no answer, so that case too ends in the timeout.
Connecting LoopbackTransport::Connect(const Address& host) {
    std::string error;
    if (port_ == 0 && !OpenPort(0, error)) return {kNoPeer, error};
    if (links_.size() >= limits_.maxPeers) return {kNoPeer, "too many connections"};
    Link link;
    link.id = nextPeer_++;
    link.remotePort = host.port;
    link.sinceMs = network_.Now();
    links_.push_back(link);
    // Passes the stored link, not the local copy, because Carry writes the link's reliableDue.
    SendControl(links_.back(), DatagramKind::kConnect);
    return {link.id, {}};
}

void LoopbackTransport::SendControl(Link& link, DatagramKind kind) {
    LoopbackNetwork::Datagram datagram;
    datagram.fromPort = port_;
    datagram.toPort = link.remotePort;
    datagram.fromPeer = link.id;
    datagram.toPeer = link.remoteId;
    datagram.kind = kind;
    // Shares reliableDue with the session data, so a goodbye can't overtake session data sent
    // before it.
    network_.Carry(std::move(datagram), &link.reliableDue);
}

// True means that the packet was handed to the network, not that it arrives. Size isn't checked
// here: the receiver applies its own limit in Receive.
bool LoopbackTransport::Send(PeerId peer, Channel channel, std::span<const uint8_t> bytes) {
    Link* link = Find(peer);
    if (!link || link->state != State::kConnected) return false;
    LoopbackNetwork::Datagram datagram;
    datagram.fromPort = port_;
    datagram.toPort = link->remotePort;
    datagram.fromPeer = link->id;
    datagram.toPeer = link->remoteId;
    datagram.channel = channel;
    datagram.bytes.assign(bytes.begin(), bytes.end());
    if (channel == Channel::kInputs) {
        datagram.unreliableSequence = ++link->unreliableSent;
        network_.Carry(std::move(datagram), nullptr);
    } else {
        network_.Carry(std::move(datagram), &link->reliableDue);
    }
    return true;
}

// Marks the other end's link directly, with no datagram, provided the two links name each other. A
// link already silent keeps its first sinceMs, so its timeout doesn't start anew.
void LoopbackTransport::Silence(const Link& link) {
    LoopbackTransport* remote = network_.FindEndpoint(link.remotePort);
    if (!remote || link.remoteId == kNoPeer) return;
    if (Link* theirs = remote->Find(link.remoteId); theirs && theirs->remoteId == link.id && !theirs->silent) {
        theirs->silent = true;
        theirs->sinceMs = network_.Now();
    }
}

// The event is queued because the link is gone before the next Poll. A link still connecting sends
// no goodbye; an accept that comes later finds no link and is ignored.
void LoopbackTransport::Disconnect(PeerId peer) {
    Link* link = Find(peer);
    if (!link) return;
    if (link->state == State::kConnected) SendControl(*link, DatagramKind::kGoodbye);
    pending_.push_back({EventKind::kDisconnected, peer, DisconnectReason::kClosed});
    Forget(peer);
}

void LoopbackTransport::Drop(PeerId peer) {
    if (const Link* link = Find(peer)) {
        Silence(*link);
        Forget(peer);
    }
}

bool LoopbackTransport::Receive(LoopbackNetwork::Datagram& datagram, Event& event) {
    event.reason = DisconnectReason::kNone;
    event.channel = Channel::kSession;
    if (datagram.kind == DatagramKind::kConnect) {
        if (!hosting_) return false;
        if (links_.size() >= limits_.maxPeers) {
            ++counters_.refusedPeers;
            return false;
        }
        Link link;
        link.id = nextPeer_++;
        link.remotePort = datagram.fromPort;
        link.remoteId = datagram.fromPeer;
        link.state = State::kConnected;
        links_.push_back(link);
        SendControl(links_.back(), DatagramKind::kAccept);
        event.kind = EventKind::kConnected;
        event.peer = link.id;
        return true;
    }
    Link* link = Find(datagram.toPeer);
    if (!link || link->remotePort != datagram.fromPort) return false;
    // Handled before the check of remoteId below, since this datagram is what brings that number.
    if (datagram.kind == DatagramKind::kAccept) {
        if (link->state != State::kConnecting) return false;
        link->state = State::kConnected;
        link->remoteId = datagram.fromPeer;
        event.kind = EventKind::kConnected;
        event.peer = link->id;
        return true;
    }
    // An unreliable packet can overtake the accept; the link is still connecting then, and the
    // packet is dropped here.
    if (link->remoteId != datagram.fromPeer || link->state != State::kConnected) return false;
    if (datagram.kind == DatagramKind::kGoodbye) {
        event.kind = EventKind::kDisconnected;
        event.peer = link->id;
        event.reason = DisconnectReason::kClosed;
        Forget(link->id);
        return true;
    }
    if (datagram.bytes.size() > limits_.maxPacketBytes) {
        ++counters_.oversized;
        return false;
    }
    if (datagram.channel == Channel::kInputs) {
        // After number 5 was delivered, 4 is late and dropped, while 7 passes and makes a 6 that
        // comes afterwards late.
        if (datagram.unreliableSequence <= link->unreliableDelivered) {
            ++counters_.late;
            return false;
        }
        link->unreliableDelivered = datagram.unreliableSequence;
    }
    event.kind = EventKind::kReceived;
    event.peer = link->id;
    event.channel = datagram.channel;
    event.bytes.assign(datagram.bytes.begin(), datagram.bytes.end());
    return true;
}

// Local events come first, then due datagrams, then timeouts. Each part stops when events is full,
// and what is left stays for a later call.
size_t LoopbackTransport::Poll(std::span<Event> events, uint32_t) {
    size_t count = 0;
    while (count < events.size() && !pending_.empty()) {
        const LocalEvent local = pending_.front();
        pending_.pop_front();
        events[count].kind = local.kind;
        events[count].peer = local.peer;
        events[count].reason = local.reason;
        ++count;
    }
    // The datagrams due for this end, soonest first.
    const uint32_t now = network_.Now();
    auto& inFlight = network_.inFlight_;
    // Receive may append to the list, which leaves these positions right; erasing would shift
    // them, so that waits until the loop is done. An answer appended meanwhile isn't in due and
    // waits for a later Poll, even with no delay.
    std::vector<size_t> due;
    for (size_t i = 0; i < inFlight.size(); ++i)
        if (inFlight[i].toPort == port_ && port_ != 0 && !Before(now, inFlight[i].dueMs)) due.push_back(i);
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        if (inFlight[a].dueMs != inFlight[b].dueMs) return Before(inFlight[a].dueMs, inFlight[b].dueMs);
        return inFlight[a].sequence < inFlight[b].sequence;
    });
    std::vector<size_t> taken;
    for (size_t i : due) {
        if (count == events.size()) break;
        taken.push_back(i);
        // Taking it may put an answer on the way, which may move the rest.
        LoopbackNetwork::Datagram datagram = std::move(inFlight[i]);
        if (Receive(datagram, events[count])) ++count;
    }
    std::sort(taken.begin(), taken.end());
    // From the back, so that an erase doesn't move a position still to come: with 1 and 4 taken, 4
    // goes first.
    for (size_t n = taken.size(); n-- > 0;) inFlight.erase(inFlight.begin() + static_cast<std::ptrdiff_t>(taken[n]));
    // Links whose other end went quiet, or never answered.
    for (size_t i = 0; i < links_.size() && count < events.size();) {
        const Link& link = links_[i];
        const bool waiting = link.silent || link.state == State::kConnecting;
        // The unsigned difference is right across the clock's wrap. A connected link that is
        // merely idle isn't waiting and doesn't time out.
        if (waiting && now - link.sinceMs >= limits_.timeoutMs) {
            events[count].kind = EventKind::kDisconnected;
            events[count].peer = link.id;
            events[count].reason = DisconnectReason::kTimedOut;
            ++count;
            links_.erase(links_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    return count;
}

}  // namespace platform::net
