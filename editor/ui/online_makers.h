#pragma once
// Where the lobby's windows get their sessions and their searches of the
// LAN: the program's own (the settings' players, ENet on every address,
// the home router asked, the LAN's broadcast), unless a test puts makers of
// its own in their place (sessions on 127.0.0.1 with players of its own, a
// search that asks 127.0.0.1 only).

#include <functional>
#include <memory>
#include <string>

#include "online/lan_search.h"
#include "online/session.h"

struct cOnlineMakers {
    // As cOnlineSession::Host and Join: null, with why in error, when the
    // session cannot begin.
    std::function<std::unique_ptr<cOnlineSession>(const cHostOptions&, std::string& error)> host;
    std::function<std::unique_ptr<cOnlineSession>(const cJoinOptions&, std::string& error)> join;
    std::function<std::unique_ptr<cLanSearch>()> searchLan;
};

cOnlineMakers ProgramOnlineMakers();
extern cOnlineMakers gOnlineMakers;
