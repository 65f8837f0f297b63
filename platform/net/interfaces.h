#pragma once
// Where this machine may be reached: the addresses of its network
// interfaces, for a join code.

#include <cstdint>
#include <vector>

#include "platform/net/address.h"

namespace platform::net {

// Every IPv6 and then IPv4 address of an interface that is up, with the
// port; not the loopback's, nor IPv6 link-local ones (they need their
// interface to be named), nor more than four of each family.
std::vector<Address> MachineAddresses(uint16_t port);

}  // namespace platform::net
