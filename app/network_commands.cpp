/*
 * Plays one network game from the command line in a single pass. The display and assets are opened
 * first, then a session is made by hosting or joining, and it is polled through the lobby until it
 * is playing or has ended. Once it plays, the options in its setup replace the local ones and the
 * session goes to PlayOnlineGame. Notices and errors go to stderr, which leaves stdout to the join
 * code; a failure on the way returns 1 at once.
 */
#include "app/network_commands.h"

#include <cstdio>

#include "display/display_device.h"
#include "online/online_game.h"
#include "online/session.h"
#include "play/game.h"
#include "play/play_mode.h"
#include "platform/net/address.h"
#include "services/report.h"
#include "services/settings.h"
#include "world/game_assets.h"

namespace {

void SayNotice(const std::string& text) { std::fprintf(stderr, "krombit: %s\n", text.c_str()); }

void SayNotices(cOnlineSession& session) {
    for (const std::string& notice : session.TakeNotices()) SayNotice(notice);
}

// --host's value: a port, or an address with a port to listen at.
bool ReadHostAt(const std::string& text, cHostOptions& options, std::string& bind) {
    // With no value, port and bind address keep the defaults of cHostOptions.
    if (text.empty()) return true;
    // At most five digits are read as a bare port, so std::stoul cannot overflow: "7000" sets port
    // 7000 and leaves bind alone, "70000" is refused by the range check. Six digits or more go on
    // to ParseAddress as an address.
    if (text.find_first_not_of("0123456789") == std::string::npos && text.size() <= 5) {
        const unsigned long port = std::stoul(text);
        if (port > 65535) return false;
        options.port = static_cast<uint16_t>(port);
        return true;
    }
    // ":0" asks for any free port, which no address to join at has.
    const bool anyPort = text.size() > 2 && text.ends_with(":0");
    // For "HOST:0" the last two characters are cut off, HOST alone is parsed and the port is then
    // set to 0. The size test above keeps a bare ":0" from becoming an empty text.
    const std::optional<platform::net::Address> address =
        platform::net::ParseAddress(anyPort ? text.substr(0, text.size() - 2) : text, platform::net::kDefaultGamePort);
    if (!address) return false;
    options.port = anyPort ? 0 : address->port;
    bind = platform::net::FormatHost(*address);
    return true;
}

}  // namespace

int RunNetworkGame(const cCommandLine& line, const std::string& level, const std::string& record) {
    // The definitions and the archives first: the level is checked with
    // them and the data's digest is theirs.
    EndOnFailure(OpenPlayDisplay(line.windowed));
    std::string error;
    std::unique_ptr<cOnlineSession> session;
    if (line.host) {
        cHostOptions options;
        options.levelPath = level;
        options.code = line.code;
        // Zero or a negative count means two machines.
        options.startWithMachines = line.machines > 0 ? line.machines : 2;
        options.seed = line.seed;
        if (!ReadHostAt(line.hostAt, options, options.bindAddress)) {
            std::fprintf(stderr, "krombit: --host takes a port or an address with its port, not %s\n",
                         line.hostAt.c_str());
            return 1;
        }
        session = cOnlineSession::Host(options, error);
        if (!session) {
            std::fprintf(stderr, "krombit: %s\n", error.c_str());
            return 1;
        }
        // The code is flushed at once because stdout into a pipe or file is buffered, and a
        // program waiting for the code would otherwise not see it while the lobby waits.
        std::printf("%s\n", session->JoinCode().c_str());
        std::fflush(stdout);
    } else {
        cJoinOptions options;
        options.where = line.join;
        options.code = line.code;
        options.watch = line.watch;
        session = cOnlineSession::Join(options, error);
        if (!session) {
            std::fprintf(stderr, "krombit: %s\n", error.c_str());
            return 1;
        }
    }
    // The lobby: the host waits for its machines, a client for the start.
    bool routerSaid = false;
    while (session->Phase() != eSessionPhase::Playing && session->Phase() != eSessionPhase::Ended) {
        session->Poll(10);
        SayNotices(*session);
        // The router's answer may come in any round of the loop; routerSaid keeps it from being
        // printed again in each later one.
        if (const cRouterState router = session->Router(); router.asked && router.answered && !routerSaid) {
            routerSaid = true;
            SayNotice(router.text);
        }
    }
    if (session->Phase() == eSessionPhase::Ended) {
        std::fprintf(stderr, "krombit: %s\n", session->EndText().c_str());
        return 1;
    }
    SayNotice("playing with " + DelayText(session->InputDelay(), session->RoundTripMs()));
    // The host's options that change the world hold here; the play field's
    // surfaces are made again for a No Parallax of another choice.
    const uint8_t options = session->Setup().options;
    // Only the No Parallax bit is compared, so a difference in the other options does not cost a
    // second opening. The new options must be applied before the display opens again, or the
    // surfaces would be made for the old choice.
    if ((options & kOptionNoParallax) != (GameOptionsOfSettings() & kOptionNoParallax)) {
        FreeGameAssets();
        CloseDisplay();
        ApplyGameOptions(options);
        EndOnFailure(OpenPlayDisplay(line.windowed));
    }
    // Needed on both paths: when nothing was rebuilt, this is the call that puts the session's
    // other options in force.
    ApplyGameOptions(options);
    cOnlineGameOptions play;
    play.recordTo = record;
    play.steps = line.headless ? line.frames : 0;
    play.notice = SayNotice;
    const cResult<cOnlineGameEnd> ended = PlayOnlineGame(*session, play);
    if (!ended) {
        std::fprintf(stderr, "krombit: %s\n", ended.Message().c_str());
        return 1;
    }
    if (!ended->text.empty()) std::fprintf(stderr, "krombit: %s\n", ended->text.c_str());
    // A reason not listed here counts as a failure, so a new orderly ending must be added to the
    // cases to return 0.
    switch (ended->reason) {
        case eSessionEnd::Finished:
        case eSessionEnd::LeftHere:
        case eSessionEnd::HostEnded:
        case eSessionEnd::None:
            return 0;
        default:
            return 1;
    }
}
