// A build without the network: the commands say so.
#include "editor/ui/network_play.h"

#include "services/report.h"

namespace {

void SayNoNetwork() {
    ReportWarning("This Krombit Quorvane plays no network games: it was built without ENet, libsodium and miniupnpc.");
}

}  // namespace

void HostNetworkGame(CMainFrame&, const std::string&) { SayNoNetwork(); }
void JoinNetworkGame(CMainFrame&) { SayNoNetwork(); }
