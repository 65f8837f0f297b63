#pragma once
// Reaching a host behind a home router: the host asks the router by UPnP to
// forward its UDP port to it. Whatever the outcome, the result says what
// the player sees: where the game is reached, or what to do by hand. When
// no router answers (as on a machine without a network) asking takes the
// search's time, and at least the second that miniupnpc waits; a router
// that answers slowly may add miniupnpc's HTTP timeouts (a few seconds), so
// a dialog asks in the background.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace platform::net {

struct RouterSearch {
    uint32_t searchMs = 1000;  // how long to wait for routers to answer
    // A router known by the URL of its description: no search.
    std::string descriptionUrl;
};

struct PortMappingResult {
    bool mapped = false;
    uint16_t port = 0;
    std::string externalAddress;  // the router's, when mapped
    std::string text;             // for the player
};

// "forward UDP port N to this machine"
std::string ForwardPortText(uint16_t port);

class PortMapper {
public:
    PortMapper() = default;
    ~PortMapper() { Unmap(); }
    PortMapper(const PortMapper&) = delete;
    PortMapper& operator=(const PortMapper&) = delete;

    // Asks for UDP port → the same port of this machine, for two hours
    // (or for good, on routers that know no other lease).
    PortMappingResult Map(uint16_t port, const RouterSearch& search = {});
    // Gives the port back; done by the destructor too.
    void Unmap();

private:
    std::string controlUrl_, serviceType_, port_;
};

// The same, on a thread of its own, so that nothing waits for the router.
class BackgroundPortMapper {
public:
    BackgroundPortMapper(uint16_t port, const RouterSearch& search = {});
    ~BackgroundPortMapper();  // waits for the answer, then gives the port back
    BackgroundPortMapper(const BackgroundPortMapper&) = delete;
    BackgroundPortMapper& operator=(const BackgroundPortMapper&) = delete;

    // The result, once there is one.
    std::optional<PortMappingResult> Result() const;

private:
    PortMapper mapper_;
    PortMappingResult result_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace platform::net
