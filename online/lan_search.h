#pragma once
// The games hosted on the local network, for the Join dialog's list: a
// search asks every machine of the LAN by broadcast and gathers the answers
// for half a second, on a thread of its own, so that the dialog never
// waits. A new search refreshes the list.

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/address.h"

struct cLanGame {
    std::string address;  // "192.0.2.7:27190": what Join takes as where
    std::string name;     // the host's game, as it announces it
    int players = 0;
    int maxPlayers = 8;
    bool playing = false;  // begun already: only watchers join it
};

class cLanSearch {
public:
    // targets: where to ask; none: every machine of the LAN by broadcast
    // (tests ask a responder of their own on 127.0.0.1).
    explicit cLanSearch(uint32_t waitMs = 500, std::vector<platform::net::Address> targets = {});
    ~cLanSearch();  // waits for the search to end
    cLanSearch(const cLanSearch&) = delete;
    cLanSearch& operator=(const cLanSearch&) = delete;

    bool Done() const { return done_.load(std::memory_order_acquire); }
    // The games found; empty until Done().
    const std::vector<cLanGame>& Games() const;

private:
    std::vector<cLanGame> games_;
    std::vector<cLanGame> none_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};
