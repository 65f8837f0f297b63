#include "platform/net/impaired_transport.h"

#include <algorithm>
#include <charconv>

namespace platform::net {

std::optional<LinkConditions> ParseLinkConditions(std::string_view text) {
    LinkConditions conditions;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const size_t equals = item.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        const std::string_view name = item.substr(0, equals), value = item.substr(equals + 1);
        uint32_t number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (error != std::errc() || end != value.data() + value.size() || number > 10000) return std::nullopt;
        if (name == "delay") conditions.delayMs = number;
        else if (name == "jitter") conditions.jitterMs = number;
        else if (name == "loss" && number <= 1000) conditions.lossPerMille = number;
        else if (name == "resend") conditions.resendMs = number;
        else return std::nullopt;
    }
    return conditions;
}

ImpairedTransport::ImpairedTransport(Transport& inner, Clock& clock, const LinkConditions& conditions, uint64_t seed)
    : TransportOver(inner), clock_(clock), conditions_(conditions), state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

ImpairedTransport::~ImpairedTransport() {
    // What was on its way goes now.
    for (Held& held : held_) held.dueMs = 0;
    Release();
    inner_.Flush();
}

uint64_t ImpairedTransport::Draw() {
    // xorshift64*: the same draws for the same seed.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 2685821657736338717ull;
}

uint32_t ImpairedTransport::DelayOf() {
    const uint32_t jitter = conditions_.jitterMs;
    const int64_t offset = jitter ? static_cast<int64_t>(Draw() % (2 * jitter + 1)) - jitter : 0;
    return static_cast<uint32_t>(std::max<int64_t>(0, int64_t{conditions_.delayMs} + offset));
}

ImpairedTransport::PeerLink& ImpairedTransport::LinkOf(PeerId peer) {
    for (PeerLink& link : links_)
        if (link.peer == peer) return link;
    links_.push_back({peer, clock_.Milliseconds(), 0});
    return links_.back();
}

bool ImpairedTransport::Send(PeerId peer, Channel channel, std::span<const uint8_t> bytes) {
    const uint32_t now = clock_.Milliseconds();
    const bool lost = Draw() % 1000 < conditions_.lossPerMille;
    Held held;
    held.peer = peer;
    held.channel = channel;
    held.bytes.assign(bytes.begin(), bytes.end());
    held.dueMs = now + DelayOf();
    held.sequence = ++sequence_;
    if (channel == Channel::kSession) {
        // Sent again after each loss, and never before what went before it.
        if (lost) held.dueMs += conditions_.resendMs;
        uint32_t& last = LinkOf(peer).lastReliableMs;
        if (static_cast<int32_t>(held.dueMs - last) < 0) held.dueMs = last;
        last = held.dueMs;
    } else if (lost) {
        return true;
    }
    const auto at = std::upper_bound(held_.begin(), held_.end(), held.dueMs, [now](uint32_t due, const Held& h) {
        return static_cast<int32_t>(due - now) < static_cast<int32_t>(h.dueMs - now);
    });
    held_.insert(at, std::move(held));
    return true;
}

void ImpairedTransport::Release() {
    const uint32_t now = clock_.Milliseconds();
    while (!held_.empty() && static_cast<int32_t>(held_.front().dueMs - now) <= 0) {
        Held& held = held_.front();
        if (held.goodbye) {
            inner_.Disconnect(held.peer);
        } else if (held.channel == Channel::kSession) {
            inner_.Send(held.peer, held.channel, held.bytes);
        } else if (PeerLink& link = LinkOf(held.peer); held.sequence > link.lastUnreliable) {
            link.lastUnreliable = held.sequence;
            inner_.Send(held.peer, held.channel, held.bytes);
        }
        held_.pop_front();
    }
}

void ImpairedTransport::Flush() {
    Release();
    inner_.Flush();
}

size_t ImpairedTransport::Poll(std::span<Event> events, uint32_t timeoutMs) {
    Release();
    if (!held_.empty()) {
        const int32_t until = static_cast<int32_t>(held_.front().dueMs - clock_.Milliseconds());
        timeoutMs = std::min<uint32_t>(timeoutMs, static_cast<uint32_t>(std::max(0, until)));
    }
    const size_t count = inner_.Poll(events, timeoutMs);
    Release();
    inner_.Flush();
    return count;
}

void ImpairedTransport::Disconnect(PeerId peer) {
    Held goodbye;
    goodbye.peer = peer;
    goodbye.goodbye = true;
    goodbye.dueMs = LinkOf(peer).lastReliableMs;
    const uint32_t now = clock_.Milliseconds();
    if (static_cast<int32_t>(goodbye.dueMs - now) < 0) goodbye.dueMs = now;
    const auto at = std::upper_bound(held_.begin(), held_.end(), goodbye.dueMs, [now](uint32_t due, const Held& h) {
        return static_cast<int32_t>(due - now) < static_cast<int32_t>(h.dueMs - now);
    });
    held_.insert(at, std::move(goodbye));
}

void ImpairedTransport::Drop(PeerId peer) {
    std::erase_if(held_, [peer](const Held& held) { return held.peer == peer; });
    std::erase_if(links_, [peer](const PeerLink& link) { return link.peer == peer; });
    inner_.Drop(peer);
}

}  // namespace platform::net
