#pragma once
// The transport over UDP through ENet: channel 0 unreliable and sequenced,
// channel 1 reliable. This ENet speaks IPv4 only, so IPv6 addresses are
// refused with a message; the rest of the network code carries them.

#include <vector>

#include "platform/net/transport.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

namespace platform::net {

class EnetTransport : public Transport {
public:
    explicit EnetTransport(const TransportLimits& limits = {});
    ~EnetTransport() override;
    EnetTransport(const EnetTransport&) = delete;
    EnetTransport& operator=(const EnetTransport&) = delete;

    std::string Host(const Address& bind) override;
    Connecting Connect(const Address& host) override;
    bool Send(PeerId peer, Channel channel, std::span<const uint8_t> bytes) override;
    void Flush() override;
    size_t Poll(std::span<Event> events, uint32_t timeoutMs) override;
    void Disconnect(PeerId peer) override;
    void Drop(PeerId peer) override;
    std::optional<Address> LocalAddress() const override;
    std::optional<Address> PeerAddress(PeerId peer) const override;
    bool CarriesIpv6() const override { return false; }
    const TransportCounters& Counters() const override { return counters_; }

    // What went out on the wire, ENet's headers included (UDP's and IP's
    // not), and in how many datagrams.
    uint64_t SentBytes() const;
    uint64_t SentDatagrams() const;

private:
    std::string Open(const Address* bind);
    void Forget(PeerId peer);
    PeerId Adopt(_ENetPeer* peer);
    bool Convert(const _ENetEvent& from, Event& to);

    TransportLimits limits_;
    _ENetHost* host_ = nullptr;
    struct Known {
        PeerId id;
        _ENetPeer* peer;
        bool leaving;  // this end said goodbye
    };
    Known* Find(PeerId peer);
    std::vector<Known> peers_;
    PeerId nextPeer_ = 1;
    TransportCounters counters_;
};

}  // namespace platform::net
