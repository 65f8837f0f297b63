// A build without the network: the network options say so.
#include <cstdio>

#include "app/network_commands.h"

int RunNetworkGame(const cCommandLine&, const std::string&, const std::string&) {
    std::fputs("krombit: this build plays no network games (it was built without ENet, libsodium and miniupnpc)\n",
               stderr);
    return 1;
}
