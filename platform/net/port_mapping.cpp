/*
 * Asks a home router over UPnP to forward a UDP port to this machine, and gives the port back
 * later. Map finds a router, requests the mapping and keeps what Unmap needs to delete it, so a
 * mapper holds one mapping at a time. BackgroundPortMapper runs Map on its own thread and
 * publishes the result through an atomic flag.
 */
#include "platform/net/port_mapping.h"

#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>

namespace platform::net {

namespace {

const char kDescription[] = "Krombit Quorvane";
const char kLeaseSeconds[] = "7200";
constexpr int kOnlyPermanentLeases = 725;

}  // namespace

std::string ForwardPortText(uint16_t port) { return "forward UDP port " + std::to_string(port) + " to this machine"; }

PortMappingResult PortMapper::Map(uint16_t port, const RouterSearch& search) {
    Unmap();
    PortMappingResult result;
    result.port = port;
    // The advice to forward by hand stands until a mapping succeeds, so a failed search or request
    // still returns a usable text.
    result.text = ForwardPortText(port);

    UPNPUrls urls{};
    IGDdatas data{};
    char lanAddress[64] = {};
    bool found = false;
    if (!search.descriptionUrl.empty()) {
        found = UPNP_GetIGDFromUrl(search.descriptionUrl.c_str(), &urls, &data, lanAddress, sizeof lanAddress) == 1;
    } else {
        int error = 0;
        UPNPDev* devices = upnpDiscover(static_cast<int>(search.searchMs), nullptr, nullptr, UPNP_LOCAL_PORT_ANY, 0, 2,
                                        &error);
        if (devices) {
            // 1: an Internet gateway that is connected; anything else is no use.
            found = UPNP_GetValidIGD(devices, &urls, &data, lanAddress, sizeof lanAddress) == 1;
            freeUPNPDevlist(devices);
            if (!found) FreeUPNPUrls(&urls);
        }
    }
    if (!found) return result;

    const std::string portText = std::to_string(port);
    char external[40] = {};
    // Without an external address the mapping is still requested; the text then leaves the address
    // out.
    if (UPNP_GetExternalIPAddress(urls.controlURL, data.first.servicetype, external) != 0) external[0] = 0;
    int status = UPNP_AddPortMapping(urls.controlURL, data.first.servicetype, portText.c_str(), portText.c_str(),
                                     lanAddress, kDescription, "UDP", nullptr, kLeaseSeconds);
    // A lease of 0 seconds asks for a mapping that does not expire.
    if (status == kOnlyPermanentLeases)
        status = UPNP_AddPortMapping(urls.controlURL, data.first.servicetype, portText.c_str(), portText.c_str(),
                                     lanAddress, kDescription, "UDP", nullptr, "0");
    if (status == 0) {
        // Copied before FreeUPNPUrls releases the originals. A port_ that is not empty marks a
        // mapping for Unmap to delete.
        controlUrl_ = urls.controlURL;
        serviceType_ = data.first.servicetype;
        port_ = portText;
        result.mapped = true;
        result.externalAddress = external;
        result.text = external[0] ? "UDP port " + portText + " mapped on the router: players join at " +
                                        std::string(external) + ":" + portText
                                  : "UDP port " + portText + " mapped on the router";
    }
    FreeUPNPUrls(&urls);
    return result;
}

void PortMapper::Unmap() {
    if (port_.empty()) return;
    UPNP_DeletePortMapping(controlUrl_.c_str(), serviceType_.c_str(), port_.c_str(), "UDP", nullptr);
    port_.clear();
}

// thread_ is declared last, so the mapper, result and flag exist before the thread uses them. The
// search is captured by value because the caller's may be gone by then.
BackgroundPortMapper::BackgroundPortMapper(uint16_t port, const RouterSearch& search)
    : thread_([this, port, search] {
          result_ = mapper_.Map(port, search);
          done_.store(true, std::memory_order_release);
      }) {}

// Joining first lets Map finish before mapper_'s destructor unmaps.
BackgroundPortMapper::~BackgroundPortMapper() { thread_.join(); }

std::optional<PortMappingResult> BackgroundPortMapper::Result() const {
    // Acquire pairs with the release in the thread: once the flag is seen set, result_ is complete
    // and no longer written.
    if (!done_.load(std::memory_order_acquire)) return std::nullopt;
    return result_;
}

}  // namespace platform::net
