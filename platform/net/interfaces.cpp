#include "platform/net/interfaces.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>

namespace platform::net {

std::vector<Address> MachineAddresses(uint16_t port) {
    std::vector<Address> v6, v4;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || !(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK)) continue;
        Address address;
        address.port = port;
        if (entry->ifa_addr->sa_family == AF_INET && v4.size() < 4) {
            const auto* in = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            std::memcpy(address.bytes.data(), &in->sin_addr, 4);
            v4.push_back(address);
        } else if (entry->ifa_addr->sa_family == AF_INET6 && v6.size() < 4) {
            const auto* in = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
            if (IN6_IS_ADDR_LINKLOCAL(&in->sin6_addr) || IN6_IS_ADDR_LOOPBACK(&in->sin6_addr)) continue;
            address.family = Family::kIpv6;
            std::memcpy(address.bytes.data(), &in->sin6_addr, 16);
            v6.push_back(address);
        }
    }
    freeifaddrs(list);
    v6.insert(v6.end(), v4.begin(), v4.end());
    return v6;
}

}  // namespace platform::net
