/*
 * Runs the search on a worker thread that fills games_ and then sets done_ with release order.
 * Games() hands out the list once an acquire load sees that flag, so the two threads share it
 * without a lock.
 */
#include "online/lan_search.h"

#include "platform/net/discovery.h"

cLanSearch::cLanSearch(uint32_t waitMs, std::vector<platform::net::Address> targets) {
    thread_ = std::thread([this, waitMs, targets = std::move(targets)] {
        for (const platform::net::FoundGame& found : platform::net::FindGames(waitMs, 32, targets)) {
            cLanGame game;
            game.address = platform::net::FormatAddress(found.address);
            game.name = found.announcement.name;
            game.players = found.announcement.players;
            game.maxPlayers = found.announcement.maxPlayers;
            game.playing = found.announcement.playing;
            games_.push_back(std::move(game));
        }
        done_.store(true, std::memory_order_release);
    });
}

// Destroying a joinable std::thread ends the program.
cLanSearch::~cLanSearch() {
    if (thread_.joinable()) thread_.join();
}

const std::vector<cLanGame>& cLanSearch::Games() const { return Done() ? games_ : none_; }
