/*
 * Makes the session a host or a client plays through. The static Host and Join build the program's
 * own environment from the settings and pass it to HostSession and JoinSession, which also accept
 * one made elsewhere. Those two check the text they are given, settle the session key, build the
 * concrete session and open it. Failure at any step gives a null session with the reason in error,
 * and a session that did not open is destroyed before the return.
 */
#include "online/session.h"

#include "levels/level_file.h"
#include "online/client_session.h"
#include "online/host_session.h"
#include "play/game.h"
#include <cstdlib>

#include "platform/net/address.h"
#include "platform/net/impaired_transport.h"
#include "platform/net/join_code.h"
#include "replay/data_digest.h"
#include "replay/replay_header.h"
#include "input/local_input.h"

using namespace platform::net;

namespace {

// The level loader's verdict on a level that came from elsewhere.
std::string CheckLevelText(const std::string& text, const std::string& name) {
    // The records are thrown away; only the verdict counts, and an empty string means the level
    // was read.
    cLevelRecords records;
    const cStatus read = records.ReadText(text, (name + ".kql").c_str(), 0);
    return read ? std::string() : read.Message();
}

// Leaves transport and clock null, so the session makes its own. A watcher's participants stay
// empty.
cSessionEnvironment ProgramEnvironment(bool watching) {
    cSessionEnvironment environment;
    if (!watching) environment.participants = SelectedParticipants();
    environment.version = ProgramVersion();
    const auto parts = DataDigestParts();
    environment.dataDigests.assign(parts.begin(), parts.end());
    environment.checkLevel = CheckLevelText;
    if (const char* impairment = std::getenv("KQ_NET_IMPAIR"))
        environment.impairment = ParseLinkConditions(impairment);
    return environment;
}

}  // namespace

std::unique_ptr<cOnlineSession> HostSession(const cHostOptions& options, cSessionEnvironment environment,
                                            std::string& error) {
    // A fresh key stands unless a code is given, whose key then replaces it. An unreadable code
    // fails here, before the level is read.
    SessionKey key = MakeSessionKey();
    if (!options.code.empty()) {
        const JoinCodeReading reading = ParseJoinCode(options.code);
        if (!reading.code) {
            error = "The join code " + options.code + " cannot be read: " + reading.error;
            return nullptr;
        }
        key = reading.code->key;
    }
    cResult<std::string> level = ReadLevelFileText(options.levelPath.c_str());
    if (!level) {
        error = level.Message();
        return nullptr;
    }
    auto session = std::make_unique<cHostSession>(options, std::move(environment), key);
    // Open reports by its text: empty means the session is open.
    error = session->Open(options.levelPath, LevelNameOf(options.levelPath), std::move(*level));
    if (!error.empty()) return nullptr;
    return session;
}

std::unique_ptr<cOnlineSession> JoinSession(const cJoinOptions& options, cSessionEnvironment environment,
                                            std::string& error) {
    std::optional<JoinCode> code;
    std::vector<Address> addresses;
    const JoinCodeReading where = ParseJoinCode(options.where);
    if (where.code) {
        code = where.code;
        addresses = where.code->addresses;
    } else {
        addresses = ResolveAddress(options.where, kDefaultGamePort);
        if (addresses.empty()) {
            error = options.where + " is neither an address nor a join code";
            return nullptr;
        }
    }
    if (!options.code.empty()) {
        const JoinCodeReading given = ParseJoinCode(options.code);
        if (!given.code) {
            error = "The join code " + options.code + " cannot be read: " + given.error;
            return nullptr;
        }
        // A code found in where wins over this one, yet this one must still be readable or the
        // join fails.
        if (!code) code = given.code;
    }
    if (!code) {
        error = "Joining by address needs the join code too";
        return nullptr;
    }
    // IPv6 first where this end speaks it.
    const bool ipv6 = environment.transport ? environment.transport->CarriesIpv6() : false;
    // Points into addresses, so that list must live until the session has been made.
    const Address* host = nullptr;
    // Takes the first usable address in the list's order. With an IPv6 address followed by an IPv4
    // one and no IPv6 here, the second is taken.
    for (const Address& address : addresses)
        if (!host && (ipv6 || address.family == Family::kIpv4)) host = &address;
    if (!host) {
        error = "The join code holds no address this machine can reach (IPv4 only here); join by address";
        return nullptr;
    }
    auto session = std::make_unique<cClientSession>(options, std::move(environment), code->key, *host);
    error = session->Open();
    if (!error.empty()) return nullptr;
    return session;
}

std::unique_ptr<cOnlineSession> cOnlineSession::Host(const cHostOptions& options, std::string& error) {
    cHostOptions withSettings = options;
    // Only an unset value takes the settings' options; a given 0 is kept. The work is on a copy
    // because the caller's options are const.
    if (!withSettings.worldOptions) withSettings.worldOptions = GameOptionsOfSettings();
    cSessionEnvironment environment = ProgramEnvironment(false);
    // An empty address leaves the environment's default, which listens everywhere.
    if (!options.bindAddress.empty()) environment.bindAddress = options.bindAddress;
    return HostSession(withSettings, std::move(environment), error);
}

std::unique_ptr<cOnlineSession> cOnlineSession::Join(const cJoinOptions& options, std::string& error) {
    return JoinSession(options, ProgramEnvironment(options.watch), error);
}
